/*
 * Builds a DrawingScene from model space: each entity becomes a SceneItem of world-space paths,
 * strokes for lines and arcs and fills for glyph outlines. Each item carries the label placement,
 * colour and lock state the painter needs. SceneBuilder dispatches by entity class: arcs and lines
 * are drawn directly, curved texts are laid out against their arc through layOutCurvedText, and
 * reactive texts show the lines of a file or their expression. Entities of other classes are still
 * listed with their id, label and colour but draw nothing. The scene then answers bounds queries,
 * including the area around edited entities and the arcs their texts stand on.
 */
#include "DrawingScene.h"

#include "CurvedTextLayout.h"
#include "EntityLabels.h"
#include "TextFonts.h"

#include "CKwString.h"
#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbBlockTable.h"
#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "RText.h"

#include <QFile>
#include <QTextStream>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnderlineDrop = 0.18;  // below the baseline, in text heights
constexpr double kLineSpacing = 1.6;     // of a reactive text's lines, in text heights
constexpr int kMaxReactiveLines = 12;
constexpr double kRoomToGrow = 0.1;  // of the larger side of an edited area

QPointF toQt(const OdGePoint3d& point) {
  return {point.x, point.y};
}

QPointF unit(const QPointF& vector) {
  // A zero vector falls back to world up.
  const double length = std::hypot(vector.x(), vector.y());
  return length > 0.0 ? vector / length : QPointF(0.0, 1.0);
}

// A polyline through the arc from angle a over sweep, fine enough to look round at any zoom.
void addArcPolyline(QPainterPath& path, QPointF center, double radius, double a, double sweep) {
  // One segment per degree of sweep, with at least 8: a full circle gets 360 segments and a 5° arc
  // gets 8.
  const int segments = std::max(8, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 180.0))));
  for (int i = 0; i <= segments; ++i) {
    const double angle = a + sweep * i / segments;
    const QPointF point = center + QPointF(std::cos(angle), std::sin(angle)) * radius;
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
}

// Maps a glyph outline (font units, y down) onto the glyph's place in the world.
QTransform glyphToWorld(const PlacedGlyph& glyph, double scale, double widthFactor,
                        double advance) {
  // Font x runs along the baseline, scaled by the width factor, and font y, which points down,
  // maps onto minus up. The origin is moved back by half the scaled advance, so the glyph's middle
  // lands on the anchor. With advance 600, scale 0.01 and width factor 1, the outline starts 3
  // units before the anchor.
  const double sx = scale * widthFactor;
  const QPointF b = glyph.baseline;
  const QPointF u = glyph.up;
  const QPointF start = glyph.anchor - b * (advance * sx / 2.0);
  return QTransform(b.x() * sx, b.y() * sx, -u.x() * scale, -u.y() * scale, start.x(), start.y());
}

class SceneBuilder {
public:
  SceneBuilder(OdDbDatabase& database, const EntityLabels& labels, const QColor& foreground)
      : m_database(database), m_labels(labels), m_foreground(foreground) {}

  DrawingScene build() {
    DrawingScene scene;
    OdDbBlockTableRecordPtr modelSpace = m_database.getModelSpaceId().openObject(OdDb::kForRead);
    // A model space that cannot be opened gives an empty scene.
    if (modelSpace.isNull())
      return scene;
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity.isNull())
        continue;
      // itemOf supplies only the geometry and the label placement; id, label, colour and lock
      // state are filled in here for every entity, whether it draws or not.
      SceneItem item = itemOf(*entity);
      item.id = it->objectId();
      item.label = m_labels.labelOf(item.id);
      item.color = colorOfIndex(entity->colorIndex(), m_foreground);
      item.onLockedLayer = isLocked(entity->layerId());
      scene.items.push_back(item);
    }
    return scene;
  }

private:
  SceneItem itemOf(const OdDbEntity& entity) {
    // The first matching class decides; any other entity yields an empty item.
    if (const auto* arc = dynamic_cast<const OdDbArc*>(&entity))
      return arcItem(*arc);
    if (const auto* line = dynamic_cast<const OdDbLine*>(&entity))
      return lineItem(*line);
    if (const auto* text = dynamic_cast<const OdDbArcAlignedText*>(&entity))
      return curvedTextItem(*text);
    if (const auto* text = dynamic_cast<const RText*>(&entity))
      return reactiveTextItem(*text);
    return SceneItem();
  }

  static bool isLocked(const OdDbObjectId& layerId) {
    // A layer that cannot be opened as a layer record counts as unlocked.
    OdDbObjectPtr object = layerId.openObject(OdDb::kForRead);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(object.get());
    return !layer.isNull() && layer->isLocked();
  }

  static ArcShape shapeOf(const OdDbArc& arc) {
    return {toQt(arc.center()), arc.radius(), arc.startAngle(), arc.endAngle()};
  }

  static SceneItem arcItem(const OdDbArc& arc) {
    SceneItem item;
    const ArcShape shape = shapeOf(arc);
    // The arc is drawn counter-clockwise from its start angle over ArcShape's sweep, which lies in
    // (0, 2 pi].
    addArcPolyline(item.strokes, shape.center, shape.radius, shape.startAngle, shape.sweep());
    const QPointF radial(std::cos(shape.startAngle), std::sin(shape.startAngle));
    item.labelAnchor = shape.center + radial * shape.radius;
    // The label sits at the start point and points towards the centre.
    item.labelDirection = -radial;
    return item;
  }

  static SceneItem lineItem(const OdDbLine& line) {
    SceneItem item;
    item.strokes.moveTo(toQt(line.startPoint()));
    item.strokes.lineTo(toQt(line.endPoint()));
    item.labelAnchor = toQt(line.startPoint());
    const QPointF along = unit(toQt(line.endPoint()) - toQt(line.startPoint()));
    // The line's direction turned a quarter counter-clockwise, so the label sits to the left of
    // the line as it runs from start to end.
    item.labelDirection = QPointF(-along.y(), along.x());
    return item;
  }

  static CurvedTextSettings settingsOf(const OdDbArcAlignedText& text) {
    CurvedTextSettings settings;
    settings.text = CKwString(text.textString()).qstring();
    settings.height = text.textSize();
    settings.widthFactor = text.xScale();
    settings.charSpacing = text.charSpacing();
    settings.offsetFromArc = text.offsetFromArc();
    settings.leftOffset = text.leftOffset();
    settings.rightOffset = text.rightOffset();
    settings.alignment = text.alignment();
    settings.position = text.textPosition();
    settings.direction = text.textDirection();
    settings.reversed = text.isReversedCharOrder();
    return settings;
  }

  static SceneItem curvedTextItem(const OdDbArcAlignedText& text) {
    SceneItem item;
    // The arc id is set before the arc is opened, so even an item that draws nothing ties the text
    // to its arc for editedArea.
    item.arcId = text.arcId();
    OdDbObjectPtr object = text.arcId().openObject(OdDb::kForRead);
    OdDbArcPtr arc = OdDbArc::cast(object.get());
    if (arc.isNull())
      return item;
    const CurvedTextSettings settings = settingsOf(text);
    const TextFont font = TextFonts::curvedTextFont(text);
    const CurvedTextLayout layout = layOutCurvedText(
        shapeOf(*arc), settings, [&](QChar c) { return font.advanceForHeight(c); });
    if (layout.isEmpty())
      return item;
    // Outlines are in font units, so scale turns the font's cap height into the text height; a
    // height of 2.5 with a cap height of 700 gives 2.5/700 world units per font unit.
    const double scale = settings.height / font.capHeight();
    for (const PlacedGlyph& glyph : layout.glyphs) {
      // Spaces keep their place in the layout but have no outline to add.
      if (glyph.character.isSpace())
        continue;
      const QTransform toWorld =
          glyphToWorld(glyph, scale, settings.widthFactor, font.advance(glyph.character));
      item.fills.addPath(toWorld.map(font.outline(glyph.character)));
    }
    if (text.isUnderlined()) {
      // The underline runs a fixed fraction of the height below the baseline, on the side away
      // from the glyph tops. It spans the whole run, from the left end of the first glyph to the
      // right end of the last.
      const double radius =
          layout.baselineRadius - layout.upSign * kUnderlineDrop * settings.height;
      addArcPolyline(item.strokes, layout.center, radius, layout.runStartAngle,
                     layout.runEndAngle - layout.runStartAngle);
    }
    // The label goes beyond the text, on the side away from the arc.
    const double angle = layout.glyphs[layout.glyphs.size() / 2].angle;
    const double top = layout.baselineRadius + layout.upSign * settings.height;
    const bool convex = settings.position == 1;
    const QPointF radial(std::cos(angle), std::sin(angle));
    // On the convex side the anchor is the outer of baseline and glyph tops, on the concave side
    // the inner, so the label clears the text whichever way the text reads.
    item.labelAnchor = layout.pointAt(angle, convex ? std::max(top, layout.baselineRadius)
                                                    : std::min(top, layout.baselineRadius));
    item.labelDirection = convex ? radial : -radial;
    return item;
  }

  // A reactive text shows the lines of the file it names, or its expression as written.
  static QStringList contentsOf(const RText& text) {
    // An expression is shown as written. Otherwise the contents are a file path: the first
    // kMaxReactiveLines lines are shown, with tabs as four spaces, or the path in angle brackets
    // when the file cannot be opened.
    const QString contents = CKwString(text.stringContents()).qstring();
    if (text.isExpression())
      return {contents};
    QFile file(contents);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
      return {QStringLiteral("<%1>").arg(contents)};
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd() && lines.size() < kMaxReactiveLines)
      lines << stream.readLine().replace(QLatin1Char('\t'), QStringLiteral("    "));
    return lines;
  }

  static SceneItem reactiveTextItem(const RText& text) {
    SceneItem item;
    const double height = text.height();
    // A zero, negative or NaN height draws nothing; the negated comparison is what catches NaN.
    if (!(height > 0.0))
      return item;
    const TextFont font = TextFonts::reactiveTextFont();
    const double scale = height / font.capHeight();
    QTransform toWorld;  // the origin, turned by the rotation; font units are y down
    toWorld.rotateRadians(text.rotAngle());
    // The negative y scale flips the y-down font paths into the y-up world; points are scaled and
    // flipped first, then turned by the rotation.
    toWorld.scale(scale, -scale);
    const QStringList lines = contentsOf(text);
    for (int i = 0; i < lines.size(); ++i) {
      QPainterPath line;
      // Each line's baseline sits kLineSpacing cap heights below the one before in font units,
      // which after the flip is downward in the text's own frame.
      line.addText(QPointF(0.0, i * kLineSpacing * font.capHeight()), font.font(), lines[i]);
      item.fills.addPath(toWorld.map(line));
    }
    // The anchor lies one text height above the origin in the text's frame, and the label points
    // further up that frame.
    item.labelAnchor = toWorld.map(QPointF(0.0, -font.capHeight()));
    item.labelDirection = unit(toWorld.map(QPointF(0.0, -1.0)) - toWorld.map(QPointF()));
    return item;
  }

  OdDbDatabase& m_database;
  const EntityLabels& m_labels;
  QColor m_foreground;
};

}  // namespace

DrawingScene DrawingScene::build(OdDbDatabase& database, const EntityLabels& labels,
                                 const QColor& foreground) {
  return SceneBuilder(database, labels, foreground).build();
}

QRectF DrawingScene::bounds() const {
  return boundsOf([](const SceneItem&) { return true; });
}

QRectF DrawingScene::editedArea(const std::vector<OdDbObjectId>& edited) const {
  // Each edited text is mapped to its arc id. The area then takes every item that was edited,
  // every such arc and every text on such an arc, so editing one text also frames its arc and the
  // other texts on that arc.
  std::vector<OdDbObjectId> arcs;
  for (const OdDbObjectId& id : edited) {
    const SceneItem* item = find(id);
    arcs.push_back(item && !item->arcId.isNull() ? item->arcId : id);
  }
  const auto among = [](const std::vector<OdDbObjectId>& ids, const OdDbObjectId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  const QRectF area = boundsOf([&](const SceneItem& item) {
    return among(edited, item.id) || among(arcs, item.id) || among(arcs, item.arcId);
  });
  // A text grows beside its arc while it is typed: room for it around what is drawn now.
  const double room = std::max(area.width(), area.height()) * kRoomToGrow;
  // Each side grows by 10% of the larger side, so a 40 by 10 area grows by 4 all round to 48 by
  // 18; a null area stays null.
  return area.isNull() ? area : area.adjusted(-room, -room, room, room);
}

QRectF DrawingScene::boundsOf(const std::function<bool(const SceneItem&)>& counts) const {
  QRectF bounds;
  for (const SceneItem& item : items) {
    if (!counts(item))
      continue;
    // Only non-empty paths count; when nothing counts, the result is a null rectangle.
    for (const QPainterPath* path : {&item.strokes, &item.fills})
      if (!path->isEmpty())
        bounds = bounds.isNull() ? path->boundingRect() : bounds.united(path->boundingRect());
  }
  return bounds;
}

const SceneItem* DrawingScene::find(const OdDbObjectId& id) const {
  // The first item with the id is returned.
  for (const SceneItem& item : items)
    if (item.id == id)
      return &item;
  return nullptr;
}

QColor colorOfIndex(int colorIndex, const QColor& foreground) {
  static const QRgb kLowColors[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF,
                                    0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static const int kShadeValues[] = {255, 165, 127, 76, 38};
  static const int kGreyLevels[] = {51, 80, 105, 130, 190, 255};
  // Index 7 follows the foreground; the other indices from 1 to 9 come from the fixed table.
  if (colorIndex == 7)
    return foreground;
  if (colorIndex >= 1 && colorIndex <= 9)
    return QColor(kLowColors[colorIndex - 1]);
  // Indices 10 to 249 go in rows of ten. The tens give the hue in 15° steps from 0, and an odd
  // last digit uses saturation 127 instead of 255. The last digit halved picks the value from
  // kShadeValues: 23 gives hue 15, saturation 127 and value kShadeValues[1].
  if (colorIndex >= 10 && colorIndex <= 249) {
    const int digit = colorIndex % 10;
    return QColor::fromHsv((colorIndex / 10 - 1) * 15, digit % 2 == 0 ? 255 : 127,
                           kShadeValues[digit / 2]);
  }
  // Indices 250 to 255 are greys from kGreyLevels; index 0 and anything above 255 fall through to
  // the foreground.
  if (colorIndex >= 250 && colorIndex <= 255) {
    const int level = kGreyLevels[colorIndex - 250];
    return QColor(level, level, level);
  }
  return foreground;  // by layer or by block: layers of this drawing have no colour of their own
}
