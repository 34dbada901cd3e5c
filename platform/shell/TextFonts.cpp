/*
 * Builds the QFonts that curved and reactive text are drawn with, and wraps each in a TextFont
 * that measures advances and outlines against the cap height. curvedTextFont uses the text's own
 * typeface, bold and italic when it names one. Otherwise styleFont opens the text style, converts
 * it to a display style and finds a TrueType face, either from the descriptor's typeface or by a
 * font database lookup. When there is no style record, the style uses a shape font, or no face is
 * found, it falls back to a fixed monospaced DejaVu Sans Mono. Every font comes from makeFont, at
 * one pixel size.
 */
#include "TextFonts.h"

#include "CKwString.h"
#include "CKwTTF.h"
#include "DbArcAlignedText.h"
#include "DbTextStyleTable.h"
#include "GiTextStyle.h"

namespace {

constexpr int kFontUnits = 200;  // pixel size of the fonts that outlines are taken from

// Hinting is off and outlines are forced so that glyph shapes follow the font's design and not the
// screen grid. Kerning is off so that text laid out one character at a time, as advance() and
// outline() take it, keeps its widths.
QFont makeFont(const QString& family, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(kFontUnits);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferAntialias));
  font.setKerning(false);
  return font;
}

QFont shapeFontStandIn() {
  return makeFont(QStringLiteral("DejaVu Sans Mono"), false, false);
}

QString installedFace(const OdTtfDescriptor& descriptor) {
  if (!descriptor.typeface().isEmpty())
    return CKwString(descriptor.typeface()).qstring();
  // With no typeface in the descriptor, the font database is searched by the descriptor itself; no
  // record gives an empty name, which styleFont turns into the monospaced fallback.
  const CKwTTFRecord* record = CKwTTFDatabase::instance()->findByDescriptor(descriptor, true);
  return record ? record->m_faceName.qstring() : QString();
}

QFont styleFont(const OdDbObjectId& styleId) {
  OdDbObjectPtr object = styleId.openObject(OdDb::kForRead);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(object.get());
  // A null cast means the id did not open to a text style record.
  if (style.isNull())
    return shapeFontStandIn();
  OdGiTextStyle display;
  giFromDbTextStyle(style.get(), display);
  if (display.isShxFont())
    return shapeFontStandIn();
  const QString face = installedFace(display.ttfDescriptor());
  if (face.isEmpty())
    return shapeFontStandIn();
  return makeFont(face, display.ttfDescriptor().isBold(), display.ttfDescriptor().isItalic());
}

}  // namespace

TextFont::TextFont(const QFont& font)
    : m_font(font), m_metrics(font), m_capHeight(m_metrics.capHeight()) {
  // The negated test also catches NaN; a zero, negative or NaN cap height becomes 70% of the
  // ascent, so an ascent of 180 gives 126, and advanceForHeight never divides by zero.
  if (!(m_capHeight > 0.0))
    m_capHeight = m_metrics.ascent() * 0.7;
}

double TextFont::advance(QChar character) const {
  return m_metrics.horizontalAdvance(character);
}

double TextFont::advanceForHeight(QChar character) const {
  // With a cap height of 140, a character that advances 120 units gives about 0.857 per unit of
  // text height.
  return advance(character) / m_capHeight;
}

QPainterPath TextFont::outline(QChar character) const {
  QPainterPath path;
  path.addText(QPointF(0.0, 0.0), m_font, QString(character));
  return path;
}

TextFont TextFonts::curvedTextFont(const OdDbArcAlignedText& text) {
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  text.font(typeface, bold, italic, charset, pitchAndFamily);
  if (!typeface.isEmpty())
    return TextFont(makeFont(CKwString(typeface).qstring(), bold, italic));
  return TextFont(styleFont(text.textStyle()));
}

TextFont TextFonts::reactiveTextFont() {
  // Always regular DejaVu Sans, with no drawing to consult.
  return TextFont(makeFont(QStringLiteral("DejaVu Sans"), false, false));
}
