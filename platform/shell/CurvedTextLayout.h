#pragma once

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

// Where the characters of a curved text go. World coordinates: x to the right, y up, angles in
// radians counter-clockwise from the x axis, as the drawing stores them.

struct ArcShape {
  QPointF center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;

  double sweep() const;  // counter-clockwise from start to end, in (0, 2 pi]
};

// The curved text's own values, with the drawing's codes: alignment 1 fit, 2 left, 3 right,
// 4 center; position 1 convex side, else concave; direction 1 outward, else inward.
struct CurvedTextSettings {
  QString text;
  double height = 1.0;
  double widthFactor = 1.0;
  double charSpacing = 1.0;  // a factor on each character's advance; ignored by fit
  double offsetFromArc = 0.0;
  double leftOffset = 0.0;
  double rightOffset = 0.0;
  int alignment = 2;
  int position = 1;
  int direction = 1;
  bool reversed = false;
};

struct PlacedGlyph {
  QChar character;
  QPointF anchor;      // the middle of the glyph's baseline, on the baseline circle
  QPointF baseline;    // unit vector in reading direction
  QPointF up;          // unit vector from the baseline towards the top of the glyph
  double width = 0.0;  // of the glyph along the baseline, width factor included
  double angle = 0.0;  // of the anchor on the circle
};

struct CurvedTextLayout {
  std::vector<PlacedGlyph> glyphs;
  QPointF center;
  double baselineRadius = 0.0;
  double middleRadius = 0.0;   // half the height above the baseline, where advances are measured
  double upSign = 1.0;         // +1 when the tops of the glyphs point away from the center
  double runStartAngle = 0.0;  // the left end of the first glyph and the right end of the last
  double runEndAngle = 0.0;

  bool isEmpty() const { return glyphs.empty(); }
  QPointF pointAt(double angle, double radius) const;
};

// A character's advance for a text height of 1 (the height of a capital), before the width factor.
using AdvanceOf = std::function<double(QChar)>;

// Each character stands upright on its own point of the baseline circle, turned along the arc.
// Reading outward (tops away from the center) runs clockwise, so the arc's left end is its end
// point; reading inward runs counter-clockwise from its start point. The convex side lies
// outside the arc's radius, the concave side inside; the offset from the arc is the gap between
// the arc and the nearer edge of the text. Nothing is laid out for a text that cannot stand on
// the arc (no height, no radius, or a concave text taller than the radius).
CurvedTextLayout layOutCurvedText(const ArcShape& arc, const CurvedTextSettings& settings,
                                  const AdvanceOf& advanceOf);
