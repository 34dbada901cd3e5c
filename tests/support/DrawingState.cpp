/*
 * Reads a curved text's own font so it can be compared with a chosen one, and prints fonts for
 * failure messages. It also turns a database snapshot into its saved form. Erased objects are
 * dropped and their handles written as "#hex" strings. Those ids are then removed from every
 * property value that is a bracketed id list.
 */
#include "DrawingState.h"

#include "DrawingBuilder.h"

#include <cstdio>
#include <regex>
#include <set>

namespace KurvelTest {
namespace {

// Drops the erased ids from a value written as an id list, "[#a, #b]".
std::string withoutErased(const std::string& value, const std::set<std::string>& erased) {
  // Any value not wrapped in brackets is returned as it is. With #2b erased, "[#1a, #2b]" becomes
  // "[#1a]"; an empty list stays "[]".
  if (value.size() < 2 || value.front() != '[' || value.back() != ']')
    return value;
  std::string kept;
  static const std::regex id("#[0-9a-fA-F]+");
  for (auto it = std::sregex_iterator(value.begin(), value.end(), id); it != std::sregex_iterator();
       ++it) {
    if (erased.count(it->str()))
      continue;
    kept += (kept.empty() ? "" : ", ") + it->str();
  }
  return "[" + kept + "]";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const OwnFont& font) {
  const OdDbFontDescription& d = font.description;
  return out << "{\"" << toQt(d.typeface).toStdString() << "\", bold "
             << d.bold << ", italic " << d.italic << ", charset " << d.charset << ", pitch "
             << d.pitchAndFamily << ", file \"" << font.fileName.toStdString() << "\"}";
}

OwnFont ownFontOf(const OdDbArcAlignedText& text) {
  OwnFont font{{}, toQt(text.fileName())};
  OdDbFontDescription& d = font.description;
  text.font(d.typeface, d.bold, d.italic, d.charset, d.pitchAndFamily);
  return font;
}

OwnFont chosenFont(const QString& face, bool bold, bool italic) {
  return {{toOd(face), bold, italic, 0, 0}, face};
}

OdDbSnapshot savedState(OdDbDatabase& database) {
  OdDbSnapshot snapshot = database.snapshot();
  std::set<std::string> erasedIds;
  for (auto it = snapshot.objects.begin(); it != snapshot.objects.end();) {
    if (it->second.erased) {
      char id[32];
      // Lower-case hex without padding, as the id regex matches, so handle 26 becomes "#1a".
      std::snprintf(id, sizeof id, "#%llx", static_cast<unsigned long long>(it->first));
      erasedIds.insert(id);
      it = snapshot.objects.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [handle, object] : snapshot.objects)
    for (auto& [name, value] : object.properties)
      value = withoutErased(value, erasedIds);
  return snapshot;
}

}  // namespace KurvelTest
