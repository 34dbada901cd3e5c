/*
 * Lists font names, with each entry's kind stored under kFontKindRole. loadFonts rebuilds the list
 * from the font database: TrueType faces first, then shape-font files ending in "shx", each name
 * kept once regardless of case. It then reselects the previous font by case-insensitive name if
 * that name is still listed. appendMappedFont adds a single name, skipping duplicates, and stores
 * what it maps to under kMappedFontRole.
 */
#include "CKwQtFontCombobox.h"

#include "CKwTTF.h"

#include <QSet>

namespace {

bool isShapeFontFile(const QString& name) {
  return name.endsWith(QLatin1String("shx"), Qt::CaseInsensitive);
}

void appendEntry(QComboBox& box, const QString& name, CKwQtFontCombobox::FontKind kind) {
  box.addItem(name);
  box.setItemData(box.count() - 1, kind, CKwQtFontCombobox::kFontKindRole);
}

}  // namespace

CKwQtFontCombobox::CKwQtFontCombobox(QWidget* parent) : QComboBox(parent) {}

CKwQtFontCombobox::~CKwQtFontCombobox() = default;

void CKwQtFontCombobox::loadFonts(bool withShapeFonts, bool shapeFontsOnly) {
  // Read before clear() empties the box, or the selection could not be restored.
  const QString previousFont = currentFontName();
  const CKwTTFDatabase* fonts = CKwTTFDatabase::instance();
  clear();
  // Hundreds of fonts are usual: a set of the names listed so far keeps each name once, ignoring
  // case, without searching the box for every one.
  QSet<QString> listed;
  const auto addOnce = [&](const QString& name, FontKind kind) {
    const QString key = name.toCaseFolded();
    if (listed.contains(key))
      return;
    listed.insert(key);
    appendEntry(*this, name, kind);
  };
  if (!shapeFontsOnly) {
    for (const QString& face : fonts->faceNames())
      addOnce(face, kTrueTypeFont);
  }
  if (withShapeFonts || shapeFontsOnly) {
    for (const QString& file : fonts->shapeFontNames()) {
      if (isShapeFontFile(file))
        addOnce(file, kShapeFont);
    }
  }
  // MatchFixedString compares without regard to case, so "Arial" reselects "ARIAL".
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
  // count() - 1 is the row just added, since addFont only ever appends.
  if (!mappedTo.isEmpty())
    setItemData(count() - 1, mappedTo.qstring(), kMappedFontRole);
}

bool CKwQtFontCombobox::addFont(const QString& name, FontKind kind) {
  // A duplicate, in any case, returns false, so appendMappedFont records no mapping for it.
  if (findData(name, Qt::EditRole, Qt::MatchFixedString) >= 0)
    return false;
  appendEntry(*this, name, kind);
  return true;
}
