#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

class OdDbArcAlignedText;

// A font as the drawing view uses it: glyph outlines in font units, measured against the height
// of a capital, which is what a drawing's text height means.
class TextFont {
public:
  explicit TextFont(const QFont& font);

  // The family, bold and italic that the font was asked for.
  const QFont& font() const { return m_font; }
  double capHeight() const { return m_capHeight; }  // in font units
  // The advance of a character for a text height of 1.
  double advanceForHeight(QChar character) const;
  double advance(QChar character) const;  // in font units
  // The outline of a character with its baseline on y = 0 (y down) and its advance from x = 0.
  QPainterPath outline(QChar character) const;

private:
  QFont m_font;
  QFontMetricsF m_metrics;
  double m_capHeight;
};

namespace TextFonts {

// The font a curved text shows: its own TrueType face when it has one, else its style's font.
// Shape fonts have no outlines here; a monospaced face stands in for them.
TextFont curvedTextFont(const OdDbArcAlignedText& text);
TextFont reactiveTextFont();

}  // namespace TextFonts
