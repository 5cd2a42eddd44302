// Points and vectors in three-dimensional space, and the geometry's tolerance.
#pragma once

// The one tolerance of the geometry: point equality, the solver's rank test and
// the axis cases of the polar angle.
extern double AgEpsilon;
void AgSetEpsilon(double e);

struct AgPOINT {
  double x = 0, y = 0, z = 0;

  constexpr AgPOINT() = default;
  constexpr AgPOINT(double x, double y, double z) : x(x), y(y), z(z) {}

  AgPOINT& operator+=(const AgPOINT& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AgPOINT& operator-=(const AgPOINT& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AgPOINT& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AgPOINT& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  // Cross product: this x v.
  AgPOINT& operator%=(const AgPOINT& v) {
    *this = AgPOINT(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    return *this;
  }
};

// Cylindrical coordinates: distance from the z axis, angle in the xy plane, z.
struct AgCYLPOINT {
  double r = 0, phi = 0, z = 0;
  constexpr AgCYLPOINT() = default;
  constexpr AgCYLPOINT(double r, double phi, double z) : r(r), phi(phi), z(z) {}
};

// Spherical coordinates: distance from the origin, angle in the xy plane, angle from +z.
struct AgSPHPOINT {
  double r = 0, phi = 0, theta = 0;
  constexpr AgSPHPOINT() = default;
  constexpr AgSPHPOINT(double r, double phi, double theta) : r(r), phi(phi), theta(theta) {}
};

inline constexpr AgPOINT AgE0{0, 0, 0};
inline constexpr AgPOINT AgE1{1, 0, 0};
inline constexpr AgPOINT AgE2{0, 1, 0};
inline constexpr AgPOINT AgE3{0, 0, 1};

inline AgPOINT operator+(const AgPOINT& a, const AgPOINT& b) { return AgPOINT(a.x + b.x, a.y + b.y, a.z + b.z); }
inline AgPOINT operator-(const AgPOINT& a, const AgPOINT& b) { return AgPOINT(a.x - b.x, a.y - b.y, a.z - b.z); }
inline AgPOINT operator-(const AgPOINT& a) { return AgPOINT(-a.x, -a.y, -a.z); }
// Dot product.
inline double operator*(const AgPOINT& a, const AgPOINT& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline AgPOINT operator*(const AgPOINT& a, double s) { return AgPOINT(a.x * s, a.y * s, a.z * s); }
inline AgPOINT operator/(const AgPOINT& a, double s) { return AgPOINT(a.x / s, a.y / s, a.z / s); }
// Cross product a x b.
inline AgPOINT operator%(const AgPOINT& a, const AgPOINT& b) {
  return AgPOINT(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Equal when every coordinate differs by at most AgEpsilon (not transitive).
bool operator==(const AgPOINT& a, const AgPOINT& b);
bool operator==(const AgCYLPOINT& a, const AgCYLPOINT& b);
bool operator==(const AgSPHPOINT& a, const AgSPHPOINT& b);

double AgLength(const AgPOINT& v);
// The angle between two non-null vectors, in [0, pi].
double AgAngle(const AgPOINT& a, const AgPOINT& b);
