#pragma once

#include "CKwString.h"
#include "KwExport.h"

#include <QComboBox>

// The host's font list: TrueType face names and shape-font file names. Each entry's edit-role
// data is its font name, so findData(name, Qt::EditRole, Qt::MatchFixedString) finds a font
// whatever the letter case.
class KW_API CKwQtFontCombobox : public QComboBox {
  Q_OBJECT
public:
  enum FontKind { kTrueTypeFont, kShapeFont };
  // The role under which an entry keeps its FontKind, and the one for the font it stands for.
  static constexpr int kFontKindRole = Qt::UserRole + 1;
  static constexpr int kMappedFontRole = Qt::UserRole + 2;

  explicit CKwQtFontCombobox(QWidget* parent = nullptr);
  ~CKwQtFontCombobox() override;

  // Fills the box anew from the installed fonts: the TrueType faces unless shapeFontsOnly, and
  // the shape fonts when withShapeFonts. The current font stays current when it is still listed.
  void loadFonts(bool withShapeFonts, bool shapeFontsOnly);
  // The current entry's font name; empty with no current entry.
  CKwString currentFontName() const;
  // Adds an entry for a font name that the lists lack (a font that a drawing names), standing for
  // mappedTo when that is not empty. A name already listed is not added twice.
  void appendMappedFont(CKwString name, CKwString mappedTo, bool isTrueType);

private:
  // Adds an entry unless the name is listed already, ignoring case; true when it added one.
  bool addFont(const QString& name, FontKind kind);
};
