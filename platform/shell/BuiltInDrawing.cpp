/*
 * Builds the default drawing. installFonts sets the fonts the host reports as installed. build
 * adds layers, text styles and "TEXTSIZE", then arcs, a line and two arc-aligned texts, and
 * finally refreshes the entity labels. Each entity helper creates an entity, applies database
 * defaults before setting its own properties, appends it to model space and returns its id.
 */
#include "BuiltInDrawing.h"

#include "EntityLabels.h"

#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "KwFonts.h"
#include "ResBuf.h"

#include <cmath>

namespace {

// ArcShape angles are in degrees and are converted to radians here.
constexpr double kDegree = M_PI / 180.0;

struct ArcShape {
  double x, y, radius, startDegrees, endDegrees;
};

OdDbObjectId addArc(OdDbDatabase& database, const ArcShape& shape, OdDbObjectId layer) {
  OdDbArcPtr arc = OdDbArc::createObject();
  // Defaults come first so the explicit layer below overrides the default one.
  arc->setDatabaseDefaults(&database);
  arc->setLayer(layer);
  arc->setCenter({shape.x, shape.y, 0.0});
  arc->setRadius(shape.radius);
  arc->setStartAngle(shape.startDegrees * kDegree);
  arc->setEndAngle(shape.endDegrees * kDegree);
  return database.appendToModelSpace(arc.get());
}

// No layer is set, so the line stays on the layer its database defaults give it.
OdDbObjectId addLine(OdDbDatabase& database, OdGePoint3d from, OdGePoint3d to) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(&database);
  line->setStartPoint(from);
  line->setEndPoint(to);
  return database.appendToModelSpace(line.get());
}

OdDbObjectId addTrueTypeStyle(OdDbDatabase& database, const wchar_t* name, const wchar_t* face,
                              const wchar_t* file) {
  // The style is created with its font file and then reopened for write to set the TrueType face
  // name, with bold and italic off.
  const OdDbObjectId id = database.addTextStyle(name, file);
  OdDbTextStyleTableRecordPtr style = id.openObject(OdDb::kForWrite);
  style->setFont(face, false, false, 0, 0);
  return id;
}

OdDbObjectId addShapeFileEntry(OdDbDatabase& database, const wchar_t* name, const wchar_t* file) {
  const OdDbObjectId id = database.addTextStyle(name, file);
  OdDbTextStyleTableRecordPtr style = id.openObject(OdDb::kForWrite);
  // Marks the record as a shape-file entry rather than a text font.
  style->setIsShapeFile(true);
  return id;
}

struct CurvedTextLook {
  const wchar_t* text;
  OdDbObjectId style;
  int alignment;
  int position;
  int direction;
  double height;
  OdUInt16 colorIndex;
};

OdDbObjectId addCurvedText(OdDbDatabase& database, OdDbObjectId arc, OdDbObjectId layer,
                           const CurvedTextLook& look) {
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setDatabaseDefaults(&database);
  text->setLayer(layer);
  text->setTextString(look.text);
  text->setTextStyle(look.style);
  text->setAlignment(look.alignment);
  text->setTextPosition(look.position);
  text->setTextDirection(look.direction);
  text->setTextSize(look.height);
  // Character spacing and the offset from the arc are the same for every curved text.
  text->setCharSpacing(1.0);
  text->setOffsetFromArc(0.8);
  text->setColorIndex(look.colorIndex);
  // Ties the text to the arc whose id is given.
  text->setArcId(arc);
  return database.appendToModelSpace(text.get());
}

void setTextSize(OdDbDatabase& database, double size) {
  // "TEXTSIZE" is stored as a double result buffer.
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtDouble);
  value->setDouble(size);
  database.setSysVar(L"TEXTSIZE", value.get());
}

}  // namespace

void BuiltInDrawing::installFonts() {
  // Three TrueType face and file pairs and four shape fonts.
  KwHost::setTrueTypeFonts(
      {{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVuSans.ttf")},
       {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVuSansMono.ttf")},
       {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVuSerif.ttf")}});
  KwHost::setShapeFonts({QStringLiteral("isocp.shx"), QStringLiteral("romans.shx"),
                         QStringLiteral("simplex.shx"), QStringLiteral("txt.shx")});
}

void BuiltInDrawing::build(OdDbDatabase& database, EntityLabels& labels) {
  // Whatever layer is current in the database is used as the first arc's layer.
  const OdDbObjectId layer0 = database.getCLAYER();
  const OdDbObjectId site = database.addLayer(L"Site");
  const OdDbObjectId locked = database.addLayer(L"Locked", true);

  addTrueTypeStyle(database, L"Titles", L"DejaVu Serif", L"DejaVuSerif.ttf");
  const OdDbObjectId labelStyle =
      addTrueTypeStyle(database, L"Labels", L"DejaVu Sans", L"DejaVuSans.ttf");
  // Created from a shape font and left with no TrueType face.
  const OdDbObjectId technical = database.addTextStyle(L"Technical", L"romans.shx");
  addShapeFileEntry(database, L"LineShapes", L"ltypeshp.shx");
  // The vertical bar in the name marks this style as coming from an external reference.
  database.addTextStyle(L"SURVEY|Notes", L"simplex.shx");
  setTextSize(database, 2.5);

  addArc(database, {0.0, 0.0, 30.0, 15.0, 165.0}, layer0);
  // Sweeps 130 degrees, from 205 to 335, below its centre; it carries the "SITE PLAN" text.
  const OdDbObjectId bowl = addArc(database, {78.0, 16.0, 20.0, 205.0, 335.0}, site);
  const OdDbObjectId lockedArc = addArc(database, {78.0, 30.0, 14.0, 20.0, 160.0}, locked);
  addLine(database, {-36.0, -4.0, 0.0}, {36.0, -4.0, 0.0});

  // Fields in order: text, style, alignment, position, direction, height and colour index. The two
  // texts differ in direction, style, height and colour.
  addCurvedText(database, bowl, site, {L"SITE PLAN", labelStyle, 4, 1, 2, 3.0, 4});
  addCurvedText(database, lockedArc, locked, {L"LOCKED LAYER", technical, 4, 1, 1, 2.5, 8});
  // Runs last so the labels see every entity appended above.
  labels.refresh(database);
}
