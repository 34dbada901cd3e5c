#pragma once

#include <QJsonObject>
#include <QString>

class EntityLabels;
class OdDbDatabase;
class ViewTransform;

// The drawing as JSON: every model-space entity (erased ones too) with its label, class, layer,
// erased flag and every stored property; every layer and text style; the system variables.
// Ids are written as "#handle"; "refs" gives the label or name that an id property points to.
QJsonObject dumpDrawing(OdDbDatabase& database, const EntityLabels& labels);

// How world points map onto a picture of the drawing, for readers of the picture.
QJsonObject dumpView(const ViewTransform& view, int width, int height, const QString& file);
