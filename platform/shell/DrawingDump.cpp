/*
 * Turns the database's snapshot into a JSON description of the drawing. Dumper takes the snapshot
 * once at construction and reads every property from it. The walk over layers, text styles and
 * model space, and the names behind references, come from the live database and the label map. An
 * object absent from the snapshot yields an empty object, and jsonOf converts each stored text
 * value. dumpView separately writes the view's scale and offset, so world points can be found in a
 * rendered picture.
 */
#include "DrawingDump.h"

#include "DrawingPainter.h"
#include "EntityLabels.h"

#include "CKwString.h"
#include "DbBlockTable.h"
#include "DbDatabase.h"
#include "DbSymbolTable.h"

#include <QJsonArray>
#include <QLocale>

namespace {

QString handleText(OdDbHandle handle) {
  // Handles are written as "#" plus lowercase hex, so 42 becomes "#2a"; objectOf parses values of
  // this form back into handles.
  return QStringLiteral("#%1").arg(handle, 0, 16);
}

// A snapshot value as JSON: quoted strings, true and false, numbers; ids and id lists stay text.
QJsonValue jsonOf(const std::string& value) {
  const QString text = QString::fromStdString(value);
  // Quoted values lose their quotes, and each backslash keeps only the character after it, so
  // "a\"b" becomes a"b; a lone backslash at the very end is kept.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
    QString inner;
    const QString quoted = text.mid(1, text.size() - 2);
    for (int i = 0; i < quoted.size(); ++i) {
      if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size())
        ++i;
      inner += quoted[i];
    }
    return inner;
  }
  // Only the exact words true and false become booleans.
  if (text == QLatin1String("true") || text == QLatin1String("false"))
    return text == QLatin1String("true");
  bool isNumber = false;
  // Numbers are read with the C locale, so "1.5" parses whatever the system locale is; anything
  // else, such as "#1f" or a list of ids, stays text.
  const double number = QLocale::c().toDouble(text, &isNumber);
  if (isNumber)
    return number;
  return text;
}

class Dumper {
public:
  Dumper(OdDbDatabase& database, const EntityLabels& labels)
      : m_database(database), m_labels(labels), m_snapshot(database.snapshot()) {}

  QJsonObject dump() {
    // QJsonObject keeps its keys sorted, so the output order is not the order in which they are
    // set here.
    QJsonObject drawing;
    drawing[QStringLiteral("sysvars")] = sysVars();
    drawing[QStringLiteral("layers")] = records(m_database.getLayerTableId());
    drawing[QStringLiteral("textStyles")] = records(m_database.getTextStyleTableId());
    drawing[QStringLiteral("entities")] = entities();
    return drawing;
  }

private:
  QJsonObject sysVars() const {
    QJsonObject values;
    for (const auto& [name, value] : m_snapshot.sysVars)
      values[QString::fromStdString(name)] = jsonOf(value);
    return values;
  }

  // The name a reference stands for: an entity's label or a table record's name.
  QString nameOf(OdDbHandle handle) const {
    // An entity's label takes precedence. Otherwise only symbol table records give a name, and any
    // other object gives an empty string, which keeps it out of refs.
    const OdDbObjectId id = m_database.getOdDbObjectId(handle);
    const QString label = m_labels.labelOf(id);
    if (!label.isEmpty())
      return label;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object.get());
    return record.isNull() ? QString() : CKwString(record->getName()).qstring();
  }

  QJsonObject objectOf(OdDbHandle handle) const {
    QJsonObject json;
    const auto found = m_snapshot.objects.find(handle);
    if (found == m_snapshot.objects.end())
      return json;
    const OdDbObjectSnapshot& object = found->second;
    QJsonObject properties;
    QJsonObject refs;
    for (const auto& [name, value] : object.properties) {
      const QString key = QString::fromStdString(name);
      properties[key] = jsonOf(value);
      // Any value that starts with "#" and has more characters after it is taken as a reference;
      // its hex handle is resolved, and refs gets an entry only when that gives a label or a name.
      if (value.size() > 1 && value[0] == '#') {
        const QString target = nameOf(std::stoull(value.substr(1), nullptr, 16));
        if (!target.isEmpty())
          refs[key] = target;
      }
    }
    json[QStringLiteral("handle")] = handleText(handle);
    json[QStringLiteral("type")] = QString::fromStdString(object.className);
    json[QStringLiteral("erased")] = object.erased;
    json[QStringLiteral("properties")] = properties;
    json[QStringLiteral("refs")] = refs;
    return json;
  }

  QJsonArray records(const OdDbObjectId& tableId) const {
    QJsonArray list;
    OdDbSymbolTablePtr table = tableId.openObject(OdDb::kForRead);
    // The false second argument keeps erased records in the walk, so the erased flag written for
    // each one can be true.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step()) {
      QJsonObject record = objectOf(it->getRecordId().handle());
      // Copies the name up from the record's "name" property, so a reader need not dig into
      // properties.
      record[QStringLiteral("name")] =
          record[QStringLiteral("properties")].toObject()[QStringLiteral("name")];
      list.append(record);
    }
    return list;
  }

  QJsonArray entities() const {
    QJsonArray list;
    OdDbBlockTableRecordPtr modelSpace = m_database.getModelSpaceId().openObject(OdDb::kForRead);
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(true, false); !it->done(); it->step()) {
      QJsonObject entity = objectOf(it->objectId().handle());
      // The label is written even when it is empty; layer is the resolved layer name taken from
      // refs, not the raw id.
      entity[QStringLiteral("label")] = m_labels.labelOf(it->objectId());
      entity[QStringLiteral("layer")] =
          entity[QStringLiteral("refs")].toObject()[QStringLiteral("layer")];
      list.append(entity);
    }
    return list;
  }

  OdDbDatabase& m_database;
  const EntityLabels& m_labels;
  OdDbSnapshot m_snapshot;
};

}  // namespace

QJsonObject dumpDrawing(OdDbDatabase& database, const EntityLabels& labels) {
  return Dumper(database, labels).dump();
}

QJsonObject dumpView(const ViewTransform& view, int width, int height, const QString& file) {
  // The view has no rotation or shear, so four numbers describe it fully. For example, with m11 2,
  // m22 -2, dx 100 and dy 80, the world point (10, 5) lands on pixel (120, 70).
  const QTransform& t = view.transform();
  QJsonObject json;
  json[QStringLiteral("file")] = file;
  json[QStringLiteral("width")] = width;
  json[QStringLiteral("height")] = height;
  // pixel = (m11 * x + dx, m22 * y + dy)
  json[QStringLiteral("worldToPixel")] = QJsonObject{{QStringLiteral("m11"), t.m11()},
                                                     {QStringLiteral("m22"), t.m22()},
                                                     {QStringLiteral("dx"), t.dx()},
                                                     {QStringLiteral("dy"), t.dy()}};
  return json;
}
