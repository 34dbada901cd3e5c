/*
 * Creates database objects for tests. Each entity method creates an object, applies the database
 * defaults, sets the given properties and appends the object to model space, returning its id. The
 * text style helpers fill in a TextStyleProperties and pass it to textStyle. textStyle adds the
 * record, then reopens it for write to set the font, the shape-file flag and, if asked, erasure.
 * Font installation is forwarded to the host's shared font list.
 */
#include "DrawingBuilder.h"

#include "CKwString.h"
#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbLine.h"
#include "DbSymbolTable.h"
#include "DbTextStyleTable.h"
#include "KwFonts.h"

namespace KurvelTest {

// CKwString stands between the two string types; the return converts it to the target type.
OdString toOd(const QString& text) { return CKwString(text); }
QString toQt(const OdString& text) { return CKwString(text); }

namespace {
// A null id keeps the layer that setDatabaseDefaults assigned, which ArcShape describes as the
// current layer.
template <class Entity> void placeOnLayer(Entity& entity, const OdDbObjectId& layer) {
  if (!layer.isNull())
    entity.setLayer(layer);
}

TextStyleProperties styleWithFile(const QString& name, const QString& fileName) {
  TextStyleProperties props;
  props.name = name;
  props.fileName = fileName;
  return props;
}
}  // namespace

// Shared by arc and derivedArc, which pass only an OdDbArc or an object of a class derived from
// it, because the static_cast does not check. Defaults are applied first so that the explicit
// layer and geometry replace them.
OdDbObjectId DrawingBuilder::appendArc(OdDbEntity& entity, const ArcShape& props) {
  auto& arc = static_cast<OdDbArc&>(entity);
  arc.setDatabaseDefaults(&m_database);
  placeOnLayer(arc, props.layer);
  arc.setCenter(props.center);
  arc.setRadius(props.radius);
  arc.setStartAngle(props.startAngle);
  arc.setEndAngle(props.endAngle);
  return m_database.appendToModelSpace(&arc);
}

OdDbObjectId DrawingBuilder::arc(const ArcShape& props) {
  OdDbArcPtr arc = OdDbArc::createObject();
  return appendArc(*arc, props);
}

OdDbObjectId DrawingBuilder::derivedArc(const ArcShape& props) {
  OdDbArcDerivedPtr arc = OdDbArcDerived::createObject();
  return appendArc(*arc, props);
}

OdDbObjectId DrawingBuilder::line(const OdGePoint3d& from, const OdGePoint3d& to,
                                  const OdDbObjectId& layer) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(&m_database);
  placeOnLayer(*line, layer);
  line->setStartPoint(from);
  line->setEndPoint(to);
  return m_database.appendToModelSpace(line.get());
}

OdDbObjectId DrawingBuilder::curvedText(const CurvedTextProperties& props) {
  // Without an arc id, a default arc is built first: radius 10, from angle 0 to pi. This way the
  // text always has an arc to follow.
  const OdDbObjectId arcId = props.arc.isNull() ? arc() : props.arc;
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setDatabaseDefaults(&m_database);
  placeOnLayer(*text, props.layer);
  text->setTextString(toOd(props.text));
  // A null style takes the database's current text style.
  text->setTextStyle(props.style.isNull() ? m_database.getTEXTSTYLE() : props.style);
  text->setAlignment(props.alignment);
  text->setTextPosition(props.textPosition);
  text->setTextDirection(props.textDirection);
  text->reverseCharOrder(props.reversedCharOrder);
  text->setUnderlined(props.underlined);
  text->setFont(toOd(props.typeface), props.bold, props.italic, props.charset, props.pitchAndFamily);
  text->setFileName(toOd(props.fileName));
  text->setTextSize(props.textSize);
  text->setXScale(props.xScale);
  text->setOffsetFromArc(props.offsetFromArc);
  text->setLeftOffset(props.leftOffset);
  text->setRightOffset(props.rightOffset);
  text->setCharSpacing(props.charSpacing);
  // The default 256 means by layer and fits OdUInt16; the int is narrowed as it stands.
  text->setColorIndex(static_cast<OdUInt16>(props.colorIndex));
  text->setWizardFlag(props.wizardFlag);
  text->setArcId(arcId);
  return m_database.appendToModelSpace(text.get());
}

OdDbObjectId DrawingBuilder::layer(const QString& name, bool locked) {
  return m_database.addLayer(toOd(name), locked);
}

OdDbObjectId DrawingBuilder::textStyle(const TextStyleProperties& props) {
  // The returned id can point at an erased record when props.erased is set. erasedStyle relies on
  // this.
  const OdDbObjectId id = m_database.addTextStyle(toOd(props.name), toOd(props.fileName));
  OdDbTextStyleTableRecordPtr style = id.safeOpenObject(OdDb::kForWrite);
  // Charset and pitch-and-family are always written as 0 here.
  style->setFont(toOd(props.typeface), props.bold, props.italic, 0, 0);
  style->setIsShapeFile(props.shapeFile);
  if (props.erased)
    style->erase();
  return id;
}

OdDbObjectId DrawingBuilder::trueTypeStyle(const QString& name, const QString& typeface,
                                           const QString& fileName) {
  // If fileName is left at its default, it stays empty and only the typeface describes the font.
  TextStyleProperties props = styleWithFile(name, fileName);
  props.typeface = typeface;
  return textStyle(props);
}

OdDbObjectId DrawingBuilder::shapeFontStyle(const QString& name, const QString& shxFile) {
  return textStyle(styleWithFile(name, shxFile));
}

OdDbObjectId DrawingBuilder::shapeFileStyle(const QString& name, const QString& shxFile) {
  TextStyleProperties props = styleWithFile(name, shxFile);
  props.shapeFile = true;
  return textStyle(props);
}

OdDbObjectId DrawingBuilder::dependentStyle(const QString& xref, const QString& name,
                                            const QString& fileName) {
  // For example, xref "Base" and name "Title" give a record named "Base|Title".
  return textStyle(styleWithFile(xref + QLatin1Char('|') + name, fileName));
}

OdDbObjectId DrawingBuilder::erasedStyle(const QString& name, const QString& fileName) {
  TextStyleProperties props = styleWithFile(name, fileName);
  props.erased = true;
  return textStyle(props);
}

OdDbObjectId DrawingBuilder::standardStyle() const {
  // Looks the record up by the fixed name Standard, not through the current style that
  // getTEXTSTYLE gives.
  OdDbSymbolTablePtr styles = m_database.getTextStyleTableId().safeOpenObject();
  return styles->getAt(OdString(L"Standard"));
}

// Changes the host's installed font list, which every test shares; DocumentTest::SetUp puts the
// fixture fonts back.
void DrawingBuilder::installFont(const QString& faceName, const QString& fileName) {
  KwHost::installTrueTypeFont({faceName, fileName});
}

void DrawingBuilder::uninstallFont(const QString& faceName) {
  KwHost::uninstallTrueTypeFont(faceName);
}

// The id stays valid but refers to an erased object, which savedState leaves out.
void DrawingBuilder::erase(const OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->erase(); }

}  // namespace KurvelTest
