#pragma once

#include "DbArcAlignedText.h"
#include "DbDatabase.h"
#include "DbFontDescription.h"
#include "DbSnapshot.h"

#include <QString>

#include <ostream>

namespace KurvelTest {

// A text's own font as it stores it. An empty one: the text is drawn with its style's font.
struct OwnFont {
  OdDbFontDescription description;
  QString fileName;

  friend bool operator==(const OwnFont& a, const OwnFont& b) {
    return a.description.parts() == b.description.parts() && a.fileName == b.fileName;
  }
};
std::ostream& operator<<(std::ostream& out, const OwnFont& font);

OwnFont ownFontOf(const OdDbArcAlignedText& text);
// A font as the user chooses it: the face is also the file name; no charset, no pitch.
OwnFont chosenFont(const QString& face, bool bold, bool italic);

// The drawing as it would be saved: a snapshot without erased objects and without their ids in
// the lists of other objects. A new entity that a command erased again leaves it unchanged.
OdDbSnapshot savedState(OdDbDatabase& database);

}  // namespace KurvelTest
