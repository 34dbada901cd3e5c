#pragma once

#include "DbObjectId.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class EntityLabels;
class OdDbDatabase;

// What one entity looks like, in world coordinates (y up): centre lines to stroke and outlines to
// fill, its colour and where its label goes.
struct SceneItem {
  OdDbObjectId id;
  OdDbObjectId arcId;  // of a curved text: the arc it follows
  QString label;
  QColor color;
  bool onLockedLayer = false;
  QPainterPath strokes;  // arcs, lines, underlines
  QPainterPath fills;    // glyph outlines
  QPointF labelAnchor;
  QPointF labelDirection;  // unit vector, away from the entity
};

// The drawable state of model space, taken afresh after every change of the drawing.
struct DrawingScene {
  std::vector<SceneItem> items;  // in model-space order, erased entities left out

  // Builds the scene; entities whose colour follows their layer or block take foreground.
  static DrawingScene build(OdDbDatabase& database, const EntityLabels& labels,
                            const QColor& foreground);
  QRectF bounds() const;  // null when there is nothing to draw
  // Where editing the given entities shows: theirs, with the arcs of curved texts among them and
  // the curved texts on arcs among them, and room around them for the text to grow; null when
  // none of them is drawn.
  QRectF editedArea(const std::vector<OdDbObjectId>& edited) const;
  const SceneItem* find(const OdDbObjectId& id) const;

private:
  QRectF boundsOf(const std::function<bool(const SceneItem&)>& counts) const;
};

// The screen colour of a drawing colour index.
QColor colorOfIndex(int colorIndex, const QColor& foreground);
