#pragma once

#include "CKwString.h"
#include "GiTextStyle.h"
#include "KwExport.h"

#include <QStringList>

// An installed TrueType font. The face name comes first.
struct CKwTTFRecord {
  CKwString m_faceName;
  CKwString m_fileName;  // empty when the host does not know the font file
};

// The TrueType fonts installed on the machine, and the shape fonts the host can load.
class KW_API CKwTTFDatabase {
public:
  static CKwTTFDatabase* instance();

  // The installed font that the descriptor names (by typeface, else by file name, ignoring case),
  // or null. Without exactMatch a descriptor that names no installed font gets the first one
  // as a substitute. The record stays valid until the font list changes.
  const CKwTTFRecord* findByDescriptor(const OdTtfDescriptor& descriptor, bool exactMatch) const;
  QStringList faceNames() const;       // installed TrueType faces, sorted
  QStringList shapeFontNames() const;  // shape font files, names ending in "shx", sorted

private:
  CKwTTFDatabase() = default;
};

class KW_API CKwTTF {
public:
  // Whether the display style uses a TrueType font rather than a shape font.
  static bool isTtfStyle(const OdGiTextStyle& style);
};
