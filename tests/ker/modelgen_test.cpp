// The shipped emitter models: the type table, and the model files the build
// generated from it into the staged program folder, checked against the physics of
// a Lambert aperture inside its reflector's beam, computed here on its own by
// quadrature over the aperture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ker/emmodel.h"
#include "lib/exception.h"
#include "lib/path.h"

namespace fs = std::filesystem;

namespace {

struct Row {
  std::string name, kind, text;
  double length = 0, width = 0, height = 0, nominal = 0, low = 0, radiant = 0, temp = 0;
};

// The source folder and the staged program folder, as the build gives them.
std::string SourceDir() { return ARD_SOURCE_DIR; }
std::string StageDir() { return ARD_STAGE_DIR; }

std::vector<Row> ReadRows() {
  std::ifstream in(SourceDir() + "/data/emitters.tsv");
  std::vector<Row> rows;
  std::string line;
  bool header = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!header) {
      header = true;
      continue;
    }
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) f.push_back(field);
    if (f.size() != 10) {
      ADD_FAILURE() << "row of " << f.size() << " fields: " << line;
      continue;
    }
    Row r;
    r.name = f[0];
    r.kind = f[1];
    r.length = std::stod(f[2]);
    r.width = std::stod(f[3]);
    r.height = std::stod(f[4]);
    r.nominal = std::stod(f[5]);
    r.low = std::stod(f[6]);
    r.radiant = std::stod(f[7]);
    r.temp = std::stod(f[8]);
    r.text = f[9];
    rows.push_back(r);
  }
  if (rows.size() != 20) ADD_FAILURE() << rows.size() << " types in " << SourceDir() << "/data/emitters.tsv";
  return rows;
}

double Radiant(const Row& r) { return r.radiant * r.nominal; }

// The reflector's beam of a kind: cut-off angles from the vertical along and across
// the emitter [deg], spread over +-5 deg in 5 even steps (a soft edge).
struct Beam {
  double along, across;
};
Beam KindBeam(const Row& r) { return r.kind == "bright" ? Beam{65, 65} : Beam{75, 60}; }
const int kSteps = 5;
double StepAngle(double angle, int k) { return (angle + 5.0 * (k - 2) / 2) * M_PI / 180; }
// The models reach 40 m down.
const double kDepth = 40;

const double kGaussX[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
const double kGaussW[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};

// Integral of g(s, t) over [x1,x2]x[y1,y2] by 3 x 3 Gauss points on panels of at
// most `panel` metres.
template <class G>
double Quadrature(double x1, double x2, double y1, double y2, double panel, G g) {
  if (x1 >= x2 || y1 >= y2) return 0;
  const int nx = int(std::ceil((x2 - x1) / panel)), ny = int(std::ceil((y2 - y1) / panel));
  const double hx = (x2 - x1) / nx, hy = (y2 - y1) / ny;
  double sum = 0;
  for (int i = 0; i < nx; i++)
    for (int j = 0; j < ny; j++)
      for (int a = 0; a < 3; a++)
        for (int b = 0; b < 3; b++)
          sum += kGaussW[a] * kGaussW[b] / 4 * hx * hy *
                 g(x1 + hx * (i + 0.5 + kGaussX[a] / 2), y1 + hy * (j + 0.5 + kGaussX[b] / 2));
  return sum;
}

// The projected solid angle of the beam of cut-off tangents ta, tc: the integral of
// cos(theta) over its directions, on the plane at unit distance.
double BeamShare(double ta, double tc) {
  return 4 * Quadrature(0, ta, 0, tc, 0.02, [](double p, double q) {
           const double w = 1 + p * p + q * q;
           return 1 / (w * w);
         });
}

// Irradiance on a horizontal element at (x, y, z) below the aperture of uniform
// exitance M = radiant power / area: every element radiates M dA with an intensity
// in proportion to cos(theta) inside its beam, so that it adds
// M z^2 / d^4 / (beam share) dA at a point inside its beam and nothing outside.
double Physical(const Row& r, double x, double y, double z) {
  if (z > kDepth) return 0;
  const double m = Radiant(r) / (r.length * r.width);
  const double d = std::sqrt(x * x + y * y + z * z);
  const double panel = std::max(0.05 * z, std::min(0.25, d / 8)) + 0.02 * d;
  const Beam beam = KindBeam(r);
  double sum = 0;
  for (int k = 0; k < kSteps; k++) {
    const double ta = std::tan(StepAngle(beam.along, k)), tc = std::tan(StepAngle(beam.across, k));
    // The aperture's elements that see the point inside the beam.
    const double x1 = std::max(-r.length / 2, x - z * ta), x2 = std::min(r.length / 2, x + z * ta);
    const double y1 = std::max(-r.width / 2, y - z * tc), y2 = std::min(r.width / 2, y + z * tc);
    sum += Quadrature(x1, x2, y1, y2, panel, [&](double s, double t) {
             const double q = (x - s) * (x - s) + (y - t) * (y - t) + z * z;
             return z * z / (q * q);
           }) / BeamShare(ta, tc);
  }
  return m * sum / kSteps;
}

TEST(EmitterTypes, TwentyPlausibleGasFiredEmitters) {
  const std::vector<Row> rows = ReadRows();
  ASSERT_EQ(20u, rows.size());
  std::set<std::string> names;
  int bright = 0, dark = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_LE(r.name.size(), 13u);
    EXPECT_TRUE(std::all_of(r.name.begin(), r.name.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '-'; }));
    std::string lower = r.name;
    for (char& c : lower) c = char(std::tolower((unsigned char)c));
    EXPECT_TRUE(names.insert(lower).second) << "names differ only in case";
    bright += r.kind == "bright";
    dark += r.kind == "dark";
    // Gas-fired radiant heaters: some kW to some tens of kW, two stages or one.
    EXPECT_GE(r.nominal, 3000.0);
    EXPECT_LE(r.nominal, 60000.0);
    EXPECT_GT(r.low, 0.5 * r.nominal);
    EXPECT_LE(r.low, r.nominal);
    char buf[32];
    for (double p : {r.nominal, r.low}) {
      std::snprintf(buf, sizeof buf, "%.6g", p);
      EXPECT_EQ(p, std::stod(buf)) << "more than 6 significant digits";
    }
    EXPECT_GE(r.radiant, 0.4);
    EXPECT_LE(r.radiant, 0.75);
    // Luminous ceramic surfaces glow at 800-1000 deg C and are small; tubes run at
    // 300-600 deg C and are long.
    if (r.kind == "bright") {
      EXPECT_GE(r.temp, 800.0);
      EXPECT_LE(r.temp, 1000.0);
      EXPECT_LE(r.length, 3.0);
    } else {
      EXPECT_GE(r.temp, 300.0);
      EXPECT_LE(r.temp, 600.0);
      EXPECT_GE(r.length, 3.0);
    }
    EXPECT_GE(r.length, r.width);  // the length lies along model x
    // A grey surface of that size and temperature can give off the radiant power.
    const double black = 5.670374419e-8 * (std::pow(r.temp + 273.15, 4) - std::pow(293.15, 4));
    EXPECT_LE(Radiant(r) / (r.length * r.width * black), 1.0);
    EXPECT_LE(r.text.size(), 255u);
  }
  EXPECT_GE(bright, 5);
  EXPECT_GE(dark, 5);
}

class ShippedModels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CdeSetProgramPath((StageDir() + "/Ardenta").c_str());
  }
  void SetUp() override { CdeXs = CdeXSTATE{}; }
  void TearDown() override { EXPECT_EQ(XNULL, CdeXs.pending); }

  // Loads the model of a row through the kernel and checks its header.
  EmMODEL* Load(const Row& r) {
    EmMODEL* m = EmModelGet(r.name.c_str());
    if (!m) {
      ADD_FAILURE() << r.name << ": " << CdeXs.pending << " " << EmModelPath(r.name.c_str())
                    << " (the build generates it: target models)";
      CdeTake();
    }
    return m;
  }
};

TEST_F(ShippedModels, HeadersAreTheTypeTable) {
  for (const Row& r : ReadRows()) {
    SCOPED_TRACE(r.name);
    EmMODEL* m = Load(r);
    if (!m) continue;
    const EmMODELHEAD& h = m->Head();
    EXPECT_EQ(r.name, h.name);
    EXPECT_EQ(r.text, h.text);
    EXPECT_EQ(r.length, h.size.x);
    EXPECT_EQ(r.width, h.size.y);
    EXPECT_EQ(r.height, h.size.z);
    EXPECT_EQ(r.radiant, h.radiantFraction);
    EXPECT_EQ(r.nominal, h.nominalPower);
    EXPECT_EQ(r.low, h.lowPower);
    EmModelRelease(m);
  }
  // The folder listing finds them all.
  std::set<std::string> listed;
  EmModelEnum(EM_ENUMSTART);
  while (EmMODELHEAD* h = EmModelEnum(EM_ENUMNEXT)) listed.insert(h->name);
  for (const Row& r : ReadRows()) EXPECT_EQ(1u, listed.count(r.name)) << r.name;
}

TEST_F(ShippedModels, NodesAgreeWithThePhysicalModel) {
  // Below the centre and off the axis, along and across the emitter, where the
  // field is above the threshold of the grid.
  const double points[][3] = {{0, 0, 2}, {0, 0, 4}, {0, 0, 8},   {0, 0, 15},  {3, 0, 4},
                              {0, 3, 4}, {-5, 2, 6}, {6, -4, 10}, {-2, 1, 3}, {10, 5, 12}};
  for (const Row& r : ReadRows()) {
    SCOPED_TRACE(r.name);
    EmMODEL* m = Load(r);
    if (!m) continue;
    for (const auto& p : points) {
      const double expected = Physical(r, p[0], p[1], p[2]);
      ASSERT_GT(expected, Radiant(r) / 2e4) << "a test point below the threshold";
      EXPECT_NEAR(expected, m->Value(AgPOINT(p[0], p[1], p[2])), 2e-4 * expected)
          << p[0] << " " << p[1] << " " << p[2];
    }
    EmModelRelease(m);
  }
}

TEST_F(ShippedModels, BetweenNodesTheInterpolationStaysCloseToThePhysicalModel) {
  // Trilinear interpolation on the one-metre grid of a field that falls with the
  // square of the distance errs by the order of 1/z^2: 6 % at 3.5 m, 1 % at 9.5 m.
  const double points[][3] = {{0.5, 0.5, 4.5}, {0, 0, 3.5},   {2.3, -1.7, 5.2},
                              {-4.4, 0.6, 7.7}, {1.5, 3.5, 9.5}, {0.25, 0.75, 12.25}};
  for (const Row& r : ReadRows()) {
    SCOPED_TRACE(r.name);
    EmMODEL* m = Load(r);
    if (!m) continue;
    for (const auto& p : points) {
      const double expected = Physical(r, p[0], p[1], p[2]);
      const double got = m->Value(AgPOINT(p[0], p[1], p[2]));
      EXPECT_NEAR(expected, got, 0.9 / (p[2] * p[2]) * expected)
          << p[0] << " " << p[1] << " " << p[2];
    }
    // The field is symmetric across the emitter.
    EXPECT_EQ(m->Value(AgPOINT(1.3, 2.2, 5.5)), m->Value(AgPOINT(1.3, -2.2, 5.5)));
    EmModelRelease(m);
  }
}

TEST_F(ShippedModels, FloorsFourToEightMetresBelowReceiveTheRadiantPower) {
  for (const Row& r : ReadRows()) {
    SCOPED_TRACE(r.name);
    const fs::path file = StageDir() + "/Modely/" + r.name + ".gim";
    EXPECT_LT(fs::file_size(file), 2u * 1024 * 1024);
    EmMODEL* m = Load(r);
    if (!m) continue;
    int32_t rx = 0, ry = 0;
    m->grid.GetLayer(0, &rx, &ry);
    for (double z = 4.0; z <= 8.0; z += 0.5) {
      // The grid's energy on the plane: its bilinear field integrates to the sum of
      // its nodes (one square metre each, the row iy = 0 once, the others twice).
      double grid = 0;
      for (int ix = -rx; ix <= rx; ix++)
        for (int iy = -ry; iy <= ry; iy++) grid += m->Value(AgPOINT(ix, iy, z));
      EXPECT_GE(grid, 0.95 * Radiant(r)) << "z " << z;
      // The beam itself holds the whole power on the plane: the nodes' sum agrees
      // with the physics by the accuracy of summing node by node.
      EXPECT_LE(grid, 1.005 * Radiant(r)) << "z " << z;
    }
    EmModelRelease(m);
  }
}

TEST_F(ShippedModels, TheBeamIsTheReflectorsNotNarrower) {
  // Ten degrees inside the cut-off the floor still receives radiation (a narrower
  // beam would cut it there); beyond the cut-off and its soft edge nothing arrives.
  for (const Row& r : ReadRows()) {
    SCOPED_TRACE(r.name);
    EmMODEL* m = Load(r);
    if (!m) continue;
    const Beam beam = KindBeam(r);
    const double z = 6;
    const double inAlong = r.length / 2 + z * std::tan((beam.along - 10) * M_PI / 180);
    const double inAcross = r.width / 2 + z * std::tan((beam.across - 10) * M_PI / 180);
    const double outAlong = r.length / 2 + z * std::tan((beam.along + 6) * M_PI / 180) + 1;
    const double outAcross = r.width / 2 + z * std::tan((beam.across + 6) * M_PI / 180) + 1;
    const double axis = m->Value(AgPOINT(0, 0, z));
    EXPECT_GT(m->Value(AgPOINT(inAlong, 0, z)), 0.002 * axis);
    EXPECT_GT(m->Value(AgPOINT(0, inAcross, z)), 0.002 * axis);
    EXPECT_EQ(m->Value(AgPOINT(outAlong, 0, z)), 0.0);
    EXPECT_EQ(m->Value(AgPOINT(0, outAcross, z)), 0.0);
    // The models reach 40 m down. and end within a metre further.
    EXPECT_GT(m->Value(AgPOINT(0, 0, kDepth)), 0.0);
    EXPECT_EQ(m->Value(AgPOINT(0, 0, kDepth + 1)), 0.0);
    EmModelRelease(m);
  }
}

}  // namespace
