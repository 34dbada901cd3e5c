#pragma once

#include "DbObjectId.h"

#include <QHash>
#include <QString>

#include <map>

class OdDbDatabase;

// Short names for the entities of model space (ARC1, LINE1, CTEXT1, RTEXT1, ...), so that a
// script or the command line can name what it picks. The database knows handles only; the names
// live here. A new entity gets the next free name of its kind when the map is refreshed.
class EntityLabels {
public:
  // Names every model-space entity that has no name yet, erased ones included, in model-space
  // order, so the same drawing history always gives the same names.
  void refresh(OdDbDatabase& database);

  QString labelOf(const OdDbObjectId& id) const;  // empty when unnamed
  OdDbObjectId idOf(const QString& label) const;  // ignoring case; null when unknown

  // The prefix of an entity class: "ARC", "LINE", "CTEXT", "RTEXT", else "ENTITY".
  static QString prefixOf(const char* className);

private:
  std::map<OdDbObjectId, QString> m_labels;
  QHash<QString, OdDbObjectId> m_ids;  // upper-case label to id
  QHash<QString, int> m_lastNumber;    // per prefix
};
