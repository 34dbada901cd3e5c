/*
 * Paints, hit-tests and renders a DrawingScene through a ViewTransform that keeps one uniform
 * scale and flips y. Painting goes in two passes: all entities first, then all labels, so no later
 * entity covers a label. The highlighted id is drawn thicker in a fixed colour. Picking maps each
 * item's paths to device units and scores them by a coarse distance from the point. renderScene
 * fits the view to the scene's bounds before painting into a new image.
 */
#include "DrawingPainter.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace {

constexpr double kLockedLayerOpacity = 0.45;
constexpr double kLabelGap = 10.0;  // device units between an entity and its label

QColor shown(const SceneItem& item) {
  // Items on locked layers keep their colour but are drawn at partial opacity; the highlight
  // colour in paintItem does not go through this.
  QColor color = item.color;
  if (item.onLockedLayer)
    color.setAlphaF(kLockedLayerOpacity);
  return color;
}

void paintItem(QPainter& painter, const SceneItem& item, const ViewTransform& view, bool lit) {
  const QColor color = lit ? QColor(0xFF, 0xC8, 0x3C) : shown(item);
  QPen pen(color, lit ? 2.5 : 1.3);
  // A cosmetic pen keeps its width in device pixels under the view's scale, so lines look the same
  // at any zoom.
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::RoundCap);
  // Paths are in world units, so the view transform is set for them and then reset, which keeps
  // the labels, drawn in device units, from being scaled.
  painter.setTransform(view.transform());
  painter.strokePath(item.strokes, pen);
  painter.fillPath(item.fills, color);
  painter.resetTransform();
}

void paintLabel(QPainter& painter, const SceneItem& item, const ViewTransform& view,
                const PaintStyle& style) {
  // Items that draw nothing get no label, for example a curved text whose arc could not be opened.
  if (item.label.isEmpty() || (item.strokes.isEmpty() && item.fills.isEmpty()))
    return;
  const QPointF anchor = view.toDevice(item.labelAnchor);
  QPointF away = view.toDevice(item.labelAnchor + item.labelDirection) - anchor;
  const double length = std::hypot(away.x(), away.y());
  // A zero direction falls back to straight up on the device.
  away = length > 0.0 ? away / length : QPointF(0.0, -1.0);
  const QFontMetricsF metrics(painter.font());
  const QSizeF size(metrics.horizontalAdvance(item.label), metrics.capHeight());
  // The label's centre sits kLabelGap beyond the anchor, far enough for its box to clear it.
  const double reach =
      kLabelGap + std::abs(away.x()) * size.width() / 2 + std::abs(away.y()) * size.height() / 2;
  // For a label 40 wide and 8 tall pushed straight right, the reach is 10 + 20 = 30, so its left
  // edge sits 10 units from the anchor.
  const QPointF centre = anchor + away * reach;
  painter.setPen(style.labelColor);
  // drawText takes the left end of the baseline, so dropping half the cap height below the centre
  // puts the middle of the capitals on it.
  painter.drawText(QPointF(centre.x() - size.width() / 2, centre.y() + size.height() / 2),
                   item.label);
}

double distanceToPath(const QPainterPath& path, const QPointF& point, double tolerance) {
  // Gives only a coarse distance: infinity beyond tolerance, otherwise the first of tolerance/4,
  // tolerance/2, 3/4 of tolerance or tolerance whose band holds the point. With tolerance 6, a
  // point 2 units away scores 3.
  if (path.isEmpty())
    return INFINITY;
  QPainterPathStroker stroker;
  stroker.setWidth(2.0 * tolerance);
  // A band 2 × tolerance wide, centred on the path, holds exactly the points within tolerance of
  // it.
  if (!stroker.createStroke(path).contains(point))
    return INFINITY;
  // Within reach: narrow down in a few steps, enough to prefer the nearer of two entities.
  for (double reach : {tolerance / 4.0, tolerance / 2.0, tolerance * 3.0 / 4.0}) {
    stroker.setWidth(2.0 * reach);
    if (stroker.createStroke(path).contains(point))
      return reach;
  }
  return tolerance;
}

}  // namespace

ViewTransform ViewTransform::fit(const QRectF& world, const QSizeF& device, double marginFraction) {
  ViewTransform view;
  // A null world is fitted as a 100 by 100 square about the origin, and a zero side is floored at
  // 1e-9 so the division stays finite.
  const QRectF area = world.isNull() ? QRectF(-50.0, -50.0, 100.0, 100.0) : world;
  const double usable = 1.0 - 2.0 * marginFraction;
  const double sx = device.width() * usable / std::max(area.width(), 1e-9);
  const double sy = device.height() * usable / std::max(area.height(), 1e-9);
  // The smaller scale makes both sides fit. For a device of 800×600, margin 0.06 and a world of
  // 200×100: usable is 0.88, sx is 3.52 and sy is 5.28, so the scale is 3.52.
  view.m_scale = std::min(sx, sy);
  const QPointF centre = area.center();
  // Puts the area's centre on the device centre; y is added because world y is flipped on the
  // device.
  view.m_origin = QPointF(device.width() / 2.0 - centre.x() * view.m_scale,
                          device.height() / 2.0 + centre.y() * view.m_scale);
  view.update();
  return view;
}

void ViewTransform::zoomAt(const QPointF& device, double factor) {
  // The world point is read with the old transform, then the origin is solved so that the new
  // scale maps it back onto the same device point.
  const QPointF world = toWorld(device);
  m_scale *= factor;
  m_origin = QPointF(device.x() - world.x() * m_scale, device.y() + world.y() * m_scale);
  update();
}

void ViewTransform::panBy(const QPointF& deviceDelta) {
  m_origin += deviceDelta;
  update();
}

void ViewTransform::update() {
  // The only place m_transform is rebuilt, so every change to the scale or the origin has to call
  // it.
  m_transform = QTransform(m_scale, 0.0, 0.0, -m_scale, m_origin.x(), m_origin.y());
}

void paintScene(QPainter& painter, const DrawingScene& scene, const ViewTransform& view,
                const PaintStyle& style) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const SceneItem& item : scene.items)
    paintItem(painter, item, view, style.highlighted && *style.highlighted == item.id);
  if (style.showLabels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the labels the same size on the device at any zoom.
    font.setPixelSize(11);
    painter.setFont(font);
    for (const SceneItem& item : scene.items)
      paintLabel(painter, item, view, style);
  }
  painter.restore();
}

OdDbObjectId pickAt(const DrawingScene& scene, const ViewTransform& view, const QPointF& device,
                    double tolerance) {
  OdDbObjectId best;
  double bestDistance = INFINITY;
  for (const SceneItem& item : scene.items) {
    // Paths are compared in device units, so tolerance counts pixels whatever the zoom.
    const QPainterPath strokes = view.transform().map(item.strokes);
    const QPainterPath fills = view.transform().map(item.fills);
    // A point inside a filled shape counts as distance zero; the bounding-box test lets most
    // points skip the fuller containment test.
    double distance = fills.boundingRect().contains(device) && fills.contains(device)
                          ? 0.0
                          : std::min(distanceToPath(strokes, device, tolerance),
                                     distanceToPath(fills, device, tolerance));
    if (distance <= bestDistance && distance < INFINITY) {  // later entities lie on top
      best = item.id;
      bestDistance = distance;
    }
  }
  return best;
}

QImage renderScene(const DrawingScene& scene, const QSize& size, const PaintStyle& style,
                   ViewTransform* usedView) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(style.background);
  // The view fits the scene's bounds with the default margin; an empty scene gets the fallback
  // square.
  const ViewTransform view = ViewTransform::fit(scene.bounds(), QSizeF(size));
  QPainter painter(&picture);
  paintScene(painter, scene, view, style);
  if (usedView)
    *usedView = view;
  return picture;
}
