/*
 * Gives each model-space entity a label, its prefix plus a per-prefix counter, the first time a
 * refresh meets it. Two maps let labels resolve in both directions.
 */
#include "EntityLabels.h"

#include "DbBlockTable.h"
#include "DbDatabase.h"

void EntityLabels::refresh(OdDbDatabase& database) {
  OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().openObject(OdDb::kForRead);
  if (modelSpace.isNull())
    return;
  for (OdDbObjectIteratorPtr it = modelSpace->newIterator(true, false); !it->done(); it->step()) {
    const OdDbObjectId id = it->objectId();
    // Entities that already have a label keep it, so a refresh numbers only the newcomers.
    if (m_labels.count(id))
      continue;
    OdDbEntityPtr entity = it->entity(OdDb::kForRead, true);
    if (entity.isNull())
      continue;
    const QString prefix = prefixOf(entity->isA()->name());
    // Counters only grow and labels are never removed, so no label is ever reused; the line after
    // LINE1 is LINE2 even when LINE1 is erased.
    const QString label = prefix + QString::number(++m_lastNumber[prefix]);
    m_labels[id] = label;
    m_ids.insert(label, id);
  }
}

QString EntityLabels::labelOf(const OdDbObjectId& id) const {
  const auto found = m_labels.find(id);
  return found == m_labels.end() ? QString() : found->second;
}

OdDbObjectId EntityLabels::idOf(const QString& label) const {
  // The lookup upper-cases the label, which matches the keys because every prefix is upper case.
  return m_ids.value(label.toUpper());
}

QString EntityLabels::prefixOf(const char* className) {
  const QString name = QString::fromLatin1(className);
  // The exact curved-text class is tested before the general OdDbArc prefix, which it would
  // otherwise match.
  if (name == QLatin1String("OdDbArcAlignedText"))
    return QStringLiteral("CTEXT");
  if (name.startsWith(QLatin1String("OdDbArc")))
    return QStringLiteral("ARC");
  if (name == QLatin1String("OdDbLine"))
    return QStringLiteral("LINE");
  if (name == QLatin1String("RText"))
    return QStringLiteral("RTEXT");
  return QStringLiteral("ENTITY");
}
