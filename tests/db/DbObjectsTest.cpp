/*
 * Tests the database object layer that the commands run on. It covers opening objects by id, where
 * every opener shares one object and one mode, and the lifetimes of objects and databases, checked
 * against allocation counts. It also covers erased and null ids, writes through objects open only
 * for read, class casts, reactive-text class registration, entity defaults, text-style and
 * system-variable lookup, flush listeners and the conversion of text styles to graphics styles.
 * The last suite arms the fault injector so that each operation the module calls fails at its
 * first fault point. Parameterised suites name each case for gtest through a PrintTo overload and
 * a name generator.
 */
#include "DbTestSupport.h"

#include "GiTextStyle.h"
#include "ResBuf.h"

#include <vector>

namespace {

// Opening

struct OpenCase {
  // The mode of the first opening, the mode of the second, and the mode the shared object must end
  // in.
  const char* name;
  OdDb::OpenMode first;
  OdDb::OpenMode second;
  OdDb::OpenMode expected;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }


class OpenModes : public DbTest, public ::testing::WithParamInterface<OpenCase> {};

// Both openings return the same object. Any opening for write leaves it in write mode, and a later
// read opening does not lower it.
TEST_P(OpenModes, everyOpenerGetsTheSameObjectAndWriteWins) {
  const OdDbObjectId id = addArc();
  OdDbObjectPtr first = id.openObject(GetParam().first);
  OdDbObjectPtr second = id.openObject(GetParam().second);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->openMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    DbObjects, OpenModes,
    ::testing::Values(OpenCase{"readThenRead", OdDb::kForRead, OdDb::kForRead, OdDb::kForRead},
                      OpenCase{"readThenWrite", OdDb::kForRead, OdDb::kForWrite, OdDb::kForWrite},
                      OpenCase{"writeThenRead", OdDb::kForWrite, OdDb::kForRead, OdDb::kForWrite},
                      OpenCase{"writeThenWrite", OdDb::kForWrite, OdDb::kForWrite,
                               OdDb::kForWrite}),
    [](const auto& info) { return std::string(info.param.name); });

// At first the read pointer cannot write. Once the same object is opened for write, writing
// through the reader works and the writer sees the change, since both point to one object.
TEST_F(DbTest, readerCanWriteOnceTheSameObjectIsOpenedForWrite) {
  const OdDbObjectId id = addArc(5.0);
  OdDbArcPtr reader = id.openObject(OdDb::kForRead);
  EXPECT_TRUE(throwsOdError(eNotOpenForWrite, [&] { reader->setRadius(6.0); }));
  OdDbArcPtr writer = id.openObject(OdDb::kForWrite);
  reader->setRadius(7.0);
  EXPECT_EQ(writer->radius(), 7.0);
}

// Dropping the writer leaves write mode while the reader remains. Dropping the last pointer closes
// the object, and after that both assert calls throw, each with its own error code.
TEST_F(DbTest, objectClosesWhenItsLastPointerGoes) {
  const OdDbObjectId id = addArc();
  OdDbObjectPtr writer = id.openObject(OdDb::kForWrite);
  OdDbObjectPtr reader = id.openObject(OdDb::kForRead);
  OdDbObject* object = writer.get();
  writer = nullptr;
  EXPECT_EQ(object->openMode(), OdDb::kForWrite) << "still held by the reader";
  reader = nullptr;
  EXPECT_EQ(object->openMode(), OdDb::kNotOpen);
  EXPECT_TRUE(throwsOdError(eNotApplicable, [&] { object->assertReadEnabled(); }));
  EXPECT_TRUE(throwsOdError(eNotOpenForWrite, [&] { object->assertWriteEnabled(); }));

  // The raw pointer is still valid because the database keeps the object; a new opening gets the
  // mode it asks for.
  OdDbObjectPtr again = id.openObject(OdDb::kForRead);
  EXPECT_EQ(again.get(), object) << "the database kept the object";
  EXPECT_EQ(again->openMode(), OdDb::kForRead) << "a new opening does not inherit write";
}

// The difference between allocations and frees measures leaks. An object that never joined a
// database must be freed when its last pointer goes at the end of the block.
TEST_F(DbTest, newObjectIsWritableAndOwnedByItsPointersUntilAppended) {
  const std::size_t before = OdAllocControl::allocations() - OdAllocControl::frees();
  {
    OdDbArcPtr arc = OdDbArc::createObject();
    EXPECT_TRUE(arc->isWriteEnabled());
    EXPECT_TRUE(arc->objectId().isNull());
    EXPECT_EQ(arc->database(), nullptr);
    arc->setRadius(3.0);
  }
  EXPECT_EQ(OdAllocControl::allocations() - OdAllocControl::frees(), before)
      << "the last pointer frees an object outside any database";

  OdDbArcPtr arc = OdDbArc::createObject();
  // After the append the object has an id and a database and is still writable through the
  // creating pointer. A write made then persists after the pointer is dropped.
  const OdDbObjectId id = m_db->appendToModelSpace(arc.get());
  EXPECT_EQ(arc->objectId(), id);
  EXPECT_EQ(arc->database(), m_db.get());
  EXPECT_TRUE(arc->isWriteEnabled()) << "the appender still holds it open for write";
  arc->setRadius(4.0);
  arc = nullptr;
  EXPECT_EQ(OdDbArcPtr(id.openObject())->radius(), 4.0);
}

// The database is destroyed at the end of the block. It frees the three lines, and the arc still
// held is detached with a null database and id. Dropping that pointer brings the allocation count
// back to its start.
TEST(DbDatabaseLifetime, databaseFreesWhatItOwnsAndOrphansWhatIsStillHeld) {
  const std::size_t before = OdAllocControl::allocations() - OdAllocControl::frees();
  OdDbArcPtr held;
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    for (int i = 0; i < 3; ++i)
      db->appendToModelSpace(OdDbLine::createObject().get());
    held = OdDbArc::createObject();
    db->appendToModelSpace(held.get());
    // The creating pointer is replaced by a read opening through the database, so the test holds
    // the arc as an opener.
    held = OdDbArcPtr(held->objectId().openObject(OdDb::kForRead));
  }
  ASSERT_TRUE(held);
  EXPECT_EQ(held->database(), nullptr);
  EXPECT_TRUE(held->objectId().isNull());
  held = nullptr;
  EXPECT_EQ(OdAllocControl::allocations() - OdAllocControl::frees(), before);
}

// Erased objects

TEST_F(DbTest, erasedObjectOpensOnlyWhenAskedFor) {
  // An erased id opens to null whatever the mode, and safeOpenObject throws eWasErased; passing
  // true as the open-erased argument opens it. erase(false) unerases it, after which an ordinary
  // open works again.
  const OdDbObjectId id = addArc();
  erase(id);
  EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(id.openObject(OdDb::kForRead));
  EXPECT_FALSE(id.openObject(OdDb::kForWrite));
  EXPECT_TRUE(throwsOdError(eWasErased, [&] { id.safeOpenObject(); }));
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true);
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->isErased());
  EXPECT_TRUE(id.safeOpenObject(OdDb::kForRead, true));

  object->erase(false);
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(id.openObject());
}

// A default id equals kNull, is not erased, opens to null and makes safeOpenObject throw
// eNullObjectId.
TEST_F(DbTest, nullIdOpensNothing) {
  const OdDbObjectId id;
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(id, OdDbObjectId::kNull);
  EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(id.openObject(OdDb::kForWrite));
  EXPECT_TRUE(throwsOdError(eNullObjectId, [&] { id.safeOpenObject(); }));
}

// Writing to an object open for read

struct WriteCase {
  // Builds the object in the test's database, and performs one write on it.
  const char* name;
  std::function<OdDbObjectId(DbTest&)> make;
  std::function<void(OdDbObject*)> write;
};
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }


class WritesToReadOpened : public DbTest, public ::testing::WithParamInterface<WriteCase> {};

// The write must throw eNotOpenForWrite. After the pointer is dropped, the database must equal its
// snapshot from before the write.
TEST_P(WritesToReadOpened, throwAndChangeNothing) {
  const OdDbObjectId id = GetParam().make(*this);
  const OdDbSnapshot before = m_db->snapshot();
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  EXPECT_TRUE(throwsOdError(eNotOpenForWrite, [&] { GetParam().write(object.get()); }));
  object = nullptr;
  EXPECT_TRUE(sameState(before, m_db->snapshot()));
}

OdDbObjectId makeArc(DbTest& test) { return test.addArc(); }
OdDbObjectId makeText(DbTest& test) { return test.addText(); }
OdDbObjectId makeRText(DbTest& test) {
  return test.m_db->appendToModelSpace(RText::createObject().get());
}
// The record named by the database's TEXTSTYLE variable, so writes to a table record are checked
// too.
OdDbObjectId standardStyle(DbTest& test) { return test.m_db->getTEXTSTYLE(); }
// The model space block record, used for an append through a read-open record.
OdDbObjectId modelSpace(DbTest& test) { return test.m_db->getModelSpaceId(); }

INSTANTIATE_TEST_SUITE_P(
    DbObjects, WritesToReadOpened,
    ::testing::Values(
        WriteCase{"arcRadius", makeArc, [](OdDbObject* o) { OdDbArcPtr(o)->setRadius(9); }},
        WriteCase{"erase", makeArc, [](OdDbObject* o) { o->erase(); }},
        WriteCase{"colorIndex", makeArc,
                  [](OdDbObject* o) { OdDbEntityPtr(o)->setColorIndex(1); }},
        WriteCase{"textString", makeText,
                  [](OdDbObject* o) { OdDbArcAlignedTextPtr(o)->setTextString(L"x"); }},
        WriteCase{"textStyleByName", makeText,
                  [](OdDbObject* o) { OdDbArcAlignedTextPtr(o)->setTextStyle(L"Standard"); }},
        WriteCase{"textFont", makeText,
                  [](OdDbObject* o) {
                    OdDbArcAlignedTextPtr(o)->setFont(L"Arial", true, false, 0, 0);
                  }},
        WriteCase{"rtextHeight", makeRText, [](OdDbObject* o) { RTextPtr(o)->setHeight(2); }},
        WriteCase{"styleFileName", standardStyle,
                  [](OdDbObject* o) {
                    OdDbTextStyleTableRecordPtr(o)->setFileName(L"romans.shx");
                  }},
        WriteCase{"appendEntity", modelSpace,
                  [](OdDbObject* o) {
                    OdDbBlockTableRecordPtr(o)->appendOdDbEntity(OdDbLine::createObject().get());
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Class identity and casts

struct CastCase {
  // Makes an entity, and says whether it must answer as an arc and as an arc-aligned text.
  const char* name;
  std::function<OdDbEntityPtr()> make;
  bool isArc;
  bool isArcAlignedText;
};
void PrintTo(const CastCase& c, std::ostream* out) { *out << c.name; }


class Casts : public ::testing::TestWithParam<CastCase> {};

// queryX returns a pointer whose reference kOdRxObjAttach takes over, so the result is released
// once. A typed smart pointer built from an entity of another class throws
// OdError_NotThatKindOfClass.
TEST_P(Casts, classAnswersForItselfAndItsBasesOnly) {
  OdDbEntityPtr entity = GetParam().make();
  OdRxObjectPtr asArc(entity->queryX(OdDbArc::desc()), kOdRxObjAttach);
  OdRxObjectPtr asText(entity->queryX(OdDbArcAlignedText::desc()), kOdRxObjAttach);
  EXPECT_EQ(!asArc.isNull(), GetParam().isArc);
  EXPECT_EQ(!asText.isNull(), GetParam().isArcAlignedText);
  EXPECT_TRUE(entity->isKindOf(OdDbEntity::desc()));
  if (GetParam().isArc)
    EXPECT_NO_THROW(OdDbArcPtr{entity});
  else
    EXPECT_THROW(OdDbArcPtr{entity}, OdError_NotThatKindOfClass);
}

INSTANTIATE_TEST_SUITE_P(
    DbObjects, Casts,
    ::testing::Values(
        CastCase{"arc", [] { return OdDbEntityPtr(OdDbArc::createObject()); }, true, false},
        CastCase{"derivedArc", [] { return OdDbEntityPtr(OdDbArcDerived::createObject()); },
                 true, false},
        CastCase{"arcAlignedText",
                 [] { return OdDbEntityPtr(OdDbArcAlignedText::createObject()); }, false, true},
        CastCase{"line", [] { return OdDbEntityPtr(OdDbLine::createObject()); }, false, false},
        CastCase{"rtext", [] { return OdDbEntityPtr(RText::createObject()); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Converting a null pointer to a typed pointer gives null and does not throw.
TEST(DbCasts, nullStaysNull) {
  OdDbObjectPtr nothing;
  EXPECT_NO_THROW(OdDbArcPtr{nothing});
  EXPECT_TRUE(OdDbArcPtr(nothing).isNull());
}

// Reactive text registration

struct RTextRegistration {
  // Unregisters the reactive-text class for its own scope and registers it again in the
  // destructor, so later tests find it registered.
  RTextRegistration() { RText::rxUninit(); }
  ~RTextRegistration() { RText::rxInit(); }
};

// While unregistered, desc() is null and createObject throws eNotInitializedYet; afterwards
// creation works again.
TEST(DbRText, createObjectThrowsWhileTheClassIsNotRegistered) {
  ASSERT_NE(RText::desc(), nullptr) << "registered by default";
  {
    RTextRegistration unregistered;
    EXPECT_EQ(RText::desc(), nullptr);
    EXPECT_TRUE(throwsOdError(eNotInitializedYet, [] { RText::createObject(); }));
  }
  RTextPtr text = RText::createObject();
  text->setStringContents(L"/tmp/a.txt");
  text->setToExpression(true);
  EXPECT_EQ(text->stringContents(), OdString(L"/tmp/a.txt"));
  EXPECT_TRUE(text->isExpression());
}

// Entities, text styles, system variables, graphics

TEST_F(DbTest, databaseDefaultsGiveTheCurrentLayerAndColourByLayer) {
  // setDatabaseDefaults takes the current layer and resets a colour set earlier to ByLayer. Colour
  // index 257 is rejected, and so is a layer id that names a text style.
  const OdDbObjectId layer = m_db->addLayer(L"Walls");
  m_db->setCLAYER(layer);
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setColorIndex(3);
  text->setDatabaseDefaults(m_db.get(), false);
  EXPECT_EQ(text->layerId(), layer);
  EXPECT_EQ(text->color().colorIndex(), OdCmColor::kByLayer);
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { text->setColorIndex(257); }));
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { text->setLayer(m_db->getTEXTSTYLE()); }));
}

// Lookup ignores case, e.g. "tITLE" finds "Title". An erased record counts as absent. A failed
// lookup leaves the text's style as it was, and a text outside any database throws eNoDatabase.
TEST_F(DbTest, textStyleByNameIgnoresCaseAndErasedRecords) {
  const OdDbObjectId title = m_db->addTextStyle(L"Title", L"arial.ttf");
  const OdDbObjectId gone = m_db->addTextStyle(L"Gone");
  erase(gone);
  OdDbArcAlignedTextPtr text = addText().safeOpenObject(OdDb::kForWrite);
  text->setTextStyle(L"tITLE");
  EXPECT_EQ(text->textStyle(), title);
  EXPECT_TRUE(throwsOdError(eKeyNotFound, [&] { text->setTextStyle(L"Gone"); }));
  EXPECT_TRUE(throwsOdError(eKeyNotFound, [&] { text->setTextStyle(L"Nowhere"); }));
  EXPECT_EQ(text->textStyle(), title);

  OdDbArcAlignedTextPtr loose = OdDbArcAlignedText::createObject();
  EXPECT_TRUE(throwsOdError(eNoDatabase, [&] { loose->setTextStyle(L"Title"); }));
}

// TEXTSIZE starts at 2.5 and names are matched in any case. The database copies the value, so
// changing the buffer to 8.0 later does not show. A string is rejected for a real variable, and a
// real cannot be read as a string.
TEST_F(DbTest, systemVariablesByNameIgnoringCase) {
  EXPECT_EQ(m_db->getSysVar(L"TEXTSIZE")->getDouble(), 2.5);
  OdResBufPtr value = OdResBuf::newRb();
  value->setDouble(4.0);
  m_db->setSysVar(L"textsize", value.get());
  value->setDouble(8.0);
  EXPECT_EQ(m_db->getSysVar(L"TextSize")->getDouble(), 4.0) << "the database keeps a copy";
  EXPECT_TRUE(throwsOdError(eKeyNotFound, [&] { m_db->getSysVar(L"NOSUCHVAR"); }));
  OdResBufPtr text = OdResBuf::newRb();
  text->setString(L"x");
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { m_db->setSysVar(L"TEXTSIZE", text.get()); }));
  EXPECT_TRUE(throwsOdError(eInvalidInput, [&] { m_db->getSysVar(L"TEXTSIZE")->getString(); }));
}

// Listeners run in the order they were added and are removed by the id returned when added. The
// first flush calls 1 and 2, the second only 2, giving {1, 2, 2}; flushCount counts both flushes.
TEST_F(DbTest, flushGraphicsCountsAndTellsListenersInOrder) {
  std::vector<int> calls;
  const int first = m_db->addFlushListener([&] { calls.push_back(1); });
  m_db->addFlushListener([&] { calls.push_back(2); });
  m_db->flushGraphics();
  m_db->removeFlushListener(first);
  m_db->flushGraphics();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(m_db->flushCount(), 2u);
}

// The font file of the style, its shape-file flag, and whether the graphics style must be a shape
// font.
struct GiCase {
  const char* name;
  const wchar_t* fileName;
  bool shapeFile;
  bool expectShx;
};
void PrintTo(const GiCase& c, std::ostream* out) { *out << c.name; }


class GiFromDbTextStyle : public DbTest, public ::testing::WithParamInterface<GiCase> {};

// A shape font results when the record is marked as a shape file or its file name ends in .shx in
// any case. "shx.ttf" and an empty name are not shape fonts. The font descriptor carries the
// style's file name.
TEST_P(GiFromDbTextStyle, shapeFontWhenShapeFileOrShxName) {
  const OdDbObjectId id = m_db->addTextStyle(L"S", GetParam().fileName);
  OdDbTextStyleTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
  record->setIsShapeFile(GetParam().shapeFile);
  record->setFont(L"Arial", true, false, 2, 34);
  OdGiTextStyle style;
  giFromDbTextStyle(record.get(), style);
  EXPECT_EQ(style.isShxFont(), GetParam().expectShx);
  EXPECT_EQ(style.fontFileName(), OdString(GetParam().fileName));
  EXPECT_EQ(style.ttfDescriptor(), OdTtfDescriptor(L"Arial", true, false, 2, 34,
                                                   GetParam().fileName));
}

INSTANTIATE_TEST_SUITE_P(
    DbObjects, GiFromDbTextStyle,
    ::testing::Values(GiCase{"shxFile", L"txt.shx", false, true},
                      GiCase{"shxInCapitals", L"ROMANS.SHX", false, true},
                      GiCase{"trueType", L"arial.ttf", false, false},
                      GiCase{"shxElsewhereInName", L"shx.ttf", false, false},
                      GiCase{"shapeFileEntry", L"shapes.ttf", true, true},
                      GiCase{"noFile", L"", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Fault points: each operation the module calls fails at its start, changing nothing.

struct FaultCase {
  // The name the injector must report, and a call that reaches that operation.
  const char* operation;
  std::function<void(OdDbDatabase&, OdDbObjectId text)> call;
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.operation; }


class FaultPoints : public DbTest, public ::testing::WithParamInterface<FaultCase> {};

// failAt(1) fails the first fault point passed. Each call must throw eInjectedFault, name its own
// operation, and leave the snapshot, undo depth and flush count unchanged.
TEST_P(FaultPoints, failAtTheStartAndChangeNothing) {
  const OdDbObjectId text = addText();
  const OdDbSnapshot before = m_db->snapshot();
  const std::size_t flushes = m_db->flushCount();
  OdFault::failAt(1);
  EXPECT_TRUE(throwsOdError(eInjectedFault, [&] { GetParam().call(*m_db, text); }));
  EXPECT_STREQ(OdFault::lastFailed(), GetParam().operation);
  EXPECT_TRUE(sameState(before, m_db->snapshot()));
  EXPECT_EQ(m_db->undoDepth(), 0);
  EXPECT_EQ(m_db->flushCount(), flushes);
}

// Opens without passing a fault point, so that the next point is the operation's own.
OdDbArcAlignedTextPtr openText(OdDbObjectId id) {
  // Without this, the open itself would be the failing operation and lastFailed would name
  // safeOpenObject.
  OdFault::failAt(0);
  OdDbArcAlignedTextPtr text = id.safeOpenObject(OdDb::kForWrite);
  OdFault::failAt(1);
  return text;
}

// The operation's name is "OdDbArcAlignedText::" plus the stringised setter name; the setter and
// its arguments are called on the text opened by openText.
#define TEXT_SETTER(setter, ...)                                                                 \
  FaultCase {                                                                                    \
    "OdDbArcAlignedText::" #setter,                                                              \
        [](OdDbDatabase&, OdDbObjectId id) { openText(id)->setter(__VA_ARGS__); }                \
  }

INSTANTIATE_TEST_SUITE_P(
    DbObjects, FaultPoints,
    ::testing::Values(
        FaultCase{"OdDbObjectId::openObject",
                  [](OdDbDatabase&, OdDbObjectId id) { id.openObject(OdDb::kForWrite); }},
        FaultCase{"OdDbObjectId::safeOpenObject",
                  [](OdDbDatabase&, OdDbObjectId id) { id.safeOpenObject(OdDb::kForWrite); }},
        TEXT_SETTER(setTextString, L"x"), TEXT_SETTER(setTextStyle, L"Standard"),
        TEXT_SETTER(setTextStyle, OdDbObjectId()), TEXT_SETTER(setAlignment, 3),
        TEXT_SETTER(setTextPosition, 2), TEXT_SETTER(setTextDirection, 2),
        TEXT_SETTER(reverseCharOrder, true), TEXT_SETTER(setUnderlined, true),
        TEXT_SETTER(setFont, L"Arial", true, true, 0, 0), TEXT_SETTER(setFileName, L"a.ttf"),
        TEXT_SETTER(setTextSize, 9.0), TEXT_SETTER(setXScale, 2.0),
        TEXT_SETTER(setOffsetFromArc, 1.0), TEXT_SETTER(setLeftOffset, 1.0),
        TEXT_SETTER(setRightOffset, 1.0), TEXT_SETTER(setCharSpacing, 2.0),
        TEXT_SETTER(setWizardFlag, true), TEXT_SETTER(setArcId, OdDbObjectId()),
        FaultCase{"OdDbEntity::setDatabaseDefaults",
                  [](OdDbDatabase& db, OdDbObjectId id) {
                    openText(id)->setDatabaseDefaults(&db);
                  }},
        FaultCase{"OdDbEntity::setColorIndex",
                  [](OdDbDatabase&, OdDbObjectId id) { openText(id)->setColorIndex(1, true); }},
        FaultCase{"OdDbObject::erase",
                  [](OdDbDatabase&, OdDbObjectId id) { openText(id)->erase(true); }},
        FaultCase{"OdDbBlockTableRecord::appendOdDbEntity",
                  [](OdDbDatabase& db, OdDbObjectId) {
                    // The model space and the new line are obtained with faults off, so that only
                    // the append can fail.
                    OdFault::failAt(0);
                    OdDbBlockTableRecordPtr space = db.getModelSpaceId().openObject(
                        OdDb::kForWrite);
                    OdDbLinePtr line = OdDbLine::createObject();
                    OdFault::failAt(1);
                    space->appendOdDbEntity(line.get());
                  }},
        FaultCase{"OdDbTextStyleTableRecord::setFileName",
                  [](OdDbDatabase& db, OdDbObjectId) {
                    OdFault::failAt(0);
                    OdDbTextStyleTableRecordPtr style = db.getTEXTSTYLE().openObject(
                        OdDb::kForWrite);
                    OdFault::failAt(1);
                    style->setFileName(L"romans.shx");
                  }},
        FaultCase{"OdDbArcAlignedText::createObject",
                  [](OdDbDatabase&, OdDbObjectId) { OdDbArcAlignedText::createObject(); }},
        FaultCase{"RText::createObject",
                  [](OdDbDatabase&, OdDbObjectId) { RText::createObject(); }},
        FaultCase{"RText::setHeight",
                  [](OdDbDatabase&, OdDbObjectId) {
                    // The text is created with faults off, so that setHeight is the first fault
                    // point passed.
                    OdFault::failAt(0);
                    RTextPtr text = RText::createObject();
                    OdFault::failAt(1);
                    text->setHeight(3.0);
                  }},
        FaultCase{"OdDbDatabase::startUndoRecord",
                  [](OdDbDatabase& db, OdDbObjectId) { db.startUndoRecord(); }},
        FaultCase{"OdDbDatabase::undo", [](OdDbDatabase& db, OdDbObjectId) { db.undo(); }},
        FaultCase{"OdDbDatabase::getSysVar",
                  [](OdDbDatabase& db, OdDbObjectId) { db.getSysVar(L"TEXTSIZE"); }},
        FaultCase{"OdDbDatabase::flushGraphics",
                  [](OdDbDatabase& db, OdDbObjectId) { db.flushGraphics(); }},
        FaultCase{"OdDbSymbolTable::has",
                  [](OdDbDatabase& db, OdDbObjectId) {
                    OdFault::failAt(0);
                    OdDbTextStyleTablePtr styles = db.getTextStyleTableId().openObject();
                    OdFault::failAt(1);
                    styles->has(L"Standard");
                  }},
        FaultCase{"OdDbSymbolTable::getAt",
                  [](OdDbDatabase& db, OdDbObjectId) {
                    OdFault::failAt(0);
                    OdDbTextStyleTablePtr styles = db.getTextStyleTableId().openObject();
                    OdFault::failAt(1);
                    styles->getAt(L"Standard");
                  }},
        FaultCase{"OdDbSymbolTable::newIterator",
                  [](OdDbDatabase& db, OdDbObjectId) {
                    OdFault::failAt(0);
                    OdDbTextStyleTablePtr styles = db.getTextStyleTableId().openObject();
                    OdFault::failAt(1);
                    styles->newIterator();
                  }}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in parameter names, so colons become
      // underscores. The index is appended because setTextStyle appears twice: index 3 gives
      // "OdDbArcAlignedText__setTextStyle_3".
      std::string name = info.param.operation;
      for (char& c : name)
        if (c == ':')
          c = '_';
      return name + "_" + std::to_string(info.index);
    });
#undef TEXT_SETTER

}  // namespace
