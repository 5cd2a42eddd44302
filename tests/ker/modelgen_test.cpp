// The shipped emitter models: the type table, and the model files the build
// generated from it into the staged program folder, checked against the physics of
// a Lambert radiator computed here on its own by quadrature over the surface.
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

// Irradiance on a horizontal element at (x, y, z) below a Lambert surface of
// uniform exitance M = radiant power / area: (M / pi) times the integral of
// z^2 / d^4 over the surface, by 3 x 3 Gauss points on panels that are small
// against the distance.
double Physical(const Row& r, double x, double y, double z) {
  static const double gx[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
  static const double gw[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  const double m = Radiant(r) / (r.length * r.width);
  const double d = std::sqrt(x * x + y * y + z * z);
  const double panel = std::max(0.05 * z, std::min(0.25, d / 8)) + 0.02 * d;
  const int nx = int(std::ceil(r.length / panel)), ny = int(std::ceil(r.width / panel));
  const double hx = r.length / nx, hy = r.width / ny;
  double sum = 0;
  for (int i = 0; i < nx; i++)
    for (int j = 0; j < ny; j++)
      for (int a = 0; a < 3; a++)
        for (int b = 0; b < 3; b++) {
          const double s = -r.length / 2 + hx * (i + 0.5 + gx[a] / 2);
          const double t = -r.width / 2 + hy * (j + 0.5 + gx[b] / 2);
          const double q = (x - s) * (x - s) + (y - t) * (y - t) + z * z;
          sum += gw[a] * gw[b] / 4 * hx * hy * z * z / (q * q);
        }
  return m / M_PI * sum;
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
      ASSERT_GT(expected, Radiant(r) / 5000) << "a test point below the threshold";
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

TEST_F(ShippedModels, EnergyOnAPlaneBelowAddsUpToTheRadiantPower) {
  const double R = 150;  // radius of the plane summed node by node [m]
  for (const Row& r : ReadRows()) {
    SCOPED_TRACE(r.name);
    EmMODEL* m = Load(r);
    if (!m) continue;
    for (double z : {4.0, 8.0}) {
      // The grid's energy: its bilinear field integrates to the sum of its nodes
      // (one square metre each). What the grid leaves out (below its threshold and
      // beyond it) comes from the physics: nodes of the disc, then the part of a
      // Lambert source's power that falls beyond radius R, z^2 / (R^2 + z^2).
      double grid = 0, rest = 0;
      for (int ix = -int(R); ix <= int(R); ix++)
        for (int iy = -int(R); iy <= int(R); iy++) {
          if (ix * ix + iy * iy > R * R) continue;
          const double v = m->Value(AgPOINT(ix, iy, z));
          if (v > 0)
            grid += v;
          else
            rest += Physical(r, ix, iy, z);
        }
      rest += Radiant(r) * z * z / (R * R + z * z);
      EXPECT_NEAR(Radiant(r), grid + rest, 0.005 * Radiant(r)) << "z " << z;
      // The threshold keeps most of the power where people stand.
      EXPECT_GT(grid, (z == 4.0 ? 0.88 : 0.78) * Radiant(r)) << "z " << z;
      EXPECT_LT(grid, Radiant(r));
    }
    EmModelRelease(m);
  }
}

}  // namespace
