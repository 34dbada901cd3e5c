#pragma once

#include "DrawingPainter.h"
#include "DrawingScene.h"

#include <QWidget>

class HostSession;

// The drawing as a CAD view: dark model space, wheel zooms about the cursor, the middle button
// pans and its double click zooms to the drawing's extents. While a pick is asked for, the entity
// under the cursor lights up and a left click picks it.
class DrawingView : public QWidget {
  Q_OBJECT
public:
  explicit DrawingView(HostSession& session, QWidget* parent = nullptr);

  // Takes the drawing afresh; the view keeps its zoom.
  void refresh();
  void zoomExtents();
  void setPicking(bool picking);
  bool isPicking() const { return m_picking; }
  const DrawingScene& scene() const { return m_scene; }
  QPointF toDevice(const QPointF& world) const { return m_view.toDevice(world); }
  // Where the view shows a part of the world, in global coordinates; null when it is not shown.
  QRect onScreen(const QRectF& world) const;

signals:
  void entityClicked(const OdDbObjectId& id);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  HostSession& m_session;
  DrawingScene m_scene;
  ViewTransform m_view;
  PaintStyle m_style;
  bool m_fitted = false;
  bool m_picking = false;
  bool m_panning = false;
  QPointF m_lastPan;
};
