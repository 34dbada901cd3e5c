#pragma once

#include "DbFiler.h"

#include <tuple>

// A TrueType font as a text or a text style stores it: the face, its style flags and the
// character set and pitch-and-family codes, kept as given.
struct OdDbFontDescription {
  OdString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;

  // The parts in the order of the font() getters that hand them out.
  std::tuple<const OdString&, const bool&, const bool&, const int&, const int&> parts() const {
    return std::tie(typeface, bold, italic, charset, pitchAndFamily);
  }

  void fileFields(OdDbFiler& filer) {
    filer.field("typeface", typeface);
    filer.field("bold", bold);
    filer.field("italic", italic);
    filer.field("charset", charset);
    filer.field("pitchAndFamily", pitchAndFamily);
  }
};
