/*
 * Tests the geometry helpers: AgMATRIX transforms built by chained calls, lines and planes,
 * cylindrical and spherical coordinates, the 3x4 AgSOLVER with pivoting, and the intersection
 * functions. Most checks compare points through Near, because rotations by multiples of pi/2 leave
 * rounding in sin and cos. The intersection functions return 0 for none, 1 for a single result and
 * 2 when the inputs coincide, and the tests check that outputs stay untouched when no single
 * result is found. Degenerate input fails an assertion, which the death test checks message by
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lib/coordinates.h"
#include "lib/intersect.h"
#include "lib/line.h"
#include "lib/matrix.h"
#include "lib/plane.h"
#include "lib/solver.h"
#include "platform/testdriver.h"

namespace {

constexpr double pi = std::numbers::pi;

// Equal within a tolerance that absorbs the rounding of sin and cos.
::testing::AssertionResult Near(const AgPOINT& a, const AgPOINT& b, double tol = 1e-12) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Each builder call applies its transform after those already in the matrix. Rotating then
// translating moves E1 to (0,1,0) and then to (10,1,0). Translating then rotating moves it to
// (11,0,0) and then to (0,11,0). SetIdentity discards everything.
TEST(Matrix, BuildersComposeInCallOrder) {
  AgMATRIX m;
  EXPECT_EQ(m.Transform(AgPOINT(1, 2, 3)), AgPOINT(1, 2, 3));
  m.RotateZ(pi / 2);
  EXPECT_TRUE(Near(m.Transform(AgE1), AgE2));
  m.Translate(10, 0, 0);
  EXPECT_TRUE(Near(m.Transform(AgE1), AgPOINT(10, 1, 0)));

  AgMATRIX n;
  n.Translate(AgPOINT(10, 0, 0));
  n.RotateZ(pi / 2);
  EXPECT_TRUE(Near(n.Transform(AgE1), AgPOINT(0, 11, 0)));

  m.SetIdentity();
  EXPECT_EQ(m.Transform(AgPOINT(4, 5, 6)), AgPOINT(4, 5, 6));
}

// Index 0 of Mirror and Project acts on z and index 2 on x, the reverse of x-y-z order; indices
// out of range leave the point unchanged.
TEST(Matrix, ElementaryTransforms) {
  struct Case {
    const char* name;
    void (*build)(AgMATRIX&);
    AgPOINT in, out;
  } cases[] = {
      {"Mirror(0)", [](AgMATRIX& m) { m.Mirror(0); }, {1, 2, 3}, {1, 2, -3}},
      {"Mirror(1)", [](AgMATRIX& m) { m.Mirror(1); }, {1, 2, 3}, {1, -2, 3}},
      {"Mirror(2)", [](AgMATRIX& m) { m.Mirror(2); }, {1, 2, 3}, {-1, 2, 3}},
      {"Mirror(5)", [](AgMATRIX& m) { m.Mirror(5); }, {1, 2, 3}, {1, 2, 3}},
      {"Project(0)", [](AgMATRIX& m) { m.Project(0); }, {1, 2, 3}, {1, 2, 0}},
      {"Project(1)", [](AgMATRIX& m) { m.Project(1); }, {1, 2, 3}, {1, 0, 3}},
      {"Project(2)", [](AgMATRIX& m) { m.Project(2); }, {1, 2, 3}, {0, 2, 3}},
      {"Project(-1)", [](AgMATRIX& m) { m.Project(-1); }, {1, 2, 3}, {1, 2, 3}},
      {"Scale", [](AgMATRIX& m) { m.Scale(2, 3, -1); }, {1, 2, 3}, {2, 6, -3}},
      {"RotateX", [](AgMATRIX& m) { m.RotateX(pi / 2); }, {0, 1, 0}, {0, 0, 1}},
      {"RotateY", [](AgMATRIX& m) { m.RotateY(pi / 2); }, {0, 0, 1}, {1, 0, 0}},
      {"RotateZ", [](AgMATRIX& m) { m.RotateZ(-pi / 2); }, {0, 1, 0}, {1, 0, 0}},
      {"Translate then Scale", [](AgMATRIX& m) { m.Translate(1, 1, 1); m.Scale(2, 2, 2); }, {0, 0, 0}, {2, 2, 2}},
      // The emitter frame: move to the origin, turn back, tilt back, mirror z.
      {"Emitter frame",
       [](AgMATRIX& m) {
         // Tracing (4,7,5): the translation gives (-1,2,1), RotateZ(-pi/2) maps (x,y) to (y,-x)
         // giving (2,1,1), RotateX(-pi/2) gives (2,1,-1), and Mirror(0) flips z to (2,1,1).
         m.Translate(-AgPOINT(5, 5, 4));
         m.RotateZ(-pi / 2);
         m.RotateX(-pi / 2);
         m.Mirror(0);
       },
       {4, 7, 5}, {2, 1, 1}},
  };
  for (const Case& c : cases) {
    AgMATRIX m;
    c.build(m);
    EXPECT_TRUE(Near(m.Transform(c.in), c.out)) << c.name;
  }
}

// Compose(b) yields a matrix that applies this one first and then b, so ab(p) must equal b(a(p)).
TEST(Matrix, ComposeAppliesTheOtherAfterThis) {
  AgMATRIX a, b;
  a.RotateZ(0.3);
  a.Translate(1, 2, 3);
  b.Scale(2, 1, 1);
  b.RotateX(1.1);
  b.Translate(-4, 0, 5);
  AgMATRIX ab = a;
  ab.Compose(b);
  for (AgPOINT p : {AgPOINT(1, 0, 0), AgPOINT(0.5, -2, 7), AgPOINT(-3, 3, 3)})
    EXPECT_TRUE(Near(ab.Transform(p), b.Transform(a.Transform(p))));
}

TEST(Matrix, AxesFramesAndTheirInverse) {
  // ToAxes maps a point to its coordinates in the frame with origin o and axes u, v, w; FromAxes
  // does the opposite, so (1,1,1) goes to o+u+v+w. Since builders chain, ToAxes after FromAxes
  // gives the identity, within 1e-11 for this skewed frame.
  AgMATRIX to;
  to.ToAxes(AgPOINT(1, 0, 0), AgE1, AgE2, AgE3);
  EXPECT_EQ(to.Transform(AgPOINT(1, 0, 0)), AgE0);
  EXPECT_EQ(to.Transform(AgPOINT(3, 4, 5)), AgPOINT(2, 4, 5));

  // A skewed, scaled frame: FromAxes then ToAxes maps every point to itself.
  AgPOINT o(3, -1, 2), u(2, 0, 1), v(0.5, 3, 0), w(-1, 1, 4);
  AgMATRIX round;
  round.FromAxes(o, u, v, w);
  EXPECT_TRUE(Near(round.Transform(AgPOINT(1, 1, 1)), o + u + v + w));
  round.ToAxes(o, u, v, w);
  for (AgPOINT p : {AgE0, AgPOINT(1, 2, 3), AgPOINT(-7, 0.25, 100)}) EXPECT_TRUE(Near(round.Transform(p), p, 1e-11));

  // A wall surface: origin (0, 0, 0), axes x and z; hall point (2, 0, 3) is (2, 3) on it.
  AgMATRIX wall;
  // AgE1 % AgE3 is the cross product x × z = (0,-1,0), so a point one unit towards -y gets third
  // coordinate 1.
  wall.ToAxes(AgE0, AgE1, AgE3, AgE1 % AgE3);
  EXPECT_TRUE(Near(wall.Transform(AgPOINT(2, 0, 3)), AgPOINT(2, 3, 0)));
  EXPECT_TRUE(Near(wall.Transform(AgPOINT(2, -1, 3)), AgPOINT(2, 3, 1)));
}

TEST(Matrix, LinesAndPlanesMoveOnlyTheirPoints) {
  // Transforming a line or plane moves its point fully but applies only the rotation to its
  // directions: (2,0,0) turns into (0,2,0) and gains no z.
  AgMATRIX m;
  m.RotateZ(pi / 2);
  m.Translate(0, 0, 5);
  AgLINE l = m.Transform(AgLINE(AgPOINT(1, 0, 0), AgPOINT(2, 0, 0)));
  EXPECT_TRUE(Near(l.p, AgPOINT(0, 1, 5)));
  EXPECT_TRUE(Near(l.d, AgPOINT(0, 2, 0)));
  AgPLANE p = m.Transform(AgPLANE(AgE1, AgE1, AgE3));
  EXPECT_TRUE(Near(p.o, AgPOINT(0, 1, 5)));
  EXPECT_TRUE(Near(p.u, AgE2));
  EXPECT_TRUE(Near(p.v, AgE3));
}

TEST(Plane, FromNormalUsesTheReferenceVectorRule) {
  // With normal z, u = (1,1,0)/√2 and v = n × u = (-1,1,0)/√2, so u × v gives back (0,0,1). For
  // every normal in the loop, u and v are unit length and orthogonal, and Normal() is n
  // normalised.
  AgPLANE z(AgPOINT(1, 1, 1), AgE3);  // keeps the reference (1, 1, 1)
  EXPECT_TRUE(Near(z.u, AgPOINT(1, 1, 0) / std::sqrt(2.0)));
  EXPECT_TRUE(Near(z.v, AgPOINT(-1, 1, 0) / std::sqrt(2.0)));
  EXPECT_EQ(z.o, AgPOINT(1, 1, 1));

  for (AgPOINT n : {AgPOINT(1, 1, 1), AgPOINT(-2, -2, -2), AgPOINT(0, 0, 3), AgPOINT(1, 0, 0), AgPOINT(-1, 1, 1),
                    AgPOINT(0.3, -5, 2)}) {
    AgPLANE p(AgE0, n);
    AgPOINT unit = n / AgLength(n);
    EXPECT_TRUE(Near(p.Normal(), unit));
    EXPECT_NEAR(AgLength(p.u), 1, 1e-12);
    EXPECT_NEAR(AgLength(p.v), 1, 1e-12);
    EXPECT_NEAR(p.u * p.v, 0, 1e-12);
  }
  // Along (1, 1, 1) the reference switches to (-1, 1, 1): v = n x ref / |n x ref|.
  AgPLANE d(AgE0, AgPOINT(1, 1, 1));
  AgPOINT expected = AgPOINT(1, 1, 1) % AgPOINT(-1, 1, 1);
  EXPECT_TRUE(Near(d.v, expected / AgLength(expected)));

  // Axes given as two vectors are kept unnormalised, so Point(1,1) is o + u + v = (2,0,3); the
  // normal is x × z normalised, which is -y. Line.Point(-2) is (1,0,0) - 2·(0,1,0).
  AgPLANE two(AgE0, AgPOINT(2, 0, 0), AgPOINT(0, 0, 3));
  EXPECT_EQ(two.Point(1, 1), AgPOINT(2, 0, 3));
  EXPECT_TRUE(Near(two.Normal(), AgPOINT(0, -1, 0)));
  EXPECT_EQ(AgLINE(AgE1, AgE2).Point(-2), AgPOINT(1, -2, 0));
}

// Near-axis values snap to the axis angle, and the range is (-pi, pi]: a point a hair below the
// negative x axis gets pi, not about -pi; 1e-14 off the negative y axis gives exactly -pi/2; the
// origin gives 0. The spherical phi follows the same rule.
TEST(Coordinates, PolarAngleRule) {
  struct Case {
    double x, y, angle;
  } cases[] = {
      {1, 0, 0},           {-1, 0, pi},        {0, 1, pi / 2},        {0, -1, -pi / 2},
      {-1, -1e-14, pi},    {-1, 1e-14, pi},    {1e-14, -2, -pi / 2},  {-1, -1, -3 * pi / 4},
      {-1, 1, 3 * pi / 4}, {1, 1, pi / 4},     {1, -1, -pi / 4},      {0, 0, 0},
  };
  for (const Case& c : cases) {
    AgCYLPOINT p = AgToPolar(c.x, c.y, 7);
    EXPECT_DOUBLE_EQ(p.phi, c.angle) << c.x << ", " << c.y;
    EXPECT_DOUBLE_EQ(p.r, std::hypot(c.x, c.y));
    EXPECT_EQ(p.z, 7);
    EXPECT_DOUBLE_EQ(AgToSpherical(c.x, c.y, 1).phi, c.angle);
  }
}

// theta is measured from +z: it is 0 straight up, pi straight down and pi/2 in the xy plane, and
// the origin gives all zeros. Round trips through both systems return the point.
TEST(Coordinates, RoundTripsAndSphericalAngles) {
  EXPECT_TRUE(AgToSpherical(AgE0) == AgSPHPOINT(0, 0, 0));
  AgSPHPOINT up = AgToSpherical(AgPOINT(0, 0, 2));
  EXPECT_TRUE(up == AgSPHPOINT(2, 0, 0));
  AgSPHPOINT down = AgToSpherical(AgPOINT(0, 0, -2));
  EXPECT_DOUBLE_EQ(down.theta, pi);
  EXPECT_DOUBLE_EQ(AgToSpherical(AgPOINT(0, 3, 0)).theta, pi / 2);

  for (AgPOINT p : {AgPOINT(1, 2, 3), AgPOINT(-4, 0.5, -1), AgPOINT(-2, -2, 0), AgPOINT(0, -1, 9)}) {
    EXPECT_TRUE(Near(AgFromPolar(AgToPolar(p)), p));
    EXPECT_TRUE(Near(AgFromSpherical(AgToSpherical(p)), p));
  }
  EXPECT_TRUE(Near(AgFromPolar(2, pi / 2, 5), AgPOINT(0, 2, 5)));
  // AgSPHPOINT takes r, phi and theta in that order: (2, pi, pi/2) lies in the xy plane on the
  // negative x axis, at (-2,0,0).
  EXPECT_TRUE(Near(AgFromSpherical(AgSPHPOINT(2, pi, pi / 2)), AgPOINT(-2, 0, 0)));
  EXPECT_EQ(AgProjectXY(AgPOINT(1, 2, 3)), AgPOINT(1, 2, 0));
}

// Eliminate returns the rank of a consistent system, and 0 when the right-hand side contradicts
// the rows or everything is zero. BackSubstitute(rank) solves that many unknowns and leaves the
// rest at 0. For example, x + y + z = 3 twice with y + 2z = 3 has rank 2: z stays 0, so y = 3 and
// x = 0.
TEST(Solver, RankCodesAndSolutions) {
  struct Case {
    const char* name;
    double a[3][4];
    int rank;
    double x[3];  // for a non-zero rank, after back substitution of `rank` unknowns
  } cases[] = {
      {"regular", {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, 3, {2, 3, -1}},
      {"needs pivot", {{0, 1, 1, 3}, {1, 0, 1, 4}, {1, 1, 0, 5}}, 3, {3, 2, 1}},
      {"two unknowns, third column empty", {{1, -1, 0, 1}, {1, 1, 0, 3}, {0, 0, 0, 0}}, 2, {2, 1, 0}},
      {"consistent, rank one", {{1, 2, 0, 3}, {2, 4, 0, 6}, {0, 0, 0, 0}}, 1, {3, 0, 0}},
      {"inconsistent", {{1, 1, 0, 1}, {1, 1, 0, 2}, {0, 0, 0, 0}}, 0, {}},
      // The zero row goes to the bottom; the third unknown stays 0.
      {"singular 3x3, consistent", {{1, 1, 1, 3}, {1, 1, 1, 3}, {0, 1, 2, 3}}, 2, {0, 3, 0}},
      {"singular 3x3, inconsistent", {{1, 1, 1, 3}, {1, 1, 1, 4}, {0, 1, 2, 3}}, 0, {}},
      {"all zero", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, {}},
      {"zero rows with a right-hand side", {{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, {}},
  };
  for (const Case& c : cases) {
    AgSOLVER sv;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) sv.a[i][j] = c.a[i][j];
    EXPECT_EQ(sv.Eliminate(), c.rank) << c.name;
    if (c.rank == 0) continue;
    sv.BackSubstitute(c.rank);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sv.x[k], c.x[k], 1e-12) << c.name << " x" << k;
  }
}

// Pivoting records swaps in order instead of moving row data: after Eliminate, order[0] names row
// 2, whose -7 is still in a[2][0]. Clear zeroes the coefficients only, and SwapRows exchanges
// order entries.
TEST(Solver, PivotingSwapsTheOrderNotTheRows) {
  AgSOLVER sv;
  sv.a[0][0] = 1;
  sv.a[1][0] = 5;
  sv.a[2][0] = -7;  // largest magnitude comes to position 0
  EXPECT_EQ(sv.order[0], 0);
  sv.Eliminate();
  EXPECT_EQ(sv.order[0], 2);
  EXPECT_EQ(sv.a[2][0], -7);
  sv.Clear();
  for (auto& row : sv.a)
    for (double v : row) EXPECT_EQ(v, 0);
  EXPECT_EQ(sv.order[0], 2);  // the order stays
  sv.SwapRows(0, 2);
  EXPECT_EQ(sv.order[0], 0);
}

TEST(Intersect, Lines) {
  AgLINE x(AgE0, AgE1);
  AgPOINT p(9, 9, 9);
  // The skew case leaves p at (9,9,9). With the (t, s) overload, the results are the parameters on
  // each line: (1,1,1) + 1.5·(2,0,0) = (4,1,1) = (4,3,1) - 2·(0,1,0).
  EXPECT_EQ(AgIntersectLines(x, AgLINE(AgPOINT(0, 1, 1), AgE2), p), 0);  // skew
  EXPECT_EQ(p, AgPOINT(9, 9, 9));
  EXPECT_EQ(AgIntersectLines(x, AgLINE(AgPOINT(0, 1, 0), AgE2), p), 1);
  EXPECT_EQ(p, AgE0);
  EXPECT_EQ(AgIntersectLines(x, AgLINE(AgPOINT(5, 0, 0), AgPOINT(-3, 0, 0)), p), 2);  // the same line
  EXPECT_EQ(AgIntersectLines(x, AgLINE(AgPOINT(0, 1, 0), AgE1), p), 0);               // parallel

  double t = 0, s = 0;
  EXPECT_EQ(AgIntersectLines(AgLINE(AgPOINT(1, 1, 1), AgPOINT(2, 0, 0)), AgLINE(AgPOINT(4, 3, 1), AgPOINT(0, 1, 0)),
                             t, s),
            1);
  EXPECT_NEAR(t, 1.5, 1e-12);
  EXPECT_NEAR(s, -2, 1e-12);
}

TEST(Intersect, LineAndPlane) {
  AgPLANE floor(AgPOINT(0, 0, 1), AgE1, AgE2);
  AgPOINT p(9, 9, 9);
  EXPECT_EQ(AgIntersectLinePlane(floor, AgLINE(AgPOINT(2, 3, 5), AgPOINT(0, 0, -2)), p), 1);
  EXPECT_TRUE(Near(p, AgPOINT(2, 3, 1)));
  double s, t, w;
  // With the (s, t, w) overload, s and t are the plane's axis parameters and w is the line
  // parameter: (2,3,5) + 2·(1,0,-2) = (4,3,1) = (0,0,1) + 4·x + 3·y.
  EXPECT_EQ(AgIntersectLinePlane(floor, AgLINE(AgPOINT(2, 3, 5), AgPOINT(1, 0, -2)), s, t, w), 1);
  EXPECT_NEAR(w, 2, 1e-12);
  EXPECT_NEAR(s, 4, 1e-12);
  EXPECT_NEAR(t, 3, 1e-12);

  p = AgPOINT(9, 9, 9);
  EXPECT_EQ(AgIntersectLinePlane(floor, AgLINE(AgPOINT(0, 0, 2), AgPOINT(1, 1, 0)), p), 0);  // parallel, off
  EXPECT_EQ(AgIntersectLinePlane(floor, AgLINE(AgPOINT(7, 0, 1), AgPOINT(1, 1, 0)), p), 2);  // in the plane
  EXPECT_EQ(p, AgPOINT(9, 9, 9));

  // A tilted plane whose first axis has no x part (pivoting on a later row).
  AgPLANE wall(AgPOINT(4, 0, 0), AgE3, AgE2);
  EXPECT_EQ(AgIntersectLinePlane(wall, AgLINE(AgPOINT(0, 1, 2), AgE1), p), 1);
  EXPECT_TRUE(Near(p, AgPOINT(4, 1, 2)));
}

TEST(Intersect, Planes) {
  AgPLANE floor(AgE0, AgE1, AgE2);
  AgLINE l;
  EXPECT_EQ(AgIntersectPlanes(floor, AgPLANE(AgPOINT(0, 2, 0), AgE1, AgE3), l), 1);
  EXPECT_TRUE(Near(l.p, AgPOINT(0, 2, 0)));
  EXPECT_TRUE(Near(l.d, AgPOINT(1, 0, 0)));  // floor normal z x wall normal -y

  // The other plane's first axis is parallel to the floor: the sum of its axes is used.
  AgPLANE slope(AgPOINT(1, 1, 1), AgE2, AgPOINT(1, 0, 1));
  EXPECT_EQ(AgIntersectPlanes(floor, slope, l), 1);
  EXPECT_TRUE(Near(l.p, AgE0));  // (1, 1, 1) - (1, 1, 1)
  EXPECT_TRUE(Near(l.d, AgE2));

  AgLINE untouched(AgPOINT(5, 5, 5), AgE3);
  l = untouched;
  EXPECT_EQ(AgIntersectPlanes(floor, AgPLANE(AgPOINT(0, 0, 3), AgE2, AgE1), l), 0);  // parallel
  // This plane has z = 0 and axes lying in the floor, so it is the same plane: the call returns 2
  // and l keeps its earlier value.
  EXPECT_EQ(AgIntersectPlanes(floor, AgPLANE(AgPOINT(4, 4, 0), AgPOINT(1, 1, 0), AgE1), l), 2);
  EXPECT_EQ(l.p, untouched.p);
  EXPECT_EQ(l.d, untouched.d);
}

TEST(GeometryDeathTest, DegenerateInputEndsTheProgram) {
  TestDriver::Stop();
  AgMATRIX m;
  AgSOLVER sv;
  // Each call fails an assertion naming the condition: a zero line direction, parallel plane axes,
  // a normal as short as 1e-14 (treated as zero), axes with zero determinant, a rank outside 1 to
  // 3, or a row index outside 0 to 2.
  EXPECT_DEATH(AgLINE(AgE1, AgE0), "Assertion failed: aS != AgE0, file .*line.cpp");
  EXPECT_DEATH(AgPLANE(AgE0, AgE1, AgE1 * 2.0), "Assertion failed: aS1 % aS2 != AgE0");
  EXPECT_DEATH(AgPLANE(AgE0, AgPOINT(0, 0, 1e-14)), "Assertion failed: aN != AgE0");
  EXPECT_DEATH(m.ToAxes(AgE0, AgE1, AgE2, AgE1 + AgE2), "Assertion failed: D != 0, file .*matrix.cpp");
  EXPECT_DEATH(sv.BackSubstitute(0), "Assertion failed: k >= 1 && k <= 3");
  EXPECT_DEATH(sv.SwapRows(3, 0), "Assertion failed: i >= 0 && i < 3");
  EXPECT_DEATH(sv.SwapRows(0, -1), "Assertion failed: j >= 0 && j < 3");
}

}  // namespace
