#pragma once

#include "OdString.h"

class OdDbTextStyleTableRecord;

// The description of a TrueType font: typeface, style flags and the font file.
class OD_API OdTtfDescriptor {
public:
  OdTtfDescriptor() = default;
  OdTtfDescriptor(const OdString& typeface, bool bold, bool italic, int charset,
                  int pitchAndFamily, const OdString& fileName = OdString());

  const OdString& typeface() const { return m_typeface; }
  const OdString& fileName() const { return m_fileName; }
  bool isBold() const { return m_bold; }
  bool isItalic() const { return m_italic; }
  int charset() const { return m_charset; }
  int pitchAndFamily() const { return m_pitchAndFamily; }
  void setFileName(const OdString& fileName) { m_fileName = fileName; }

  friend OD_API bool operator==(const OdTtfDescriptor& a, const OdTtfDescriptor& b);

private:
  OdString m_typeface;
  OdString m_fileName;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitchAndFamily = 0;
};

// A text style as the display sees it: a loaded font, either a shape (SHX) font or a TrueType one.
class OD_API OdGiTextStyle {
public:
  bool isShxFont() const { return m_shxFont; }
  void setShxFont(bool shxFont) { m_shxFont = shxFont; }
  const OdTtfDescriptor& ttfDescriptor() const { return m_descriptor; }
  void setTtfDescriptor(const OdTtfDescriptor& descriptor) { m_descriptor = descriptor; }
  // The name the loaded font reports: its file name, e.g. "txt.shx"; empty when none is loaded.
  const OdString& fontFileName() const { return m_fontFileName; }
  void setFontFileName(const OdString& fileName) { m_fontFileName = fileName; }

private:
  bool m_shxFont = false;
  OdTtfDescriptor m_descriptor;
  OdString m_fontFileName;
};

// Derives the display style of a text style record (open for read): a shape font when the record
// is a shape file or its file name ends in ".shx" (any case); the descriptor from its font.
OD_API void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style);
