// Plane geometry of the envelope: polygon area and the irradiance of a radiating
// rectangle.
#pragma once
#include "lib/point.h"

// Area of the plane polygon through the x and y of n points in order; 0 when n < 3.
double EmPolygonArea(const AgPOINT* p, int n);

// Irradiance [W/m2] at a point from the rectangle [0,a] x [0,b] radiating E: (x, y)
// is the foot of the point on the rectangle's plane, h its distance (at least 0.01).
double EmRectIrradiance(double x, double y, double h, double a, double b, double E);
