// Conversions between Cartesian, cylindrical and spherical coordinates.
// Angles lie in (-pi, pi]; a coordinate within AgEpsilon of an axis snaps to it.
#pragma once
#include "lib/point.h"

AgPOINT AgProjectXY(const AgPOINT& p);

AgPOINT AgFromPolar(double r, double phi, double z);
AgPOINT AgFromPolar(const AgCYLPOINT& c);
AgPOINT AgFromSpherical(double r, double phi, double theta);
AgPOINT AgFromSpherical(const AgSPHPOINT& s);

AgCYLPOINT AgToPolar(double x, double y, double z);
AgCYLPOINT AgToPolar(const AgPOINT& p);
AgSPHPOINT AgToSpherical(double x, double y, double z);
AgSPHPOINT AgToSpherical(const AgPOINT& p);
