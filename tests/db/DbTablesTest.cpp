/*
 * Tests the text style table through lookup, iteration, add and rename, plus a few checks on the
 * block and layer tables of a fresh database. The TextStyles fixture adds four styles after the
 * default Standard and erases one, so every case sees the table order Standard, Title, Erased
 * (erased), xref|Notes, Body. Parameterized suites reuse that fixture, and PrintTo and the label
 * lambdas name each case by its label. Each check reopens the table through table(), and tests
 * release pointers opened for write before reopening for read.
 */
#include "DbTestSupport.h"

#include <vector>

namespace {

// Walks from the start in table order; with skipDeleted false, erased records are listed too,
// which is why getRecord is asked to open erased objects as well.
std::vector<std::string> styleNames(OdDbDatabase& db, bool skipDeleted) {
  OdDbTextStyleTablePtr table = db.getTextStyleTableId().safeOpenObject();
  std::vector<std::string> names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, skipDeleted); !it->done();
       it->step())
    names.emplace_back(static_cast<const char*>(it->getRecord(OdDb::kForRead, true)->getName()));
  return names;
}

class TextStyles : public DbTest {
public:
  void SetUp() override {
    DbTest::SetUp();
    // Each add appends, so the adds here fix the table order the tests expect after Standard.
    m_db->addTextStyle(L"Title", L"arial.ttf");
    // Erased at once, so the record keeps its slot in the table but is passed over by default
    // lookups and iteration.
    erase(m_db->addTextStyle(L"Erased"));
    m_db->addTextStyle(L"xref|Notes");
    m_db->addTextStyle(L"Body");
  }

  // Opens for read on every call, so callers never share an open table pointer.
  OdDbTextStyleTablePtr table() { return m_db->getTextStyleTableId().safeOpenObject(); }
};

TEST_F(TextStyles, iterationKeepsTableOrderAndSkipsErasedOnRequest) {
  EXPECT_EQ(styleNames(*m_db, true),
            (std::vector<std::string>{"Standard", "Title", "xref|Notes", "Body"}));
  EXPECT_EQ(styleNames(*m_db, false),
            (std::vector<std::string>{"Standard", "Title", "Erased", "xref|Notes", "Body"}));
}

TEST_F(TextStyles, iterationBackwardsFromTheEnd) {
  // Body is the last record, so the backward walk must also pass over an erased record at the very
  // end.
  erase(table()->getAt(L"Body"));
  std::vector<std::string> names;
  // newIterator(false) starts at the end and step(false) moves backward; erased records are
  // skipped by default, so both Body and Erased are missing.
  for (OdDbSymbolTableIteratorPtr it = table()->newIterator(false); !it->done(); it->step(false))
    names.emplace_back(static_cast<const char*>(it->getRecord()->getName()));
  EXPECT_EQ(names, (std::vector<std::string>{"xref|Notes", "Title", "Standard"}));
}

struct LookupCase {
  // Used only as the test name and in PrintTo output.
  const char* label;
  const wchar_t* name;
  // Expected result of has and of getAt when erased records are passed over.
  bool has;
  // Expected result of getAt when erased records are included.
  bool foundWithErased;
};
// Makes gtest show only the label for a failing parameter instead of the raw struct.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.label; }

class TextStyleLookup : public TextStyles, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(TextStyleLookup, hasAndGetAtIgnoreCaseAndErasedRecords) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(table()->has(c.name), c.has);
  // getAt must agree with has: a non-null id exactly when has is true.
  EXPECT_EQ(!table()->getAt(c.name).isNull(), c.has);
  const OdDbObjectId withErased = table()->getAt(c.name, true);
  ASSERT_EQ(!withErased.isNull(), c.foundWithErased);
  if (c.foundWithErased) {
    OdDbSymbolTableRecordPtr record = withErased.openObject(OdDb::kForRead, true);
    // The record found must match in name ignoring case, e.g. "tItLe" finds the record named
    // "Title".
    EXPECT_EQ(record->getName().iCompare(c.name), 0);
  }
}

// "Erased" is not held but is found with erased records included; "Missing" and the empty name are
// found in neither way.
INSTANTIATE_TEST_SUITE_P(DbTables, TextStyleLookup,
                         ::testing::Values(LookupCase{"exactName", L"Title", true, true},
                                           LookupCase{"mixedCase", L"tItLe", true, true},
                                           LookupCase{"capitals", L"STANDARD", true, true},
                                           LookupCase{"erasedRecord", L"Erased", false, true},
                                           LookupCase{"dependent", L"XREF|notes", true, true},
                                           LookupCase{"missing", L"Missing", false, false},
                                           LookupCase{"emptyName", L"", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A table holds each name once, ignoring case; an erased record no longer holds its name.
struct NameClaim {
  const char* label;
  const wchar_t* name;
  // Whether add of a fresh record with this name must throw eDuplicateRecordName.
  bool refusedToANewRecord;
  bool refusedToBody;  // renaming the record "Body"
};
void PrintTo(const NameClaim& c, std::ostream* out) { *out << c.label; }

class HeldNames : public TextStyles, public ::testing::WithParamInterface<NameClaim> {};

TEST_P(HeldNames, addRefusesANameALiveRecordHolds) {
  const NameClaim& c = GetParam();
  // Listed with erased records, so the comparison after a refusal also shows that no erased record
  // was added.
  const std::vector<std::string> before = styleNames(*m_db, false);
  OdDbTextStyleTablePtr styles = m_db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(c.name);
  if (c.refusedToANewRecord) {
    EXPECT_TRUE(throwsOdError(eDuplicateRecordName, [&] { styles->add(record.get()); }));
    // A refused record stays without an object id, so it never became resident.
    EXPECT_TRUE(record->objectId().isNull());
    EXPECT_EQ(styleNames(*m_db, false), before);
    return;
  }
  const OdDbObjectId added = styles->add(record.get());
  // Drops the write-open table before table() reopens it for reading.
  styles = nullptr;
  EXPECT_EQ(table()->getAt(c.name), added);
  EXPECT_TRUE(table()->has(c.name));
}

TEST_P(HeldNames, renameRefusesANameAnotherLiveRecordHolds) {
  const NameClaim& c = GetParam();
  // Renames go through the existing Body record, so its own name in other letters is not a clash.
  const OdDbObjectId body = table()->getAt(L"Body");
  OdDbTextStyleTableRecordPtr record = body.safeOpenObject(OdDb::kForWrite);
  if (c.refusedToBody) {
    EXPECT_TRUE(throwsOdError(eDuplicateRecordName, [&] { record->setName(c.name); }));
    EXPECT_EQ(record->getName(), OdString(L"Body"));
    // A lookup in small letters still finds Body under its old name after the refusal.
    EXPECT_EQ(table()->getAt(L"body"), body);
    return;
  }
  record->setName(c.name);
  record = nullptr;
  EXPECT_EQ(table()->getAt(c.name), body);
}

// "BODY" is refused as a new record but accepted as Body's rename; "erased" is accepted by both
// because an erased record no longer holds its name.
INSTANTIATE_TEST_SUITE_P(
    DbTables, HeldNames,
    ::testing::Values(NameClaim{"sameName", L"Title", true, true},
                      NameClaim{"capitals", L"TITLE", true, true},
                      NameClaim{"smallLetters", L"title", true, true},
                      NameClaim{"dependentInOtherCase", L"XREF|NOTES", true, true},
                      NameClaim{"bodysOwnInCapitals", L"BODY", true, false},
                      NameClaim{"erasedRecordsName", L"erased", false, false},
                      NameClaim{"newName", L"Heading", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TextStyles, dependentWhenTheNameHoldsABar) {
  // The record named with a bar reports dependent, the plain name does not.
  EXPECT_TRUE(OdDbSymbolTableRecordPtr(table()->getAt(L"xref|Notes").openObject())->isDependent());
  EXPECT_FALSE(OdDbSymbolTableRecordPtr(table()->getAt(L"Title").openObject())->isDependent());
}

// add checks in turn the record's class, that it has a name, that it is not already in the
// database, and that the table is open for write.
TEST_F(TextStyles, addChecksTheRecord) {
  OdDbTextStyleTablePtr styles = m_db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"L");
  EXPECT_THROW(styles->add(layer.get()), OdError_NotThatKindOfClass);
  OdDbTextStyleTableRecordPtr unnamed = OdDbTextStyleTableRecord::createObject();
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { styles->add(unnamed.get()); }));
  OdDbTextStyleTableRecordPtr resident = m_db->getTEXTSTYLE().safeOpenObject();
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { styles->add(resident.get()); }));
  // The write-open table is released before the same table is opened for read below.
  styles = nullptr;

  OdDbTextStyleTablePtr reader = table();
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(L"New");
  EXPECT_TRUE(throwsOdError(eNotOpenForWrite, [&] { reader->add(record.get()); }));
}

TEST_F(DbTest, startsWithModelSpaceLayerZeroAndStandard) {
  OdDbBlockTablePtr blocks = m_db->getBlockTableId().safeOpenObject();
  EXPECT_EQ(blocks->getAt(L"*MODEL_SPACE"), m_db->getModelSpaceId());
  OdDbLayerTablePtr layers = m_db->getLayerTableId().safeOpenObject();
  EXPECT_EQ(layers->getAt(L"0"), m_db->getCLAYER());
  OdDbTextStyleTableRecordPtr standard = m_db->getTEXTSTYLE().safeOpenObject();
  EXPECT_EQ(standard->getName(), OdString(L"Standard"));
  // A new database starts with model space, layer 0 as current layer, and Standard using txt.shx
  // as current text style.
  EXPECT_EQ(standard->fileName(), OdString(L"txt.shx"));
}

TEST_F(DbTest, layerLockIsStored) {
  // The second argument stores the lock, read back through isLocked; layer 0 stays unlocked.
  const OdDbObjectId locked = m_db->addLayer(L"Locked", true);
  EXPECT_TRUE(OdDbLayerTableRecordPtr(locked.openObject())->isLocked());
  EXPECT_FALSE(OdDbLayerTableRecordPtr(m_db->getCLAYER().openObject())->isLocked());
}

// Three entities are appended and the middle one erased; the block iterator must yield the other
// two in append order.
TEST_F(DbTest, blockIteratesItsEntitiesInOrderSkippingErased) {
  const OdDbObjectId first = addArc();
  const OdDbObjectId gone = addText();
  const OdDbObjectId last = m_db->appendToModelSpace(OdDbLine::createObject().get());
  erase(gone);
  OdDbBlockTableRecordPtr space = m_db->getModelSpaceId().safeOpenObject();
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    ids.push_back(it->objectId());
    // entity() must open the object at the iterator's current id.
    EXPECT_EQ(it->entity()->objectId(), it->objectId());
  }
  EXPECT_EQ(ids, (std::vector<OdDbObjectId>{first, last}));
  // Appending to model space makes the block record the entity's owner.
  EXPECT_EQ(OdDbEntityPtr(first.openObject())->ownerId(), m_db->getModelSpaceId());
}

}  // namespace
