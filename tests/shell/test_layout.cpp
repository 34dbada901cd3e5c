// Where the characters of a curved text go: on their circle, upright and not mirrored, in reading
// order, at the place their alignment and offsets give.
#include "CurvedTextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr double kAdvance = 0.5;  // every character, for a height of 1
constexpr double kTolerance = 1e-9;

// Centre (10, -5), radius 30, from 15° to 165°: a 150° arc, angles rising counter-clockwise from
// start to end, so the top of the circle lies inside it.
const ArcShape kArc{QPointF(10.0, -5.0), 30.0, 15.0 * kDegree, 165.0 * kDegree};

double length(const QPointF& v) {
  return std::hypot(v.x(), v.y());
}
double cross(const QPointF& a, const QPointF& b) {
  return a.x() * b.y() - a.y() * b.x();
}
double dot(const QPointF& a, const QPointF& b) {
  return a.x() * b.x() + a.y() * b.y();
}

// Every character advances by kAdvance times the height, whatever it is, so widths are plain
// products: eight characters at height 2.5 make a run 8 × 1.25 = 10 long.
CurvedTextLayout layOut(const CurvedTextSettings& settings, const ArcShape& arc = kArc) {
  return layOutCurvedText(arc, settings, [](QChar) { return kAdvance; });
}

// "ARC TEXT" has eight characters with its blank, which the tests below count on; the left and
// right offsets differ so that swapping them shows.
CurvedTextSettings settingsFor(int alignment, int position, int direction) {
  CurvedTextSettings settings;
  settings.text = QStringLiteral("ARC TEXT");
  settings.height = 2.5;
  settings.offsetFromArc = 1.0;
  settings.leftOffset = 3.0;
  settings.rightOffset = 4.0;
  settings.alignment = alignment;
  settings.position = position;
  settings.direction = direction;
  return settings;
}

// The distance along the middle circle from the arc's left end, where a reader starts.
double distanceFromLeftEnd(const CurvedTextLayout& layout, double angle, int direction) {
  // Reading outward (direction 1) starts at the end angle and goes clockwise; inward starts at the
  // start angle. The distance is measured on the middle circle, as the layout measures offsets.
  const double leftEnd = direction == 1 ? kArc.endAngle : kArc.startAngle;
  return std::abs(angle - leftEnd) * layout.middleRadius;
}

class EveryArrangement : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(EveryArrangement, GlyphsStandUprightOnTheirCircleInReadingOrder) {
  const auto [alignment, position, direction] = GetParam();
  const CurvedTextSettings settings = settingsFor(alignment, position, direction);
  const CurvedTextLayout layout = layOut(settings);
  ASSERT_EQ(layout.glyphs.size(), 8u);

  const double r = kArc.radius, h = settings.height, gap = settings.offsetFromArc;
  // Convex outward puts the baseline at 30 + 1 = 31; convex inward at 33.5, since inward glyphs
  // have their tops towards the centre and their baseline outermost; concave gives 26.5 outward
  // and 29 inward.
  const double expectedBaseline = position == 1 ? (direction == 1 ? r + gap : r + gap + h)
                                                : (direction == 1 ? r - gap - h : r - gap);
  EXPECT_NEAR(layout.baselineRadius, expectedBaseline, kTolerance);
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
    const PlacedGlyph& glyph = layout.glyphs[i];
    // The unit vector from the centre through the anchor, against which the up direction is
    // compared.
    const QPointF radial = (glyph.anchor - kArc.center) / length(glyph.anchor - kArc.center);
    EXPECT_NEAR(length(glyph.anchor - kArc.center), expectedBaseline, kTolerance);
    // Tops point away from the centre when reading outward, towards it when reading inward.
    EXPECT_NEAR(dot(glyph.up, radial), direction == 1 ? 1.0 : -1.0, kTolerance);
    // Not mirrored: the reading direction and the up direction turn as x and y do.
    EXPECT_NEAR(cross(glyph.baseline, glyph.up), 1.0, kTolerance);
    // Width is the advance times the height, 0.5 × 2.5 = 1.25 here.
    EXPECT_NEAR(glyph.width, kAdvance * h, kTolerance);
    if (i > 0) {
      // Each anchor lies further along the reading direction than the one before, which holds only
      // if the characters are laid in reading order.
      EXPECT_GT(dot(glyph.anchor - layout.glyphs[i - 1].anchor, glyph.baseline), 0.0) << i;
    }
  }
  // The whole run stays on the arc.
  for (const PlacedGlyph& glyph : layout.glyphs) {
    EXPECT_GE(glyph.angle, kArc.startAngle);
    EXPECT_LE(glyph.angle, kArc.endAngle);
  }
}

TEST_P(EveryArrangement, AlignmentPutsTheRunWhereItsOffsetsSay) {
  const auto [alignment, position, direction] = GetParam();
  const CurvedTextSettings settings = settingsFor(alignment, position, direction);
  const CurvedTextLayout layout = layOut(settings);
  ASSERT_FALSE(layout.isEmpty());
  // Offsets and alignment are measured along the middle circle, so the arc's length is taken on
  // that radius, not on the baseline.
  const double arcLength = kArc.sweep() * layout.middleRadius;
  // A glyph's angle marks its middle, so the run reaches half a glyph beyond the first and last
  // angles.
  const double halfWidth = kAdvance * settings.height / 2.0;
  const double first = distanceFromLeftEnd(layout, layout.glyphs.front().angle, direction);
  const double last = distanceFromLeftEnd(layout, layout.glyphs.back().angle, direction);
  const double runStart = first - halfWidth, runEnd = last + halfWidth;
  // Case 1 stretches the run between both offsets; 2 and 3 keep the natural width 8 × 1.25 = 10
  // from the left or right offset; 4 centres the run and ignores the offsets.
  switch (alignment) {
  case 1:
    EXPECT_NEAR(runStart, settings.leftOffset, 1e-6);
    EXPECT_NEAR(runEnd, arcLength - settings.rightOffset, 1e-6);
    break;
  case 2:
    EXPECT_NEAR(runStart, settings.leftOffset, 1e-6);
    EXPECT_NEAR(runEnd - runStart, 8 * 2 * halfWidth, 1e-6);
    break;
  case 3:
    EXPECT_NEAR(runEnd, arcLength - settings.rightOffset, 1e-6);
    EXPECT_NEAR(runEnd - runStart, 8 * 2 * halfWidth, 1e-6);
    break;
  case 4: EXPECT_NEAR((runStart + runEnd) / 2.0, arcLength / 2.0, 1e-6); break;
  }
  // The run's own angles must agree with the ends worked out from its glyphs.
  EXPECT_NEAR(distanceFromLeftEnd(layout, layout.runStartAngle, direction), runStart, 1e-6);
  EXPECT_NEAR(distanceFromLeftEnd(layout, layout.runEndAngle, direction), runEnd, 1e-6);
}

// Four alignments, two positions and two directions give 16 arrangements.
INSTANTIATE_TEST_SUITE_P(CurvedTextLayout, EveryArrangement,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4),  // fit left right center
                                            ::testing::Values(1, 2),        // convex, concave
                                            ::testing::Values(1, 2)));      // outward, inward

TEST(CurvedTextLayout, ReadingOutwardStartsAtTheArcsEndAndInwardAtItsStart) {
  const CurvedTextLayout outward = layOut(settingsFor(2, 1, 1));
  const CurvedTextLayout inward = layOut(settingsFor(2, 1, 2));
  // Outward reading starts at the 165° end and runs clockwise, so with left alignment the first
  // glyph sits within 15° of that end; inward starts near 15°.
  EXPECT_GT(outward.glyphs.front().angle, outward.glyphs.back().angle);  // clockwise
  EXPECT_LT(inward.glyphs.front().angle, inward.glyphs.back().angle);    // counter-clockwise
  EXPECT_GT(outward.glyphs.front().angle, 150.0 * kDegree);
  EXPECT_LT(inward.glyphs.front().angle, 30.0 * kDegree);
}

TEST(CurvedTextLayout, ReversedOrderLaysTheLastCharacterFirst) {
  CurvedTextSettings settings = settingsFor(2, 1, 1);
  settings.text = QStringLiteral("ABC");
  settings.reversed = true;
  const CurvedTextLayout layout = layOut(settings);
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].character, QLatin1Char('C'));
  EXPECT_EQ(layout.glyphs[2].character, QLatin1Char('A'));
}

TEST(CurvedTextLayout, CharacterSpacingAndWidthFactorScaleThePitch) {
  CurvedTextSettings plain = settingsFor(2, 1, 1);
  CurvedTextSettings spaced = plain;
  spaced.charSpacing = 2.0;
  CurvedTextSettings narrow = plain;
  narrow.widthFactor = 0.5;
  const auto pitch = [](const CurvedTextSettings& settings) {
    const CurvedTextLayout layout = layOut(settings);
    return length(layout.glyphs[1].anchor - layout.glyphs[0].anchor);
  };
  EXPECT_NEAR(pitch(spaced) / pitch(plain), 2.0, 1e-3);
  EXPECT_NEAR(pitch(narrow) / pitch(plain), 0.5, 1e-3);
  // A width factor of 0.5 halves each glyph's width as well: 0.5 × 2.5 × 0.5 = 0.625.
  EXPECT_NEAR(layOut(narrow).glyphs[0].width, kAdvance * plain.height * 0.5, kTolerance);
}

// From 350° to 10° the sweep is 20°, not -340°; one centred glyph lands at 0°, and the remainder
// accepts it as 0 or 2π.
TEST(CurvedTextLayout, ArcAcrossZeroDegreesKeepsItsShortSweep) {
  const ArcShape arc{QPointF(), 10.0, 350.0 * kDegree, 10.0 * kDegree};
  EXPECT_NEAR(arc.sweep(), 20.0 * kDegree, kTolerance);
  CurvedTextSettings settings = settingsFor(4, 1, 2);
  settings.text = QStringLiteral("X");
  const CurvedTextLayout layout = layOut(settings, arc);
  ASSERT_EQ(layout.glyphs.size(), 1u);
  EXPECT_NEAR(std::remainder(layout.glyphs[0].angle, 2.0 * M_PI), 0.0, 1e-9);
}

TEST(CurvedTextLayout, NothingIsLaidOutWhereNoTextCanStand) {
  struct Case {
    const char* name;
    double height;
    int position;
    double offset;
    QString text;
  } const cases[] = {
      {"no height", 0.0, 1, 0.0, QStringLiteral("A")},
      {"negative height", -1.0, 1, 0.0, QStringLiteral("A")},
      {"concave and taller than the radius", 20.0, 2, 15.0, QStringLiteral("A")},
      {"empty text", 2.5, 1, 0.0, QString()},
  };
  for (const Case& c : cases) {
    CurvedTextSettings settings = settingsFor(2, c.position, 1);
    settings.height = c.height;
    settings.offsetFromArc = c.offset;
    settings.text = c.text;
    EXPECT_TRUE(layOut(settings).isEmpty()) << c.name;
  }
}

}  // namespace
