#pragma once

#include "DrawingScene.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QPainter;

// Maps the world (y up) onto a device (y down) with one scale.
class ViewTransform {
public:
  // The whole of world, centred, with a margin on every side, in a device of that size.
  static ViewTransform fit(const QRectF& world, const QSizeF& device, double marginFraction = 0.06);

  QPointF toDevice(const QPointF& world) const { return m_transform.map(world); }
  QPointF toWorld(const QPointF& device) const { return m_transform.inverted().map(device); }
  double scale() const { return m_scale; }  // device units per world unit
  const QTransform& transform() const { return m_transform; }

  // About a device point, so that the world point under it stays put.
  void zoomAt(const QPointF& device, double factor);
  void panBy(const QPointF& deviceDelta);

private:
  void update();

  double m_scale = 1.0;
  QPointF m_origin;  // where world (0, 0) lands on the device
  QTransform m_transform;
};

struct PaintStyle {
  QColor background{0x21, 0x28, 0x30};
  QColor foreground{0xE8, 0xEA, 0xED};
  QColor labelColor{0x8E, 0x9B, 0xAA};
  bool showLabels = true;
  std::optional<OdDbObjectId> highlighted;
};

// Paints a scene as a CAD view: entities in their colours, those on locked layers faded, labels.
void paintScene(QPainter& painter, const DrawingScene& scene, const ViewTransform& view,
                const PaintStyle& style);

// The entity drawn under a device point, within tolerance device units; null when none.
OdDbObjectId pickAt(const DrawingScene& scene, const ViewTransform& view, const QPointF& device,
                    double tolerance = 6.0);

// A picture of the whole scene, as the view shows it after zooming to the extents. The view used
// is stored in usedView when asked.
QImage renderScene(const DrawingScene& scene, const QSize& size, const PaintStyle& style,
                   ViewTransform* usedView = nullptr);
