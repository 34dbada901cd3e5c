/*
 * Tests the active document's CKwInput and CKwEditor against the host's answer script. Each
 * request to the user takes the next scripted answer, records its prompt, keywords and base point,
 * and returns a status code. Covered are reading a system variable into a raw result record,
 * copying keyword answers into a caller's fixed buffer, reals and angles, and selecting entities
 * into a selection set. Wrong-kind answers are covered too, as is an exhausted script, which must
 * answer cancel so no test waits. The fixture helpers reach the input and editor through
 * ACTIVE_DOCUMENT, so they need an active document.
 */
#include "CKwEditor.h"
#include "CKwInput.h"
#include "DocumentTest.h"
#include "HostEnvironment.h"
#include "KwStatus.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

using KurvelTest::CapturedProblems;
using ::testing::ElementsAre;
using ::testing::SizeIs;

class InputTest : public KurvelTest::DocumentTest {
protected:
  CKwInput& input() { return *ACTIVE_DOCUMENT()->GetInput(); }
  CKwEditor& editor() { return *ACTIVE_DOCUMENT()->GetEditor(); }
  // The caller owns the created set; the unique_ptr lets the selection-stats test see the set
  // deleted when it is reset.
  std::unique_ptr<CKwSelectionSet> newSet() {
    return std::unique_ptr<CKwSelectionSet>(ACTIVE_DOCUMENT()->CreateSelectionSet(1, 0));
  }
  // The numeric arguments are held fixed for every test, so only the set and the prompt vary
  // between calls.
  int select(CKwSelectionSet& set, const QString& prompt = QStringLiteral("Pick")) {
    CKwString keyword;
    return editor().SelectEntities(1, &set, 0x7f1ff, CKwString(prompt), keyword, nullptr, nullptr,
                                   1, 0x79, nullptr);
  }
};

// The command reads the value straight out of the bytes of its own record.
TEST_F(InputTest, systemVariableRecordHoldsTheRealAtByte16) {
  OdResBufPtr size = OdResBuf::newRb();
  size->setDouble(3.75);
  db().setSysVar(OdString(L"TEXTSIZE"), size.get());

  // Filling the buffer with 0xAB first shows that the call really wrote the type and the eight
  // value bytes, rather than leaving stale contents that happen to match.
  alignas(8) unsigned char record[64];
  std::memset(record, 0xAB, sizeof record);
  ASSERT_EQ(input().GetSystemVariable(L"TEXTSIZE", record), kKwNormal);

  double value = 0.0;
  std::memcpy(&value, record + 16, sizeof value);
  EXPECT_EQ(value, 3.75);
  EXPECT_EQ(reinterpret_cast<CKwResultRecord*>(record)->type, CKwResultRecord::kReal);
}

TEST_F(InputTest, unknownSystemVariableIsAnErrorThatLeavesTheRecordAlone) {
  CKwResultRecord record;
  record.value.real = 9.5;
  EXPECT_EQ(input().GetSystemVariable(L"NOSUCHVAR", &record), kKwError);
  EXPECT_EQ(record.value.real, 9.5);
  EXPECT_EQ(record.type, CKwResultRecord::kNone);
}

struct KeywordCase {
  const char* name;
  QString answer;
  int capacity;
  std::wstring expected;
};

void PrintTo(const KeywordCase& c, std::ostream* out) { *out << c.name; }

class KeywordCapacity : public InputTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(KeywordCapacity, cutsTheAnswerToTheCapacityAndTerminatesIt) {
  const KeywordCase& c = GetParam();
  script().keyword(c.answer);
  std::array<wchar_t, 64> buffer;
  buffer.fill(L'#');

  EXPECT_EQ(input().GetKeyword(L"Option: ", buffer.data(), c.capacity), kKwNormal);

  EXPECT_EQ(std::wstring(buffer.data()), c.expected);
  // Every slot from index capacity on must still hold '#', so the call writes at most capacity
  // characters, terminator included.
  for (std::size_t i = static_cast<std::size_t>(c.capacity); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], L'#') << "written past the capacity at " << i;
}

// For example, "abcde" with capacity 5 leaves room for four characters and the terminator, giving
// "abcd", while capacity 1 leaves room only for the terminator. The non-BMP case keeps its two
// leading characters whole and drops "xyz".
INSTANTIATE_TEST_SUITE_P(
    Answers, KeywordCapacity,
    ::testing::Values(
        KeywordCase{"fits", QStringLiteral("Height"), 28, L"Height"},
        KeywordCase{"exactlyCapacityMinusOne", QStringLiteral("abcd"), 5, L"abcd"},
        KeywordCase{"oneTooLong", QStringLiteral("abcde"), 5, L"abcd"},
        KeywordCase{"farTooLong", QString(40, QLatin1Char('k')), 28, std::wstring(27, L'k')},
        KeywordCase{"onlyRoomForTheTerminator", QStringLiteral("Style"), 1, L""},
        KeywordCase{"nonBmpCutWhole", QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80xyz"), 3,
                    L"\U0001F600\U0001F600"}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, keywordRequestShowsThePromptAndTheKeywordsSetForIt) {
  script().keyword(QStringLiteral("File")).keyword(QStringLiteral("eXit"));
  wchar_t buffer[28];
  // The keywords are given as one space-separated string and are split into separate entries that
  // apply to the next request only.
  input().SetKeywords(1, L"Style Height Rotation File Diesel eXit");
  input().GetKeyword(L"\nEnter an option: ", buffer, 28);
  input().GetKeyword(L"again", buffer, 28);

  ASSERT_THAT(script().requests(), SizeIs(2));
  EXPECT_EQ(script().requests()[0].prompt, QStringLiteral("\nEnter an option: "));
  EXPECT_EQ(script().requests()[0].keywords,
            QStringList({"Style", "Height", "Rotation", "File", "Diesel", "eXit"}));
  EXPECT_TRUE(script().requests()[1].keywords.isEmpty()) << "keywords apply to one request";
}

TEST_F(InputTest, keywordAnswersEnterAndCancelLeaveAnEmptyTerminatedBuffer) {
  script().enter().cancel();
  wchar_t buffer[8] = L"garbage";
  // Enter gives kKwNone and cancel gives kKwCancel, and both reset the buffer to an empty string.
  EXPECT_EQ(input().GetKeyword(L"?", buffer, 8), kKwNone);
  EXPECT_EQ(buffer[0], L'\0');
  std::wcscpy(buffer, L"garbage");
  EXPECT_EQ(input().GetKeyword(L"?", buffer, 8), kKwCancel);
  EXPECT_EQ(buffer[0], L'\0');
}

TEST_F(InputTest, keywordRequestWithoutRoomWritesNothing) {
  script().keyword(QStringLiteral("File"));
  wchar_t sentinel = L'#';
  // With capacity 0 the call fails before asking, so the scripted answer stays queued and the lone
  // character is untouched.
  EXPECT_EQ(input().GetKeyword(L"?", &sentinel, 0), kKwError);
  EXPECT_EQ(sentinel, L'#');
  EXPECT_EQ(script().remaining(), 1u) << "the request never reached the user";
}

TEST_F(InputTest, realAndAngleStoreTheAnswerAndShowThePrompt) {
  script().real(5.0).angle(0.5);
  double height = 1.0;
  double rotation = 0.0;
  const double base[3] = {1.0, 2.0, 3.0};

  EXPECT_EQ(input().GetReal(L"\nSpecify height <2.5>: ", &height), kKwNormal);
  // The base point passed to GetAngle is copied into the request, so a script can check where the
  // angle was measured from.
  EXPECT_EQ(input().GetAngle(base, L"\nSpecify rotation angle of RText <0>:", &rotation),
            kKwNormal);

  EXPECT_EQ(height, 5.0);
  EXPECT_EQ(rotation, 0.5);
  EXPECT_THAT(script().prompts(), ElementsAre("\nSpecify height <2.5>: ",
                                              "\nSpecify rotation angle of RText <0>:"));
  ASSERT_TRUE(script().requests()[1].basePoint.has_value());
  EXPECT_EQ(*script().requests()[1].basePoint, (std::array<double, 3>{1.0, 2.0, 3.0}));
}

TEST_F(InputTest, realLeftUnchangedWhenTheUserAnswersNothing) {
  script().enter();
  double height = 2.5;
  EXPECT_EQ(input().GetReal(L"?", &height), kKwNone);
  EXPECT_EQ(height, 2.5);
}

// Every kind of request must come back when the script has nothing left: a test never hangs.
TEST_F(InputTest, exhaustedScriptAnswersEveryRequestAsACancel) {
  auto set = newSet();
  wchar_t buffer[28] = L"old";
  double real = 7.0;
  double angle = 0.25;

  // Each of the four requests, one of each kind, finds the script empty, so requestsPastEnd is 4.
  // None of them changes its output except the keyword buffer, which is emptied.
  EXPECT_EQ(select(*set), kKwCancel);
  EXPECT_EQ(input().GetKeyword(L"?", buffer, 28), kKwCancel);
  EXPECT_EQ(input().GetReal(L"?", &real), kKwCancel);
  EXPECT_EQ(input().GetAngle(nullptr, L"?", &angle), kKwCancel);

  EXPECT_EQ(set->Count(), 0);
  EXPECT_EQ(buffer[0], L'\0');
  EXPECT_EQ(real, 7.0);
  EXPECT_EQ(angle, 0.25);
  EXPECT_EQ(script().requestsPastEnd(), 4u);
}

TEST_F(InputTest, answerOfTheWrongKindIsReportedAndCancels) {
  CapturedProblems problems;
  script().keyword(QStringLiteral("Height")).real(2.0);
  double value = 1.0;

  // The keyword answer is used up and reported, so the real answer queued behind it is left for
  // the next request.
  EXPECT_EQ(input().GetReal(L"\nSpecify height <1>: ", &value), kKwCancel);
  EXPECT_EQ(value, 1.0);
  ASSERT_THAT(problems.problems(), SizeIs(1));
  EXPECT_TRUE(problems.problems()[0].contains(QStringLiteral("keyword answer to the real")));
  EXPECT_EQ(script().remaining(), 1u) << "the wrong answer is used up";
}

TEST_F(InputTest, picksLandInTheSetInOrder) {
  const OdDbObjectId arc = drawing().arc();
  const OdDbObjectId line = drawing().line();
  script().pick({line, arc});
  auto set = newSet();

  ASSERT_EQ(select(*set), kKwNormal);
  ASSERT_EQ(set->Count(), 2);
  EXPECT_EQ(set->GetIdAt(0), line);
  EXPECT_EQ(set->GetIdAt(1), arc);
  // Indices past either end give a null id instead of failing.
  EXPECT_TRUE(set->GetIdAt(2).isNull());
  EXPECT_TRUE(set->GetIdAt(-1).isNull());
  set->FinishSelection();
  set.reset();
  // Each of the set's four counters is hit exactly once: creation, filling by the selection,
  // FinishSelection, and deletion when reset.
  EXPECT_EQ(document().selectionStats().created, 1);
  EXPECT_EQ(document().selectionStats().filled, 1);
  EXPECT_EQ(document().selectionStats().finished, 1);
  EXPECT_EQ(document().selectionStats().deleted, 1);
}

TEST_F(InputTest, aPickCanOnlyReachWhatTheDrawingShows) {
  CapturedProblems problems;
  const OdDbObjectId erased = drawing().arc();
  drawing().erase(erased);
  const OdDbObjectId live = drawing().arc();
  KwDocument other;
  const OdDbObjectId foreign = KurvelTest::DrawingBuilder(other.database()).arc();
  // Of the four picks, the erased arc, the arc from another document's database and the null id
  // are each rejected with a problem, and only the live arc enters the set.
  script().pick({erased, live, foreign, OdDbObjectId()});
  auto set = newSet();

  ASSERT_EQ(select(*set), kKwNormal);
  ASSERT_EQ(set->Count(), 1);
  EXPECT_EQ(set->GetIdAt(0), live);
  EXPECT_THAT(problems.problems(), SizeIs(3));
}

TEST_F(InputTest, selectionShowsThePreparedPrompt) {
  const CKwString asked(QStringLiteral("Specify an arc or an existing curved text"));
  const CKwString shown = editor().PreparePrompt(asked);
  EXPECT_EQ(shown.qstring(), QStringLiteral("Specify an arc or an existing curved text: "));
  // PreparePrompt appends ": " once and leaves an already prepared prompt as it is.
  EXPECT_EQ(editor().PreparePrompt(shown).qstring(), shown.qstring()) << "prepared twice";

  auto set = newSet();
  select(*set, shown);
  EXPECT_THAT(script().prompts(), ElementsAre("Specify an arc or an existing curved text: "));
}

TEST_F(InputTest, aDocumentThatTakesNoCommandsHasNoEditor) {
  document().setTakesCommands(false);
  EXPECT_EQ(ACTIVE_DOCUMENT()->GetEditor(), nullptr);
}

}  // namespace
