#include "CKwQtFontCombobox.h"

#include "CKwTTF.h"

namespace {

bool isShapeFontFile(const QString& name) {
  return name.endsWith(QLatin1String("shx"), Qt::CaseInsensitive);
}

}  // namespace

CKwQtFontCombobox::CKwQtFontCombobox(QWidget* parent) : QComboBox(parent) {}

CKwQtFontCombobox::~CKwQtFontCombobox() = default;

void CKwQtFontCombobox::loadFonts(bool withShapeFonts, bool shapeFontsOnly) {
  const QString previousFont = currentFontName();
  const CKwTTFDatabase* fonts = CKwTTFDatabase::instance();
  clear();
  if (!shapeFontsOnly) {
    for (const QString& face : fonts->faceNames())
      addFont(face, kTrueTypeFont);
  }
  if (withShapeFonts || shapeFontsOnly) {
    for (const QString& file : fonts->shapeFontNames()) {
      if (isShapeFontFile(file))
        addFont(file, kShapeFont);
    }
  }
  const int previousEntry = findData(previousFont, Qt::EditRole, Qt::MatchFixedString);
  if (!previousFont.isEmpty() && previousEntry >= 0)
    setCurrentIndex(previousEntry);
}

CKwString CKwQtFontCombobox::currentFontName() const {
  const int entry = currentIndex();
  if (entry < 0)
    return CKwString();
  return CKwString(itemData(entry, Qt::EditRole).toString());
}

void CKwQtFontCombobox::appendMappedFont(CKwString name, CKwString mappedTo, bool isTrueType) {
  if (name.isEmpty() || !addFont(name.qstring(), isTrueType ? kTrueTypeFont : kShapeFont))
    return;
  if (!mappedTo.isEmpty())
    setItemData(count() - 1, mappedTo.qstring(), kMappedFontRole);
}

bool CKwQtFontCombobox::addFont(const QString& name, FontKind kind) {
  if (findData(name, Qt::EditRole, Qt::MatchFixedString) >= 0)
    return false;
  addItem(name);
  setItemData(count() - 1, kind, kFontKindRole);
  return true;
}
