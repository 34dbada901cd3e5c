#pragma once

#include "DbDatabase.h"
#include "DbEntity.h"

#include <QString>

#include <cmath>

namespace KurvelTest {

struct ArcShape {
  OdGePoint3d center;
  double radius = 10.0;
  double startAngle = 0.0;  // radians
  double endAngle = M_PI;
  OdDbObjectId layer;  // null: the database's current layer
};

// A curved text as it would stand in a drawing. Null ids take the database's defaults; a null arc
// gets a new arc of its own.
struct CurvedTextProperties {
  QString text = QStringLiteral("Curved");
  OdDbObjectId arc;
  OdDbObjectId style;  // null: the current text style
  OdDbObjectId layer;
  int alignment = 2;      // 1 fit, 2 left, 3 right, 4 center
  int textPosition = 1;   // 1 convex, 2 concave
  int textDirection = 1;  // 1 outward, 2 inward
  bool reversedCharOrder = false;
  bool underlined = false;
  QString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  QString fileName;
  double textSize = 2.5;
  double xScale = 1.0;
  double offsetFromArc = 0.0;
  double leftOffset = 0.0;
  double rightOffset = 0.0;
  double charSpacing = 1.0;
  int colorIndex = 256;  // by layer
  bool wizardFlag = false;
};

struct TextStyleProperties {
  QString name;
  QString fileName;  // "x.ttf" for TrueType, "x.shx" for a shape font
  QString typeface;  // the TrueType face; empty for a shape font
  bool bold = false;
  bool italic = false;
  bool shapeFile = false;  // a record that defines shapes, not a style of text
  bool erased = false;
};

// Builds drawings for tests: every entity goes to model space, every object is closed again.
class DrawingBuilder {
public:
  explicit DrawingBuilder(OdDbDatabase& database) : m_database(database) {}

  OdDbObjectId arc(const ArcShape& props = ArcShape());
  OdDbObjectId derivedArc(const ArcShape& props = ArcShape());  // of a class derived from the arc
  OdDbObjectId line(const OdGePoint3d& from = {}, const OdGePoint3d& to = {10.0, 0.0, 0.0},
                    const OdDbObjectId& layer = OdDbObjectId());
  OdDbObjectId curvedText(const CurvedTextProperties& props = CurvedTextProperties());

  OdDbObjectId layer(const QString& name, bool locked = false);
  OdDbObjectId textStyle(const TextStyleProperties& props);
  OdDbObjectId trueTypeStyle(const QString& name, const QString& typeface,
                             const QString& fileName = QString());
  OdDbObjectId shapeFontStyle(const QString& name, const QString& shxFile);
  OdDbObjectId shapeFileStyle(const QString& name, const QString& shxFile);
  // A style that comes from the external reference xref: named "xref|name".
  OdDbObjectId dependentStyle(const QString& xref, const QString& name, const QString& fileName);
  OdDbObjectId erasedStyle(const QString& name, const QString& fileName);
  OdDbObjectId standardStyle() const;

  // Whether a TrueType face counts as installed on the host.
  static void installFont(const QString& faceName, const QString& fileName = QString());
  static void uninstallFont(const QString& faceName);

  void erase(const OdDbObjectId& id);
  OdDbDatabase& database() const { return m_database; }

private:
  OdDbObjectId appendArc(OdDbEntity& arc, const ArcShape& props);

  OdDbDatabase& m_database;
};

OdString toOd(const QString& text);
QString toQt(const OdString& text);

}  // namespace KurvelTest
