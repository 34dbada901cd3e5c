/*
 * Converts a text style record into a render-side text style. The record must be open for read,
 * since font and fileName assert it. All values are read before the style is reset, so a failed
 * read leaves the style untouched. The reset clears anything from an earlier use before the SHX
 * flag, the TrueType descriptor and the font file name are set.
 */
#include "GiTextStyle.h"

#include "DbTextStyleTable.h"


OdTtfDescriptor::OdTtfDescriptor(const OdString& typeface, bool bold, bool italic, int charset,
                                 int pitchAndFamily, const OdString& fileName)
    : m_typeface(typeface), m_fileName(fileName), m_bold(bold), m_italic(italic),
      m_charset(charset), m_pitchAndFamily(pitchAndFamily) {}

// All six fields are compared, the file name included.
bool operator==(const OdTtfDescriptor& a, const OdTtfDescriptor& b) {
  return a.m_typeface == b.m_typeface && a.m_fileName == b.m_fileName && a.m_bold == b.m_bold
         && a.m_italic == b.m_italic && a.m_charset == b.m_charset
         && a.m_pitchAndFamily == b.m_pitchAndFamily;
}

namespace {
// Compares the last four characters ignoring case: "TXT.SHX" matches, while "a.shx2" and a
// three-character name do not.
bool endsWithShx(const OdString& fileName) {
  const std::wstring& name = fileName.str();
  return name.size() >= 4 && OdString(name.substr(name.size() - 4)).iCompare(L".shx") == 0;
}
}  // namespace

void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style) {
  if (!record)
    throw OdError(eInvalidInput, "No text style record");
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  record->font(typeface, bold, italic, charset, pitchAndFamily);
  const OdString fileName = record->fileName();
  style = OdGiTextStyle();
  // A style counts as SHX when the record says so or its file ends in .shx; for example, "txt.shx"
  // with isShapeFile false still sets it.
  style.setShxFont(record->isShapeFile() || endsWithShx(fileName));
  style.setTtfDescriptor(OdTtfDescriptor(typeface, bold, italic, charset, pitchAndFamily, fileName));
  style.setFontFileName(fileName);
}
