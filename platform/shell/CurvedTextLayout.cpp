/*
 * Lays text out along an arc. The text's position and direction choose the baseline radius and its
 * orientation. Each character is measured with the caller's advance function and spaced along the
 * circle midway up the text, according to the alignment. Those distances become angles, and from
 * them each glyph's anchor, up vector and baseline vector. Inputs that cannot give positive radii
 * yield an empty layout.
 */
#include "CurvedTextLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kFullTurn = 2.0 * M_PI;

// Reading runs clockwise when the text faces outward and counter-clockwise when it faces inward.
struct Frame {
  double baselineRadius;
  double upSign;       // +1 outward
  double readingSign;  // +1 counter-clockwise
};

// Direction 1 means outward-facing text and position 1 means text on the convex side; any other
// value selects the opposite.
Frame frameOf(const ArcShape& arc, const CurvedTextSettings& settings) {
  const bool outward = settings.direction == 1;
  const bool convex = settings.position == 1;
  const double h = settings.height;
  const double gap = settings.offsetFromArc;
  double baseline = 0.0;
  // For radius 20, gap 0.8 and height 3: convex outward gives 20.8, convex inward 23.8, concave
  // outward 16.2 and concave inward 19.2.
  if (convex)
    baseline = outward ? arc.radius + gap : arc.radius + gap + h;
  else
    baseline = outward ? arc.radius - gap - h : arc.radius - gap;
  return {baseline, outward ? 1.0 : -1.0, outward ? -1.0 : 1.0};
}

// The distance along the middle circle from the arc's left end to the middle of each glyph,
// and where the run of glyphs starts and ends.
struct Run {
  std::vector<double> middles;
  double start = 0.0;
  double end = 0.0;
};

// length is the arc's length along the middle circle.
Run place(const std::vector<double>& widths, const CurvedTextSettings& settings, double length) {
  Run run;
  const double natural = std::accumulate(widths.begin(), widths.end(), 0.0);
  double pitchFactor = settings.charSpacing;
  double gap = 0.0;
  double cursor = 0.0;
  switch (settings.alignment) {
  // Fit ignores character spacing and spreads the slack between glyphs. With length 40, no offsets
  // and three glyphs 4 wide each, the gap is (40 - 12) / 2 = 14; a single glyph is centred.
  case 1: {  // fit: the run fills the arc between the two offsets
    pitchFactor = 1.0;
    const double available = length - settings.leftOffset - settings.rightOffset;
    if (widths.size() > 1)
      gap = (available - natural) / static_cast<double>(widths.size() - 1);
    cursor = settings.leftOffset + (widths.size() > 1 ? 0.0 : (available - natural) / 2.0);
    break;
  }
  // The run ends rightOffset short of the right end.
  case 3: cursor = length - settings.rightOffset - natural * pitchFactor; break;
  // Centred on the whole arc; the offsets are ignored.
  case 4: cursor = (length - natural * pitchFactor) / 2.0; break;
  default: cursor = settings.leftOffset; break;
  }
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const double pitch = widths[i] * pitchFactor;
    run.middles.push_back(cursor + pitch / 2.0);
    // Start and end bound the glyphs' own widths, not their pitch cells. A glyph 4 wide with pitch
    // 8 has its middle at cursor + 4 and spans cursor + 2 to cursor + 6.
    if (i == 0)
      run.start = cursor + (pitch - widths[i]) / 2.0;
    run.end = cursor + (pitch + widths[i]) / 2.0;
    cursor += pitch + gap;
  }
  return run;
}

}  // namespace

double ArcShape::sweep() const {
  // The result lies in (0, 2π]. Equal angles give a full circle, and 335° to 25° gives -310° +
  // 360° = 50°.
  double sweep = std::fmod(endAngle - startAngle, kFullTurn);
  if (sweep <= 0.0)
    sweep += kFullTurn;
  return sweep;
}

QPointF CurvedTextLayout::pointAt(double angle, double radius) const {
  return center + QPointF(std::cos(angle), std::sin(angle)) * radius;
}

CurvedTextLayout layOutCurvedText(const ArcShape& arc, const CurvedTextSettings& settings,
                                  const AdvanceOf& advanceOf) {
  CurvedTextLayout layout;
  const Frame frame = frameOf(arc, settings);
  // Half a height from the baseline toward the up side.
  const double middle = frame.baselineRadius + frame.upSign * settings.height / 2.0;
  // The negated comparisons also reject NaN values.
  if (settings.text.isEmpty() || !(settings.height > 0.0) || !(arc.radius > 0.0)
      || !(frame.baselineRadius > 0.0) || !(middle > 0.0) || !(settings.widthFactor > 0.0))
    return layout;
  layout.center = arc.center;
  layout.baselineRadius = frame.baselineRadius;
  layout.middleRadius = middle;
  layout.upSign = frame.upSign;

  QString text = settings.text;
  if (settings.reversed)
    std::reverse(text.begin(), text.end());
  std::vector<double> widths;
  for (const QChar character : text)
    widths.push_back(advanceOf(character) * settings.height * settings.widthFactor);

  const Run run = place(widths, settings, arc.sweep() * middle);
  // Clockwise reading starts from the arc's end angle.
  const double leftEnd = frame.readingSign < 0.0 ? arc.startAngle + arc.sweep() : arc.startAngle;
  const auto angleAt = [&](double distance) {
    // Distance along the middle circle divided by its radius gives the angle swept.
    return leftEnd + frame.readingSign * distance / middle;
  };
  layout.runStartAngle = angleAt(run.start);
  layout.runEndAngle = angleAt(run.end);
  for (int i = 0; i < text.size(); ++i) {
    PlacedGlyph glyph;
    glyph.character = text[i];
    glyph.width = widths[static_cast<std::size_t>(i)];
    glyph.angle = angleAt(run.middles[static_cast<std::size_t>(i)]);
    const QPointF radial(std::cos(glyph.angle), std::sin(glyph.angle));
    glyph.anchor = arc.center + radial * frame.baselineRadius;
    glyph.up = radial * frame.upSign;
    // (-sin, cos) is the counter-clockwise tangent; the sign turns it to the reading direction.
    glyph.baseline = QPointF(-radial.y(), radial.x()) * frame.readingSign;
    layout.glyphs.push_back(glyph);
  }
  return layout;
}
