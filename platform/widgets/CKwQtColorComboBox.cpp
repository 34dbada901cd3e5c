/*
 * A combo box of colour indexes: each entry holds a swatch icon, a name and the index under
 * Qt::UserRole, and getColor and setColor read and write through that data. The constructor lists
 * ByLayer and ByBlock, then either the seven standard colours or all 255 index colours. setColor
 * inserts an entry for an index that is not listed, placed by addColorIndex's ordering, and
 * selects it with the box's signals blocked, so a change made from code emits nothing.
 */
#include "CKwQtColorComboBox.h"

#include "CmColor.h"
#include "DbObjectId.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

constexpr int kColorIndexRole = Qt::UserRole;
constexpr int kFirstIndexColor = 1;
constexpr int kLastStandardColor = 7;
constexpr int kLastIndexColor = 255;

bool isIndexColor(int colorIndex) {
  return colorIndex >= kFirstIndexColor && colorIndex <= kLastIndexColor;
}

// The colour that an index stands for on screen: the seven standard colours, two greys, 24 hues
// in five shades, each full and pale, and six greys up to white.
QColor screenColor(int colorIndex) {
  static const QRgb kLowColors[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF,
                                    0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static const int kShadeValues[] = {255, 165, 127, 76, 38};
  static const int kGreyLevels[] = {51, 80, 105, 130, 190, 255};
  // Indexes 1 to 9 are read straight from the table.
  if (colorIndex >= 1 && colorIndex <= 9)
    return QColor(kLowColors[colorIndex - 1]);
  // Index 21 gives hue (2 - 1) * 15 = 15 and odd digit 1, so saturation 127 and value
  // kShadeValues[0] = 255. Index 24 gives the same hue with saturation 255 and value
  // kShadeValues[2] = 127.
  if (colorIndex >= 10 && colorIndex <= 249) {
    const int hue = (colorIndex / 10 - 1) * 15;
    const int digit = colorIndex % 10;
    const int saturation = digit % 2 == 0 ? 255 : 127;
    return QColor::fromHsv(hue, saturation, kShadeValues[digit / 2]);
  }
  // Index 250 gives grey level 51, and 255 gives 255.
  if (colorIndex >= 250 && colorIndex <= kLastIndexColor) {
    const int level = kGreyLevels[colorIndex - 250];
    return QColor(level, level, level);
  }
  return QColor(Qt::white);  // ByBlock, ByLayer: the colour is not the entity's own
}

QString colorName(int colorIndex) {
  static const char* const kStandardNames[] = {"Red",  "Yellow",  "Green", "Cyan",
                                               "Blue", "Magenta", "White"};
  if (colorIndex == OdCmColor::kByLayer)
    return QStringLiteral("ByLayer");
  if (colorIndex == OdCmColor::kByBlock)
    return QStringLiteral("ByBlock");
  // Past the seven named colours, every other value reads "Color N".
  if (colorIndex >= kFirstIndexColor && colorIndex <= kLastStandardColor)
    return QString::fromLatin1(kStandardNames[colorIndex - 1]);
  return QStringLiteral("Color %1").arg(colorIndex);
}

QIcon swatch(int colorIndex) {
  QPixmap picture(16, 12);
  picture.fill(screenColor(colorIndex));
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  // The rectangle is shrunk by one pixel because a one-pixel pen would otherwise draw the right
  // and bottom edges outside the pixmap.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  return QIcon(picture);
}

}  // namespace

CKwQtColorComboBox::CKwQtColorComboBox(QWidget* parent, CKwDatabase*, bool fullPalette)
    : QComboBox(parent) {
  const int lastListed = fullPalette ? kLastIndexColor : kLastStandardColor;
  addColorIndex(OdCmColor::kByLayer);
  addColorIndex(OdCmColor::kByBlock);
  for (int colorIndex = kFirstIndexColor; colorIndex <= lastListed; ++colorIndex)
    addColorIndex(colorIndex);
}

CKwQtColorComboBox::~CKwQtColorComboBox() = default;

void CKwQtColorComboBox::setColor(OdCmColor color, OdDbObjectId) {
  const QSignalBlocker quiet(this);
  int entry = indexOfColor(color.colorIndex());
  // An unlisted index, such as 42 in a box with only the standard colours, is inserted in order
  // rather than dropped.
  if (entry < 0)
    entry = addColorIndex(color.colorIndex());
  setCurrentIndex(entry);
}

OdCmColor CKwQtColorComboBox::getColor() const {
  // With nothing selected, a default OdCmColor comes back.
  if (currentIndex() < 0)
    return OdCmColor();
  return OdCmColor(static_cast<OdUInt16>(currentData(kColorIndexRole).toInt()));
}

// ByLayer and ByBlock lead; index colours follow in ascending order; anything else comes last.
int CKwQtColorComboBox::addColorIndex(int colorIndex) {
  // An index colour goes before the first entry whose index is larger, ByLayer excepted, so with
  // entries …, 7, 42 an added 9 lands before 42. Other values are appended. The returned row is
  // what setColor selects.
  int entry = count();
  if (isIndexColor(colorIndex)) {
    for (int other = 0; other < count(); ++other) {
      const int otherIndex = itemData(other, kColorIndexRole).toInt();
      if (otherIndex > colorIndex && otherIndex != OdCmColor::kByLayer) {
        entry = other;
        break;
      }
    }
  }
  insertItem(entry, swatch(colorIndex), colorName(colorIndex), colorIndex);
  return entry;
}

int CKwQtColorComboBox::indexOfColor(int colorIndex) const {
  // Exact match on the stored int; -1 when absent, which setColor relies on.
  return findData(colorIndex, kColorIndexRole);
}
