/*
 * Keeps a snapshot of the session's drawing as a scene, plus a view transform, and turns Qt input
 * into changes of that transform or into picks. refresh() rebuilds the scene and leaves the
 * transform alone, while zoomExtents() replaces the transform with one fitted to the scene's
 * bounds. Painting and hit-testing both use the same scene and transform, so what lights up under
 * the cursor is what a left click emits.
 */
#include "DrawingView.h"

#include "HostSession.h"

#include "KwDocument.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

DrawingView::DrawingView(HostSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
  setObjectName(QStringLiteral("drawingView"));
  setMouseTracking(true);
  setMinimumSize(320, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The scene is built here so that the first resize, which fits the view, has bounds to fit.
  refresh();
}

void DrawingView::refresh() {
  m_scene = DrawingScene::build(m_session.database(), m_session.labels(), m_style.foreground);
  update();
}

void DrawingView::zoomExtents() {
  m_view = ViewTransform::fit(m_scene.bounds(), size());
  m_fitted = true;
  update();
}

QRect DrawingView::onScreen(const QRectF& world) const {
  // The rectangle is clipped to the widget before it is moved to global coordinates, so a part
  // lying wholly off the view gives a null rect.
  const QRect shown = m_view.transform().mapRect(world).toAlignedRect().intersected(rect());
  return shown.isEmpty() ? QRect() : shown.translated(mapToGlobal(QPoint(0, 0)));
}

void DrawingView::setPicking(bool picking) {
  m_picking = picking;
  m_style.highlighted.reset();
  setCursor(picking ? Qt::CrossCursor : Qt::ArrowCursor);
  update();
}

void DrawingView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_style.background);
  paintScene(painter, m_scene, m_view, m_style);
}

void DrawingView::resizeEvent(QResizeEvent* event) {
  // Until the first fit, each resize fits afresh. After that, half the size change is panned to
  // keep the drawing centred; widening by 200 pixels shifts it 100.
  if (!m_fitted)
    zoomExtents();
  else
    m_view.panBy(QPointF(event->size().width() - event->oldSize().width(),
                         event->size().height() - event->oldSize().height())
                 / 2.0);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
  // A standard wheel notch is 120 units, so one notch zooms by 1.2 and one notch back by 1/1.2.
  // High-resolution wheels give fractional steps.
  const double steps = event->angleDelta().y() / 120.0;
  m_view.zoomAt(event->position(), std::pow(1.2, steps));
  update();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    m_panning = true;
    m_lastPan = event->localPos();
  } else if (event->button() == Qt::LeftButton && m_picking) {
    emit entityClicked(pickAt(m_scene, m_view, event->localPos()));
  }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  if (m_panning) {
    m_view.panBy(event->localPos() - m_lastPan);
    m_lastPan = event->localPos();
    update();
  } else if (m_picking) {
    const OdDbObjectId under = pickAt(m_scene, m_view, event->localPos());
    // The view repaints only when the lit entity changes, so moving within one entity or over
    // empty space costs nothing.
    std::optional<OdDbObjectId> lit;
    if (!under.isNull())
      lit = under;
    if (lit != m_style.highlighted) {
      m_style.highlighted = lit;
      update();
    }
  }
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton)
    m_panning = false;
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton)
    zoomExtents();
}
