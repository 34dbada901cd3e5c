#include "DrawingBuilder.h"

#include "CKwString.h"
#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbLine.h"
#include "DbSymbolTable.h"
#include "DbTextStyleTable.h"
#include "KwFonts.h"
#include "RText.h"

namespace KurvelTest {

OdString toOd(const QString& text) { return CKwString(text); }
QString toQt(const OdString& text) { return CKwString(text); }

namespace {
template <class Entity> void placeOnLayer(Entity& entity, const OdDbObjectId& layer) {
  if (!layer.isNull())
    entity.setLayer(layer);
}
}  // namespace

OdDbObjectId DrawingBuilder::appendArc(OdDbEntity& entity, const ArcSpec& spec) {
  auto& arc = static_cast<OdDbArc&>(entity);
  arc.setDatabaseDefaults(&m_database);
  placeOnLayer(arc, spec.layer);
  arc.setCenter(spec.center);
  arc.setRadius(spec.radius);
  arc.setStartAngle(spec.startAngle);
  arc.setEndAngle(spec.endAngle);
  return m_database.appendToModelSpace(&arc);
}

OdDbObjectId DrawingBuilder::arc(const ArcSpec& spec) {
  OdDbArcPtr arc = OdDbArc::createObject();
  return appendArc(*arc, spec);
}

OdDbObjectId DrawingBuilder::derivedArc(const ArcSpec& spec) {
  OdDbArcDerivedPtr arc = OdDbArcDerived::createObject();
  return appendArc(*arc, spec);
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

OdDbObjectId DrawingBuilder::curvedText(const CurvedTextSpec& spec) {
  const OdDbObjectId arcId = spec.arc.isNull() ? arc() : spec.arc;
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setDatabaseDefaults(&m_database);
  placeOnLayer(*text, spec.layer);
  text->setTextString(toOd(spec.text));
  text->setTextStyle(spec.style.isNull() ? m_database.getTEXTSTYLE() : spec.style);
  text->setAlignment(spec.alignment);
  text->setTextPosition(spec.textPosition);
  text->setTextDirection(spec.textDirection);
  text->reverseCharOrder(spec.reversedCharOrder);
  text->setUnderlined(spec.underlined);
  text->setFont(toOd(spec.typeface), spec.bold, spec.italic, spec.charset, spec.pitchAndFamily);
  text->setFileName(toOd(spec.fileName));
  text->setTextSize(spec.textSize);
  text->setXScale(spec.xScale);
  text->setOffsetFromArc(spec.offsetFromArc);
  text->setLeftOffset(spec.leftOffset);
  text->setRightOffset(spec.rightOffset);
  text->setCharSpacing(spec.charSpacing);
  text->setColorIndex(static_cast<OdUInt16>(spec.colorIndex));
  text->setWizardFlag(spec.wizardFlag);
  text->setArcId(arcId);
  return m_database.appendToModelSpace(text.get());
}

OdDbObjectId DrawingBuilder::reactiveText(const QString& contents, bool expression) {
  RTextPtr text = RText::createObject();
  text->setDatabaseDefaults(&m_database);
  text->setStringContents(toOd(contents));
  text->setToExpression(expression);
  return m_database.appendToModelSpace(text.get());
}

OdDbObjectId DrawingBuilder::layer(const QString& name, bool locked) {
  return m_database.addLayer(toOd(name), locked);
}

OdDbObjectId DrawingBuilder::textStyle(const TextStyleSpec& spec) {
  const OdDbObjectId id = m_database.addTextStyle(toOd(spec.name), toOd(spec.fileName));
  OdDbTextStyleTableRecordPtr style = id.safeOpenObject(OdDb::kForWrite);
  style->setFont(toOd(spec.typeface), spec.bold, spec.italic, 0, 0);
  style->setIsShapeFile(spec.shapeFile);
  if (spec.erased)
    style->erase();
  return id;
}

OdDbObjectId DrawingBuilder::trueTypeStyle(const QString& name, const QString& typeface,
                                           const QString& fileName) {
  TextStyleSpec spec;
  spec.name = name;
  spec.typeface = typeface;
  spec.fileName = fileName;
  return textStyle(spec);
}

OdDbObjectId DrawingBuilder::shapeFontStyle(const QString& name, const QString& shxFile) {
  TextStyleSpec spec;
  spec.name = name;
  spec.fileName = shxFile;
  return textStyle(spec);
}

OdDbObjectId DrawingBuilder::shapeFileStyle(const QString& name, const QString& shxFile) {
  TextStyleSpec spec;
  spec.name = name;
  spec.fileName = shxFile;
  spec.shapeFile = true;
  return textStyle(spec);
}

OdDbObjectId DrawingBuilder::dependentStyle(const QString& xref, const QString& name,
                                            const QString& fileName) {
  TextStyleSpec spec;
  spec.name = xref + QLatin1Char('|') + name;
  spec.fileName = fileName;
  return textStyle(spec);
}

OdDbObjectId DrawingBuilder::erasedStyle(const QString& name, const QString& fileName) {
  TextStyleSpec spec;
  spec.name = name;
  spec.fileName = fileName;
  spec.erased = true;
  return textStyle(spec);
}

OdDbObjectId DrawingBuilder::standardStyle() const {
  OdDbSymbolTablePtr styles = m_database.getTextStyleTableId().safeOpenObject();
  return styles->getAt(OdString(L"Standard"));
}

void DrawingBuilder::installFont(const QString& faceName, const QString& fileName) {
  KwHost::installTrueTypeFont({faceName, fileName});
}

void DrawingBuilder::uninstallFont(const QString& faceName) {
  KwHost::uninstallTrueTypeFont(faceName);
}

void DrawingBuilder::erase(const OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->erase(); }

}  // namespace KurvelTest
