/*
 * Tests undo records on the database. RandomEdits applies seeded random writes, creations, erases
 * and renames of entities and text styles inside one record, and after each edit the style lookups
 * are checked against a plain walk of the table; undo must then give back the exact snapshot taken
 * before the record. The remaining tests cover what a record holds: one saved state per object
 * however many writes, pointers opened before the record, created and erased objects, nested
 * records as a stack, system variables, and the snapshot's property format.
 */
#include "DbTestSupport.h"

#include <cwctype>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Applies the given case function to each character through wint_t, e.g. towupper turns "Title"
// into "TITLE".
OdString inCase(const OdString& name, wint_t (*letterCase)(wint_t)) {
  std::wstring text = name.str();
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(letterCase(static_cast<wint_t>(c)));
  return text;
}

// The record a lookup by name must find: the first of that name in table order, found by walking
// the table.
OdDbObjectId walkTableFor(const OdDbSymbolTable& table, const OdString& name, bool getErased) {
  // Erased records are skipped unless getErased; the first match in table order wins, and a null
  // id means no match.
  for (OdDbSymbolTableIteratorPtr it = table.newIterator(true, !getErased); !it->done();
       it->step()) {
    if (it->getRecord(OdDb::kForRead, true)->getName().iCompare(name) == 0)
      return it->getRecordId();
  }
  return OdDbObjectId();
}

// Looks every name up, erased records passed over and not, and compares with a walk.
::testing::AssertionResult lookupsAgreeWithAWalk(OdDbDatabase& db,
                                                 const std::vector<OdString>& names) {
  OdDbTextStyleTablePtr table = db.getTextStyleTableId().safeOpenObject();
  for (const OdString& name : names) {
    for (bool getErased : {false, true}) {
      const OdDbObjectId found = table->getAt(name, getErased);
      const OdDbObjectId walked = walkTableFor(*table, name, getErased);
      // has is compared with the walk that skips erased records, since has ignores erased records
      // in either mode.
      if (found != walked || table->has(name) != !walkTableFor(*table, name, false).isNull())
        return ::testing::AssertionFailure()
               << "\"" << static_cast<const char*>(name) << "\""
               << (getErased ? " (erased too)" : "")
               << ": the lookup finds #" << found.handle() << ", the table holds #"
               << walked.handle();
    }
  }
  return ::testing::AssertionSuccess();
}

// Undo restores exactly: random writes, creations and erases inside a record, then undo.

class RandomEdits {
public:
  // A fixed seed replays the same edits, so a failing seed can be rerun with the logged steps.
  RandomEdits(OdDbDatabase& db, unsigned seed) : m_db(db), m_random(seed) {}

  // Called before the undo record starts, so this drawing is part of the state undo must restore.
  void buildDrawing() {
    for (int i = 0; i < 3; ++i)
      m_entities.push_back(newArc());
    for (int i = 0; i < 3; ++i)
      m_entities.push_back(newText());
    m_styles.push_back(m_db.getTEXTSTYLE());
    m_styles.push_back(m_db.addTextStyle(L"Title", L"arial.ttf"));
    m_styleNames = {L"Standard", L"Title"};
  }

  void editOnce() {
    // Each of the seven kinds of edit is equally likely.
    switch (pick(7)) {
    case 0: writeEntity(); break;
    case 1: writeStyle(); break;
    case 2: m_entities.push_back(pick(2) ? newArc() : newText()); log("create entity"); break;
    case 3: createStyle(); break;
    case 4: setErased(true); break;
    case 5: setErased(false); break;
    case 6: renameStyle(); break;
    }
  }

  std::string log() const { return m_log.str(); }
  // Every name a style has had, each also in capitals.
  std::vector<OdString> styleNames() const {
    // Capital forms are added so the lookups are checked ignoring case; names may repeat in the
    // list.
    std::vector<OdString> names = m_styleNames;
    for (const OdString& name : m_styleNames)
      names.push_back(inCase(name, std::towupper));
    return names;
  }

private:
  // Uniform over 0 to n-1, so pick(2) works as a coin toss.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  double number() { return std::uniform_real_distribution<double>(-100, 100)(m_random); }
  // A stem plus 0 to 999, e.g. "Style42"; the small range makes repeated names, and so refusals,
  // likely.
  OdString name(const wchar_t* stem) { return OdString(stem) + OdString(std::to_wstring(pick(1000))); }
  void log(const std::string& line) { m_log << line << "\n"; }
  // Needs a non-empty list, which buildDrawing ensures for both entities and styles.
  template <class T> T any(const std::vector<T>& items) { return items[pick(int(items.size()))]; }

  OdDbObjectId newArc() {
    OdDbArcPtr arc = pick(2) ? OdDbArcPtr(OdDbArc::createObject())
                              : OdDbArcPtr(OdDbArcDerived::createObject());
    arc->setRadius(number());
    return m_db.appendToModelSpace(arc.get());
  }

  OdDbObjectId newText() {
    OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
    text->setDatabaseDefaults(&m_db);
    text->setTextString(name(L"text"));
    return m_db.appendToModelSpace(text.get());
  }

  void writeEntity() {
    const OdDbObjectId id = any(m_entities);
    // Opened with erased objects allowed, since setErased may have erased it.
    OdDbEntityPtr entity = id.openObject(OdDb::kForWrite, true);
    // One to five writes in a single open, to exercise repeated writes under one record.
    const int writes = 1 + pick(5);
    for (int i = 0; i < writes; ++i) {
      entity->setColorIndex(static_cast<OdUInt16>(pick(257)));
      if (OdDbArcPtr arc = OdDbArc::cast(entity.get())) {
        arc->setRadius(number());
        arc->setCenter(OdGePoint3d{number(), number(), number()});
      } else if (OdDbArcAlignedTextPtr text = OdDbArcAlignedText::cast(entity.get())) {
        text->setTextString(name(L"t"));
        text->setAlignment(1 + pick(4));
        text->setFont(name(L"Face"), pick(2), pick(2), pick(3), pick(3));
        // Points the text at any known style, erased or not.
        text->setTextStyle(any(m_styles));
        text->setOffsetFromArc(number());
      }
    }
    log("write entity #" + std::to_string(id.handle()) + " x" + std::to_string(writes));
  }

  void writeStyle() {
    const OdDbObjectId id = any(m_styles);
    // Opened with erased objects allowed for the same reason as in writeEntity.
    OdDbTextStyleTableRecordPtr style = id.openObject(OdDb::kForWrite, true);
    style->setFileName(pick(2) ? OdString(L"romans.shx") : name(L"f"));
    style->setIsShapeFile(pick(2));
    style->setTextSize(number());
    log("write style #" + std::to_string(id.handle()));
  }

  OdString newStyleName() {
    m_styleNames.push_back(name(L"Style"));
    return m_styleNames.back();
  }

  // Whether a style other than that one holds the name: the table then refuses it.
  bool heldByAnother(const OdString& name, const OdDbObjectId& self) const {
    OdDbTextStyleTablePtr table = m_db.getTextStyleTableId().safeOpenObject();
    const OdDbObjectId holder = walkTableFor(*table, name, false);
    // Passing self lets a style take its own name in other letters, e.g. Body to BODY.
    return !holder.isNull() && holder != self;
  }

  // A name the table holds or not, as the random stem falls.
  void createStyle() {
    const OdString styleName = newStyleName();
    // A null self means any live holder of the name counts.
    if (heldByAnother(styleName, OdDbObjectId())) {
      EXPECT_TRUE(throwsOdError(eDuplicateRecordName, [&] { m_db.addTextStyle(styleName); }));
      log("create style refused");
      return;
    }
    m_styles.push_back(m_db.addTextStyle(styleName));
    log("create style");
  }

  // A new name, or the name of another style in small letters, so that names repeat: a name
  // another live style holds is refused and the style keeps its own.
  void renameStyle() {
    const OdDbObjectId id = any(m_styles);
    OdDbTextStyleTableRecordPtr style = id.openObject(OdDb::kForWrite, true);
    OdDbTextStyleTableRecordPtr other = any(m_styles).openObject(OdDb::kForRead, true);
    // If either open gives a null pointer, the edit is skipped and nothing is logged.
    if (!style || !other)
      return;
    // Half the time the new name is another style's name in small letters; that style may be this
    // one, which is then accepted.
    const OdString newName = pick(2) ? inCase(other->getName(), std::towlower) : name(L"Style");
    // Kept even when refused, so later lookups check this name as well.
    m_styleNames.push_back(newName);
    const OdString before = style->getName();
    if (heldByAnother(newName, id)) {
      EXPECT_TRUE(throwsOdError(eDuplicateRecordName, [&] { style->setName(newName); }));
      EXPECT_EQ(style->getName(), before);
      log("rename #" + std::to_string(id.handle()) + " refused");
      return;
    }
    style->setName(newName);
    log("rename #" + std::to_string(id.handle()) + " to " + static_cast<const char*>(newName));
  }

  void setErased(bool erasing) {
    // Two times in three an entity, otherwise a style.
    const OdDbObjectId id = pick(3) ? any(m_entities) : any(m_styles);
    // erase(false) unerases; opening with erased objects allowed is what lets an erased object be
    // reopened.
    id.openObject(OdDb::kForWrite, true)->erase(erasing);
    log(std::string(erasing ? "erase #" : "unerase #") + std::to_string(id.handle()));
  }

  OdDbDatabase& m_db;
  std::mt19937 m_random;
  std::vector<OdDbObjectId> m_entities;
  std::vector<OdDbObjectId> m_styles;
  std::vector<OdString> m_styleNames;
  std::ostringstream m_log;
};

class UndoRestores : public DbTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(UndoRestores, everyRecordedChangeExactly) {
  RandomEdits edits(*m_db, GetParam());
  edits.buildDrawing();
  // Taken after buildDrawing and before the record starts, so it is the state undo must reach.
  const OdDbSnapshot before = m_db->snapshot();
  m_db->startUndoRecord();
  for (int i = 0; i < 40; ++i) {
    edits.editOnce();
    // Stops at the first disagreement and prints every edit made so far.
    ASSERT_TRUE(lookupsAgreeWithAWalk(*m_db, edits.styleNames())) << "edits:\n" << edits.log();
  }
  // Makes sure undo has something to restore, so an unchanged state cannot pass by accident.
  ASSERT_NE(m_db->snapshot(), before) << "the edits changed nothing";
  m_db->undo();
  EXPECT_TRUE(sameState(before, m_db->snapshot()))
      << "seed " << GetParam() << ", edits:\n" << edits.log();
  EXPECT_TRUE(lookupsAgreeWithAWalk(*m_db, edits.styleNames())) << "edits:\n" << edits.log();
  // Undo consumes the record it reverted.
  EXPECT_FALSE(m_db->hasUndoRecord());
}

INSTANTIATE_TEST_SUITE_P(DbUndo, UndoRestores, ::testing::Values(1u, 7u, 42u, 2024u, 99991u));

// What a record holds

TEST_F(DbTest, oneStatePerObjectPerRecordHoweverManyWrites) {
  // Writes made before any record is started are not recorded.
  const OdDbObjectId text = addText();
  const OdDbObjectId arc = addArc();
  for (int i = 0; i < 10; ++i)
    OdDbArcAlignedTextPtr(text.openObject(OdDb::kForWrite))->setTextString(L"no record");
  EXPECT_EQ(m_db->undoRecordSize(), 0u);

  m_db->startUndoRecord();
  std::size_t bytesAfterFirstWrite = 0;
  // After 1000 writes the record still holds one entry of the size stored by the first write: only
  // the state before the first write of each object is kept.
  for (int i = 0; i < 1000; ++i) {
    OdDbArcAlignedTextPtr writer = text.openObject(OdDb::kForWrite);
    writer->setTextString(OdString(std::to_wstring(i)));
    writer->setTextSize(i);
    if (i == 0)
      bytesAfterFirstWrite = m_db->undoRecordBytes();
  }
  EXPECT_EQ(m_db->undoRecordSize(), 1u);
  EXPECT_GT(bytesAfterFirstWrite, 0u);
  EXPECT_EQ(m_db->undoRecordBytes(), bytesAfterFirstWrite);
  // A second object adds a second entry.
  OdDbArcPtr(arc.openObject(OdDb::kForWrite))->setRadius(1);
  EXPECT_EQ(m_db->undoRecordSize(), 2u);
  m_db->undo();
  OdDbArcAlignedTextPtr reader = text.openObject();
  // Undo goes back to the state at the record's start, not to any state between writes.
  EXPECT_EQ(reader->textString(), OdString(L"no record"));
}

TEST_F(DbTest, writesThroughAPointerOpenedBeforeTheRecordAreRecorded) {
  // The pointer is opened before the record starts, yet its write is still recorded and reverted.
  OdDbArcPtr arc = addArc(5.0).openObject(OdDb::kForWrite);
  m_db->startUndoRecord();
  arc->setRadius(8.0);
  m_db->undo();
  EXPECT_EQ(arc->radius(), 5.0);
}

// Undo removes the text and style created in the record and revives the arc erased in it.
TEST_F(DbTest, undoRemovesCreatedAndRevivesErasedObjects) {
  const OdDbObjectId kept = addArc();
  const OdDbSnapshot before = m_db->snapshot();
  m_db->startUndoRecord();
  const OdDbObjectId created = addText();
  const OdDbObjectId style = m_db->addTextStyle(L"Temporary");
  erase(kept);
  m_db->undo();

  EXPECT_TRUE(sameState(before, m_db->snapshot()));
  EXPECT_FALSE(kept.isErased());
  for (const OdDbObjectId& id : {created, style}) {
    EXPECT_TRUE(id.isErased());
    // Even with erased objects allowed, the open gives nothing and safeOpenObject throws
    // eWasErased.
    EXPECT_FALSE(id.openObject(OdDb::kForRead, true)) << "removed for good";
    EXPECT_TRUE(throwsOdError(eWasErased, [&] { id.safeOpenObject(OdDb::kForRead, true); }));
  }
  OdDbTextStyleTablePtr styles = m_db->getTextStyleTableId().safeOpenObject();
  EXPECT_FALSE(styles->has(L"Temporary"));
}

// The arc is still held through a smart pointer, so after undo it is detached from the database
// and can still be written.
TEST_F(DbTest, createdObjectStillHeldSurvivesItsRemovalOutsideTheDatabase) {
  m_db->startUndoRecord();
  OdDbArcPtr arc = OdDbArc::createObject();
  m_db->appendToModelSpace(arc.get());
  m_db->undo();
  EXPECT_EQ(arc->database(), nullptr);
  EXPECT_NO_THROW(arc->setRadius(2.0));
}

// Each undo reverts the innermost record: first back to "one" without the arc, then to "zero"; a
// third undo throws eNotApplicable.
TEST_F(DbTest, recordsNestAsAStack) {
  const OdDbObjectId text = addText(L"zero");
  auto setText = [&](const wchar_t* value) {
    OdDbArcAlignedTextPtr(text.openObject(OdDb::kForWrite))->setTextString(value);
  };
  auto textNow = [&] { return OdDbArcAlignedTextPtr(text.openObject())->textString(); };

  m_db->startUndoRecord();
  setText(L"one");
  const OdDbSnapshot afterOuterEdits = m_db->snapshot();
  m_db->startUndoRecord();
  setText(L"two");
  const OdDbObjectId inner = addArc();
  EXPECT_EQ(m_db->undoDepth(), 2);

  m_db->undo();
  EXPECT_TRUE(sameState(afterOuterEdits, m_db->snapshot()));
  EXPECT_TRUE(inner.isErased());
  EXPECT_EQ(m_db->undoDepth(), 1);
  m_db->undo();
  EXPECT_EQ(textNow(), OdString(L"zero"));
  EXPECT_FALSE(m_db->hasUndoRecord());
  EXPECT_TRUE(throwsOdError(eNotApplicable, [&] { m_db->undo(); }));
}

TEST_F(DbTest, undoRestoresSystemVariables) {
  m_db->startUndoRecord();
  OdResBufPtr value = OdResBuf::newRb();
  // Three sets in one record leave one entry, and undo brings back the default of 2.5.
  for (double size : {3.0, 4.0, 5.0}) {
    value->setDouble(size);
    m_db->setSysVar(L"TEXTSIZE", value.get());
  }
  EXPECT_EQ(m_db->undoRecordSize(), 1u);
  m_db->undo();
  EXPECT_EQ(m_db->getSysVar(L"TEXTSIZE")->getDouble(), 2.5);
}

TEST_F(DbTest, snapshotShowsEveryPropertyOfTextsAndStyles) {
  const OdDbObjectId id = addText(L"say \"hi\"");
  OdDbArcAlignedTextPtr text = id.openObject(OdDb::kForWrite);
  text->setFont(L"Arial", true, false, 0, 34);
  text->setLeftOffset(0.1);
  text = nullptr;
  const OdDbSnapshot snapshot = m_db->snapshot();
  const OdDbObjectSnapshot& object = snapshot.objects.at(id.handle());
  EXPECT_EQ(object.className, "OdDbArcAlignedText");
  EXPECT_FALSE(object.erased);
  EXPECT_EQ(object.properties.at("textString"), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(object.properties.at("typeface"), "\"Arial\"");
  EXPECT_EQ(object.properties.at("pitchAndFamily"), "34");
  EXPECT_EQ(object.properties.at("leftOffset"), "0.10000000000000001");
  EXPECT_EQ(object.properties.size(), 25u);
  const OdDbObjectSnapshot& standard = snapshot.objects.at(m_db->getTEXTSTYLE().handle());
  EXPECT_EQ(standard.properties.at("fileName"), "\"txt.shx\"");
  EXPECT_EQ(snapshot.sysVars.at("TEXTSIZE"), "2.5");
  EXPECT_NE(snapshot.text().find("OdDbArcAlignedText textString = \"say"), std::string::npos);
}

TEST_F(DbTest, undoRestoresTheCurrentLayerAndTextStyle) {
  const OdDbSnapshot before = m_db->snapshot();
  m_db->startUndoRecord();
  m_db->setCLAYER(m_db->addLayer(L"Walls"));
  m_db->setTEXTSTYLE(m_db->addTextStyle(L"Title"));
  // setCLAYER refuses a text style id with eInvalidInput; undo then restores both the current
  // layer and the current text style.
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { m_db->setCLAYER(m_db->getTEXTSTYLE()); }));
  ASSERT_NE(m_db->snapshot(), before);
  m_db->undo();
  EXPECT_TRUE(sameState(before, m_db->snapshot()));
}

}  // namespace
