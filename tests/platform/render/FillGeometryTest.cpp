/*
 * Checks ComputeFill by what its polygon covers rather than by exact vertices. Area measures how
 * much of the unit square is uncovered, and Covers probes single points to tell which side or
 * quarter that is. Both are needed, since a fill from the wrong edge can still have the right
 * area.
 */
#include "platform/render/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Shoelace sum over the outline; fabs gives the same result for either winding. With no points the
// loop is skipped, so the modulo by count is not reached and the area is 0.
float Area(const FillPolygon& p) {
  float a = 0;
  for (int i = 0; i < p.count; ++i) {
    Vector2 u = p.points[i], v = p.points[(i + 1) % p.count];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) * 0.5f;
}

bool Covers(const FillPolygon& p, Vector2 q) {
  // Fan from the centre: inside one of its triangles.
  for (int i = 1; i + 1 < p.count; ++i) {
    Vector2 a = p.points[0], b = p.points[i], c = p.points[i + 1];
    auto cross = [](Vector2 o, Vector2 x, Vector2 y) { return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x); };
    float d1 = cross(a, b, q), d2 = cross(b, c, q), d3 = cross(c, a, q);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside means no two cross products differ in sign. Zero fits either sign, so a point on an
    // edge counts as covered.
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(FillGeometryTest, LinearFillsUncoverFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    Vector2 shown, hidden;  // texture coordinates: v grows downwards
  };
  for (Case c : {Case{FillMethod::Horizontal, FillOrigin::Left, {0.2f, 0.5f}, {0.8f, 0.5f}},
                 Case{FillMethod::Horizontal, FillOrigin::Right, {0.8f, 0.5f}, {0.2f, 0.5f}},
                 Case{FillMethod::Vertical, FillOrigin::Bottom, {0.5f, 0.8f}, {0.5f, 0.2f}},
                 Case{FillMethod::Vertical, FillOrigin::Top, {0.5f, 0.2f}, {0.5f, 0.8f}}}) {
    // At 0.3 a fill from Left ends at u = 0.3, so the probe at 0.2 is shown and the one at 0.8 is
    // hidden.
    FillPolygon p = ComputeFill(c.method, c.origin, 0.3f, true);
    EXPECT_NEAR(Area(p), 0.3f, 1e-5);
    EXPECT_TRUE(Covers(p, c.shown));
    EXPECT_FALSE(Covers(p, c.hidden));
  }
}

TEST(FillGeometryTest, RadialFillSweepsFromTheOriginEdgeInItsDirection) {
  struct Case {
    int origin;
    bool clockwise;
    Vector2 firstQuarter;  // the quarter of the square a 25 % fill shows
  };
  // On screen, clockwise from the bottom turns to the left side first.
  for (Case c : {Case{FillOrigin::RadialBottom, true, {0.25f, 0.75f}}, Case{FillOrigin::RadialBottom, false, {0.75f, 0.75f}},
                 Case{FillOrigin::RadialTop, true, {0.75f, 0.25f}}, Case{FillOrigin::RadialLeft, true, {0.25f, 0.25f}},
                 Case{FillOrigin::RadialRight, false, {0.75f, 0.25f}}}) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " clockwise" : " counter-clockwise"));
    FillPolygon quarter = ComputeFill(FillMethod::Radial360, c.origin, 0.25f, c.clockwise);
    EXPECT_NEAR(Area(quarter), 0.25f, 1e-5);
    EXPECT_TRUE(Covers(quarter, c.firstQuarter));
    EXPECT_FALSE(Covers(quarter, {1 - c.firstQuarter.x, 1 - c.firstQuarter.y}));
    // Eighths of a turn uncover eighths of the square; the shape stays drawable as a fan.
    for (float amount : {0.125f, 0.5f, 0.625f, 0.875f}) {
      // Swept angle and area agree at multiples of 45 degrees but not between them: a sixteenth of
      // a turn from an edge's middle covers 0.125 * tan(22.5 degrees), about 0.052 instead of
      // 0.0625.
      FillPolygon p = ComputeFill(FillMethod::Radial360, c.origin, amount, c.clockwise);
      EXPECT_NEAR(Area(p), amount, 1e-5) << amount;
      EXPECT_LE(p.count, 8);
    }
  }
}

TEST(FillGeometryTest, AmountsAreClampedAndEmptyFillsShowNothing) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    EXPECT_EQ(ComputeFill(m, 0, 0, true).count, 0);
    EXPECT_EQ(ComputeFill(m, 0, -2, true).count, 0);
    // NaN fails ordered comparisons, so a plain amount <= 0 check would let it through.
    EXPECT_EQ(ComputeFill(m, 0, std::nanf(""), true).count, 0);
    EXPECT_NEAR(Area(ComputeFill(m, 0, 1, true)), 1, 1e-6);
    EXPECT_NEAR(Area(ComputeFill(m, 0, 7, false)), 1, 1e-6);
  }
}

}  // namespace
