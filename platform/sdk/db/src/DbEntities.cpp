/*
 * Implements property access and filing for arcs, lines, arc-aligned text and reactive text.
 * Getters and setters pass through odDbGet and odDbSet, and each class's fileFields hands the base
 * entity fields, then its own members, to an OdDbFiler. A restoring filer reads values back by
 * position within each type. So the order and kinds of the filed fields must not change between a
 * save and its restore. Registration of the reactive text class can be switched off, and while it
 * is off its desc() is null and creating one fails.
 */
#include "DbInternals.h"

#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "RText.h"

namespace {
// A point is filed as three doubles named after it, for example "center.x", "center.y" and
// "center.z".
void filePoint(OdDbFiler& filer, const std::string& name, OdGePoint3d& point) {
  filer.field((name + ".x").c_str(), point.x);
  filer.field((name + ".y").c_str(), point.y);
  filer.field((name + ".z").c_str(), point.z);
}
}  // namespace

// Arc

ODRX_DEFINE_MEMBERS(OdDbArc, OdDbEntity)
ODDB_DEFINE_CREATE(OdDbArc)
OdDbArc::OdDbArc() = default;
OdDbArc::~OdDbArc() = default;

OdGePoint3d OdDbArc::center() const { return odDbGet(this, m_center); }
void OdDbArc::setCenter(const OdGePoint3d& center) {
  odDbSet(this, "OdDbArc::setCenter", m_center, center);
}
double OdDbArc::radius() const { return odDbGet(this, m_radius); }
void OdDbArc::setRadius(double radius) { odDbSet(this, "OdDbArc::setRadius", m_radius, radius); }
double OdDbArc::startAngle() const { return odDbGet(this, m_startAngle); }
void OdDbArc::setStartAngle(double angle) {
  odDbSet(this, "OdDbArc::setStartAngle", m_startAngle, angle);
}
double OdDbArc::endAngle() const { return odDbGet(this, m_endAngle); }
void OdDbArc::setEndAngle(double angle) { odDbSet(this, "OdDbArc::setEndAngle", m_endAngle, angle); }

void OdDbArc::fileFields(OdDbFiler& filer) {
  // The base fields come first and then the members, in order. Reordering, adding or dropping a
  // field shifts which saved value each member receives on restore.
  OdDbEntity::fileFields(filer);
  filePoint(filer, "center", m_center);
  filer.field("radius", m_radius);
  filer.field("startAngle", m_startAngle);
  filer.field("endAngle", m_endAngle);
}

ODRX_DEFINE_MEMBERS(OdDbArcDerived, OdDbArc)
ODDB_DEFINE_CREATE(OdDbArcDerived)
OdDbArcDerived::OdDbArcDerived() = default;
OdDbArcDerived::~OdDbArcDerived() = default;

// Line

ODRX_DEFINE_MEMBERS(OdDbLine, OdDbEntity)
ODDB_DEFINE_CREATE(OdDbLine)
OdDbLine::OdDbLine() = default;
OdDbLine::~OdDbLine() = default;

OdGePoint3d OdDbLine::startPoint() const { return odDbGet(this, m_start); }
void OdDbLine::setStartPoint(const OdGePoint3d& point) {
  odDbSet(this, "OdDbLine::setStartPoint", m_start, point);
}
OdGePoint3d OdDbLine::endPoint() const { return odDbGet(this, m_end); }
void OdDbLine::setEndPoint(const OdGePoint3d& point) {
  odDbSet(this, "OdDbLine::setEndPoint", m_end, point);
}

void OdDbLine::fileFields(OdDbFiler& filer) {
  // The start point's three doubles come before the end point's three.
  OdDbEntity::fileFields(filer);
  filePoint(filer, "start", m_start);
  filePoint(filer, "end", m_end);
}

// Arc-aligned text

ODRX_DEFINE_MEMBERS(OdDbArcAlignedText, OdDbEntity)
ODDB_DEFINE_CREATE(OdDbArcAlignedText)
OdDbArcAlignedText::OdDbArcAlignedText() = default;
OdDbArcAlignedText::~OdDbArcAlignedText() = default;

// Generates a getter and setter pair. The setter passes odDbSet its qualified name, for example
// "OdDbArcAlignedText::setAlignment".
#define ODDB_ATEXT_PROPERTY(Type, getter, setter, member)                                        \
  Type OdDbArcAlignedText::getter() const { return odDbGet(this, member); }                      \
  void OdDbArcAlignedText::setter(Type value) {                                                  \
    odDbSet(this, "OdDbArcAlignedText::" #setter, member, value);                                \
  }

ODDB_ATEXT_PROPERTY(OdDbObjectId, textStyle, setTextStyle, m_textStyle)
ODDB_ATEXT_PROPERTY(int, alignment, setAlignment, m_alignment)
ODDB_ATEXT_PROPERTY(int, textPosition, setTextPosition, m_textPosition)
ODDB_ATEXT_PROPERTY(int, textDirection, setTextDirection, m_textDirection)
ODDB_ATEXT_PROPERTY(bool, isReversedCharOrder, reverseCharOrder, m_reversedCharOrder)
ODDB_ATEXT_PROPERTY(bool, isUnderlined, setUnderlined, m_underlined)
ODDB_ATEXT_PROPERTY(double, textSize, setTextSize, m_textSize)
ODDB_ATEXT_PROPERTY(double, xScale, setXScale, m_xScale)
ODDB_ATEXT_PROPERTY(double, offsetFromArc, setOffsetFromArc, m_offsetFromArc)
ODDB_ATEXT_PROPERTY(double, leftOffset, setLeftOffset, m_leftOffset)
ODDB_ATEXT_PROPERTY(double, rightOffset, setRightOffset, m_rightOffset)
ODDB_ATEXT_PROPERTY(double, charSpacing, setCharSpacing, m_charSpacing)
ODDB_ATEXT_PROPERTY(bool, wizardFlag, setWizardFlag, m_wizardFlag)
ODDB_ATEXT_PROPERTY(OdDbObjectId, arcId, setArcId, m_arcId)
#undef ODDB_ATEXT_PROPERTY

OdString OdDbArcAlignedText::textString() const { return odDbGet(this, m_textString); }
void OdDbArcAlignedText::setTextString(const OdString& text) {
  odDbSet(this, "OdDbArcAlignedText::setTextString", m_textString, text);
}

OdString OdDbArcAlignedText::fileName() const { return odDbGet(this, m_fileName); }
void OdDbArcAlignedText::setFileName(const OdString& fileName) {
  odDbSet(this, "OdDbArcAlignedText::setFileName", m_fileName, fileName);
}

// Looks the style up by name and assigns m_textStyle directly. The style id is therefore unchanged
// whenever a throw happens: with no database, or with no record found.
void OdDbArcAlignedText::setTextStyle(const OdString& styleName) {
  odFaultPoint("OdDbArcAlignedText::setTextStyle");
  assertWriteEnabled();
  OdDbDatabase* db = database();
  if (!db)
    throw OdError(eNoDatabase, "A text outside a database has no text styles");
  OdSmartPtr<OdDbSymbolTable> table = odDbOpenQuietly(db->getTextStyleTableId(), OdDb::kForRead);
  // A table that could not be opened is treated the same as a name that is not there.
  const OdDbObjectId styleId = table ? table->findRecord(styleName, false) : OdDbObjectId();
  if (styleId.isNull())
    throw OdError(eKeyNotFound,
                  std::string("No text style named ") + static_cast<const char*>(styleName));
  m_textStyle = styleId;
}

void OdDbArcAlignedText::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                              int& pitchAndFamily) const {
  assertReadEnabled();
  // The font's five parts come back as one tuple and are unpacked into the out parameters.
  std::tie(typeface, bold, italic, charset, pitchAndFamily) = m_font.parts();
}

void OdDbArcAlignedText::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                 int pitchAndFamily) {
  // All five parts are replaced together as one font description.
  odDbSet(this, "OdDbArcAlignedText::setFont", m_font,
          OdDbFontDescription{typeface, bold, italic, charset, pitchAndFamily});
}

void OdDbArcAlignedText::fileFields(OdDbFiler& filer) {
  OdDbEntity::fileFields(filer);
  filer.field("textString", m_textString);
  filer.field("textStyle", m_textStyle);
  filer.field("alignment", m_alignment);
  filer.field("textPosition", m_textPosition);
  filer.field("textDirection", m_textDirection);
  filer.field("reversedCharOrder", m_reversedCharOrder);
  filer.field("underlined", m_underlined);
  // The font files its own fields here, between the underline flag and the file name. That
  // position is part of the filing order.
  m_font.fileFields(filer);
  filer.field("fileName", m_fileName);
  filer.field("textSize", m_textSize);
  filer.field("xScale", m_xScale);
  filer.field("offsetFromArc", m_offsetFromArc);
  filer.field("leftOffset", m_leftOffset);
  filer.field("rightOffset", m_rightOffset);
  filer.field("charSpacing", m_charSpacing);
  filer.field("wizardFlag", m_wizardFlag);
  filer.field("arc", m_arcId);
}

// Reactive text: a class that can be unregistered, so desc() is written out here.

namespace {
// The class starts out registered. rxUninit and rxInit switch this flag.
bool g_rtextRegistered = true;

OdRxClass* rtextClass() {
  // Built on the first call, with the entity class as its parent.
  static OdRxClass s_class("RText", OdDbEntity::desc());
  return &s_class;
}
}  // namespace

// desc() follows the registration flag, but isA() always returns the class. Objects that already
// exist keep their class name while the class is unregistered.
OdRxClass* RText::desc() { return g_rtextRegistered ? rtextClass() : nullptr; }
OdRxClass* RText::isA() const { return rtextClass(); }
OdSmartPtr<RText> RText::cast(const OdRxObject* object) {
  return OdSmartPtr<RText>(object && object->isKindOf(desc()) ? static_cast<const RText*>(object)
                                                              : nullptr);
}
void RText::rxInit() { g_rtextRegistered = true; }
void RText::rxUninit() { g_rtextRegistered = false; }

OdSmartPtr<RText> RText::createObject() {
  odFaultPoint("RText::createObject");
  // Creation is refused while the class is unregistered.
  if (!desc())
    throw OdError(eNotInitializedYet, "The RText class is not registered");
  return OdRxObjectImpl<RText>::createObject();
}

RText::RText() = default;
RText::~RText() = default;

OdString RText::stringContents() const { return odDbGet(this, m_contents); }
void RText::setStringContents(const OdString& contents) {
  odDbSet(this, "RText::setStringContents", m_contents, contents);
}
double RText::rotAngle() const { return odDbGet(this, m_rotAngle); }
void RText::setRotAngle(double angle) { odDbSet(this, "RText::setRotAngle", m_rotAngle, angle); }
double RText::height() const { return odDbGet(this, m_height); }
void RText::setHeight(double height) { odDbSet(this, "RText::setHeight", m_height, height); }
bool RText::isExpression() const { return odDbGet(this, m_expression); }
void RText::setToExpression(bool expression) {
  odDbSet(this, "RText::setToExpression", m_expression, expression);
}

void RText::fileFields(OdDbFiler& filer) {
  // The contents, rotation, height and expression flag follow the base fields in this fixed order.
  OdDbEntity::fileFields(filer);
  filer.field("contents", m_contents);
  filer.field("rotAngle", m_rotAngle);
  filer.field("height", m_height);
  filer.field("expression", m_expression);
}
