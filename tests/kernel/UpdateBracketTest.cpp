/*
 * Drives the host database, input and editor through the active document and checks them against
 * the fixture's own database counters. Update brackets must nest, be counted and reject an
 * unopened close. Each host operation in kFaultCases is made to fail at its next fault point and
 * must throw eInjectedFault under its own name, leaving the bracket depth as stated and asking the
 * user nothing. Printing a message is the one operation shown that must pass no fault point.
 */
#include "CKwEditor.h"
#include "CKwInput.h"
#include "CKwSystemServices.h"
#include "DocumentTest.h"
#include "HostEnvironment.h"
#include "KwServices.h"
#include "KwStatus.h"
#include "OdFault.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace {

using KurvelTest::CapturedProblems;

class UpdateBracketTest : public KurvelTest::DocumentTest {
protected:
  // The database as the module reaches it, through the active document; db() exposes the counters
  // that these calls change.
  CKwDatabase& hostDatabase() { return *ACTIVE_DOCUMENT()->GetDatabase(); }
};

TEST_F(UpdateBracketTest, nestedBracketsBalanceAndAreCounted) {
  hostDatabase().BeginUpdate();
  hostDatabase().BeginUpdate();
  EXPECT_EQ(db().updateDepth(), 2);
  hostDatabase().EndUpdate();
  EXPECT_EQ(db().updateDepth(), 1);
  // Only the outermost EndUpdate is checked for kKwNormal; it brings the depth from 1 back to 0.
  EXPECT_EQ(hostDatabase().EndUpdate(), kKwNormal);

  EXPECT_EQ(db().updateDepth(), 0);
  EXPECT_EQ(db().beginUpdates(), 2);
  EXPECT_EQ(db().endUpdates(), 2);
  EXPECT_EQ(db().unmatchedEndUpdates(), 0);
}

TEST_F(UpdateBracketTest, closingABracketThatIsNotOpenFailsAndIsReported) {
  // Gathers the problems reported during the test, so the one unmatched EndUpdate must leave
  // exactly one.
  CapturedProblems problems;
  EXPECT_EQ(hostDatabase().EndUpdate(), kKwError);
  EXPECT_EQ(db().updateDepth(), 0);
  EXPECT_EQ(db().unmatchedEndUpdates(), 1);
  EXPECT_EQ(problems.problems().size(), 1u);
}

TEST_F(UpdateBracketTest, newEntitiesTakeTheDatabaseDefaultsUnlessTheTestChoosesOthers) {
  EXPECT_EQ(hostDatabase().GetDefaultTextStyleId(), drawing().standardStyle());
  EXPECT_EQ(hostDatabase().GetActiveBlockId(), db().getModelSpaceId());
  EXPECT_EQ(hostDatabase().GetDefaultTextSize(), 2.5);

  const OdDbObjectId style = drawing().trueTypeStyle(QStringLiteral("Titles"),
                                                     QStringLiteral("Arial"));
  // Changes made through db() after the document exists must show in the host getters below.
  db().setDefaultTextStyleId(style);
  OdResBufPtr size = OdResBuf::newRb();
  size->setDouble(4.0);
  db().setSysVar(OdString(L"TEXTSIZE"), size.get());

  EXPECT_EQ(hostDatabase().GetDefaultTextStyleId(), style);
  EXPECT_EQ(hostDatabase().GetDefaultTextSize(), 4.0);
}

// Each host operation that the module calls can be made to fail, to reach its failure paths.
// A case prepares what its operation needs, arms the fault and calls the operation once.
struct FaultCase {
  const char* operation;
  std::function<void(CKwDocument&)> call;
  int depthAfter;  // a failed bracket operation changes no depth
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.operation; }

// reset clears the count of fault points passed, so failAt(1) fails the very first one reached
// after this call.
void armNextFaultPoint() {
  OdFault::reset();
  OdFault::failAt(1);
}

// The selection set is made before arming, because CreateSelectionSet is a fault point itself and
// would take the fault.
void selectEntities(CKwDocument& document) {
  std::unique_ptr<CKwSelectionSet> set(document.CreateSelectionSet(1, 0));
  CKwString keyword;
  armNextFaultPoint();
  document.GetEditor()->SelectEntities(1, set.get(), 0x7f1ff, CKwString(), keyword, nullptr,
                                       nullptr, 1, 0x79, nullptr);
}

const FaultCase kFaultCases[] = {
    {"CKwDatabase::BeginUpdate",
     [](CKwDocument& d) {
       armNextFaultPoint();
       d.GetDatabase()->BeginUpdate();
     },
     0},
    {"CKwDatabase::EndUpdate",
     [](CKwDocument& d) {
       // The bracket is opened before arming, so the failed EndUpdate must leave the depth at 1.
       d.GetDatabase()->BeginUpdate();
       armNextFaultPoint();
       d.GetDatabase()->EndUpdate();
     },
     1},
    {"CKwDocument::CreateSelectionSet",
     [](CKwDocument& d) {
       armNextFaultPoint();
       // The temporary deletes whatever set is returned if no fault is raised.
       std::unique_ptr<CKwSelectionSet>(d.CreateSelectionSet(1, 0));
     },
     0},
    {"CKwEditor::SelectEntities", selectEntities, 0},
    {"CKwInput::GetKeyword",
     [](CKwDocument& d) {
       wchar_t buffer[28];
       armNextFaultPoint();
       d.GetInput()->GetKeyword(L"?", buffer, 28);
     },
     0},
    {"CKwInput::GetReal",
     [](CKwDocument& d) {
       double value = 0.0;
       armNextFaultPoint();
       d.GetInput()->GetReal(L"?", &value);
     },
     0},
    {"CKwInput::GetAngle",
     [](CKwDocument& d) {
       double value = 0.0;
       armNextFaultPoint();
       d.GetInput()->GetAngle(nullptr, L"?", &value);
     },
     0},
    {"CKwInput::GetSystemVariable",
     [](CKwDocument& d) {
       CKwResultRecord record;
       armNextFaultPoint();
       d.GetInput()->GetSystemVariable(L"TEXTSIZE", &record);
     },
     0},
};

class HostFaultPoints : public UpdateBracketTest,
                        public ::testing::WithParamInterface<FaultCase> {};

// An exception other than OdError is not caught here and fails the test.
TEST_P(HostFaultPoints, throwTheInjectedFaultUnderTheOperationsName) {
  try {
    GetParam().call(*ACTIVE_DOCUMENT());
    ADD_FAILURE() << "no fault raised";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eInjectedFault);
  }
  EXPECT_STREQ(OdFault::lastFailed(), GetParam().operation);
  EXPECT_EQ(db().updateDepth(), GetParam().depthAfter);
  EXPECT_EQ(script().requests().size(), 0u) << "a failed request asks the user nothing";
}

// Names each instance after the last colon, e.g. "CKwInput::GetReal" gives "GetReal".
INSTANTIATE_TEST_SUITE_P(Operations, HostFaultPoints, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           std::string name = info.param.operation;
                           return name.substr(name.rfind(':') + 1);
                         });

// The module must always be able to report, so printing is never a fault point.
TEST_F(UpdateBracketTest, printingAMessageIsNoFaultPoint) {
  armNextFaultPoint();
  const CKwString message(QStringLiteral("still here"));
  EXPECT_NO_THROW(GetKwSystemServices()->PrintMessage(message, 0, 0));
  // No fault point was passed at all, not merely none that failed.
  EXPECT_EQ(OdFault::calls(), 0u);
  EXPECT_EQ(KwHost::messageTexts(), QStringList{QStringLiteral("still here")});
}

}  // namespace
