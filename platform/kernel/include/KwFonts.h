#pragma once

#include "KwExport.h"

#include <QString>
#include <QStringList>

#include <vector>

// Stand-in controls of the fonts that CKwTTFDatabase reports. Until a list is set, the TrueType
// faces are the machine's (QFontDatabase) and the shape fonts a few common ones.
namespace KwHost {

struct TrueTypeFont {
  QString faceName;
  QString fileName;  // may be empty
};

KW_API void setTrueTypeFonts(const std::vector<TrueTypeFont>& fonts);
KW_API void installTrueTypeFont(const TrueTypeFont& font);  // replaces one of the same face
KW_API void uninstallTrueTypeFont(const QString& faceName);
KW_API void setShapeFonts(const QStringList& fileNames);
KW_API QStringList defaultShapeFonts();
// Back to the machine's TrueType faces and the default shape fonts.
KW_API void useMachineFonts();

}  // namespace KwHost
