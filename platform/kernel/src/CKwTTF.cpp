/*
 * Holds the font lists offered to text: TrueType faces, taken from the machine's font database
 * unless the host sets or edits them, and shape font names, which default to four SHX file names.
 * Both lists live in one process-wide FontLists, where an unset optional means the default source.
 * CKwTTFDatabase reads them to find a face for a descriptor and to list sorted names, while the
 * KwHost functions replace, add to, remove from or reset them. CKwTTF decides whether a text style
 * uses a TrueType font.
 */
#include "CKwTTF.h"

#include "KwFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <optional>

namespace {

struct FontLists {
  std::optional<std::vector<CKwTTFRecord>> trueType;  // unset: the machine's
  std::optional<QStringList> shapeFonts;               // unset: the defaults
};

FontLists& lists() {
  static FontLists s_lists;
  return s_lists;
}

bool haveGuiApplication() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

std::vector<CKwTTFRecord> machineFonts() {
  std::vector<CKwTTFRecord> fonts;
  if (!haveGuiApplication())
    return fonts;
  for (const QString& family : QFontDatabase().families())
    fonts.push_back({CKwString(family), CKwString()});
  return fonts;
}

// The machine's fonts are known only once there is a GUI application; until then none are.
const std::vector<CKwTTFRecord>& trueTypeFonts() {
  std::optional<std::vector<CKwTTFRecord>>& fonts = lists().trueType;
  // Reading fills the list lazily and only once a GUI application exists, so a read made before
  // that does not fix an empty list for good.
  if (!fonts && haveGuiApplication())
    fonts = machineFonts();
  static const std::vector<CKwTTFRecord> s_none;
  return fonts ? *fonts : s_none;
}

std::vector<CKwTTFRecord>& editableTrueTypeFonts() {
  std::optional<std::vector<CKwTTFRecord>>& fonts = lists().trueType;
  // Unlike the read path, this sets the list even without a GUI application, then to an empty one,
  // so from then on it holds only what the host installs until useMachineFonts resets it.
  if (!fonts)
    fonts = machineFonts();
  return *fonts;
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool namesFile(const CKwTTFRecord& record, const QString& fileName) {
  const QString recorded = record.m_fileName.qstring();
  // Only the final path components are compared, ignoring case: "C:/Fonts/Arial.TTF" names
  // "arial.ttf", and a record with no file name never matches.
  return !recorded.isEmpty() &&
         sameName(QFileInfo(recorded).fileName(), QFileInfo(fileName).fileName());
}

QStringList sorted(QStringList names) {
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

}  // namespace

CKwTTFDatabase* CKwTTFDatabase::instance() {
  static CKwTTFDatabase s_database;
  return &s_database;
}

const CKwTTFRecord* CKwTTFDatabase::findByDescriptor(const OdTtfDescriptor& descriptor,
                                                     bool exactMatch) const {
  const std::vector<CKwTTFRecord>& fonts = trueTypeFonts();
  const QString typeface = CKwString(descriptor.typeface()).qstring();
  const QString fileName = CKwString(descriptor.fileName()).qstring();
  const auto match = std::find_if(fonts.begin(), fonts.end(), [&](const CKwTTFRecord& record) {
    // A typeface in the descriptor decides alone; the file name is used only when the typeface is
    // empty, and with both empty nothing matches.
    return typeface.isEmpty() ? !fileName.isEmpty() && namesFile(record, fileName)
                              : sameName(record.m_faceName.qstring(), typeface);
  });
  if (match != fonts.end())
    return &*match;
  // With no match the first font stands in unless an exact match was asked for; with no fonts at
  // all the result is null.
  return exactMatch || fonts.empty() ? nullptr : &fonts.front();
}

QStringList CKwTTFDatabase::faceNames() const {
  QStringList names;
  for (const CKwTTFRecord& record : trueTypeFonts())
    names << record.m_faceName.qstring();
  return sorted(names);
}

QStringList CKwTTFDatabase::shapeFontNames() const {
  return sorted(lists().shapeFonts.value_or(KwHost::defaultShapeFonts()));
}

bool CKwTTF::isTtfStyle(const OdGiTextStyle& style) {
  if (style.isShxFont())
    return false;
  if (!style.ttfDescriptor().typeface().isEmpty())
    return true;
  // With no typeface the extension decides, ignoring case, so "fonts/Arial.TTF" counts as TrueType
  // and "txt.shx" does not.
  const QString suffix = QFileInfo(CKwString(style.ttfDescriptor().fileName()).qstring())
                             .suffix()
                             .toLower();
  return suffix == QLatin1String("ttf") || suffix == QLatin1String("ttc") ||
         suffix == QLatin1String("otf");
}

namespace KwHost {

void setTrueTypeFonts(const std::vector<TrueTypeFont>& fonts) {
  std::vector<CKwTTFRecord> records;
  for (const TrueTypeFont& font : fonts)
    records.push_back({CKwString(font.faceName), CKwString(font.fileName)});
  lists().trueType = std::move(records);
}

void installTrueTypeFont(const TrueTypeFont& font) {
  // Removing first keeps face names unique regardless of case; the new record goes to the end of
  // the list.
  uninstallTrueTypeFont(font.faceName);
  editableTrueTypeFonts().push_back({CKwString(font.faceName), CKwString(font.fileName)});
}

void uninstallTrueTypeFont(const QString& faceName) {
  std::vector<CKwTTFRecord>& fonts = editableTrueTypeFonts();
  fonts.erase(std::remove_if(fonts.begin(), fonts.end(),
                             [&](const CKwTTFRecord& record) {
                               return sameName(record.m_faceName.qstring(), faceName);
                             }),
              fonts.end());
}

void setShapeFonts(const QStringList& fileNames) { lists().shapeFonts = fileNames; }

QStringList defaultShapeFonts() {
  return {QStringLiteral("isocp.shx"), QStringLiteral("romans.shx"),
          QStringLiteral("simplex.shx"), QStringLiteral("txt.shx")};
}

void useMachineFonts() {
  lists().trueType.reset();
  lists().shapeFonts.reset();
}

}  // namespace KwHost
