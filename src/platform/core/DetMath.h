#pragma once
// The non-exact math functions of gameplay, computed by our own code so that a
// battle plays bit for bit the same on every CPU and C library.
//
// A C library picks its own rounding for sin, cos, atan2 and acos: the same
// glibc gives different last bits on arm64 (where its build fuses multiply-adds)
// than on x86-64, and a phone's bionic is another library again. A difference
// of one bit in an arrow's heading grows into a different battle. These
// functions use only IEEE operations whose results are fixed (+, -, *, /,
// sqrt, fused multiply-add where we ask for one), with the same steps the x86-64
// build's C library (glibc 2.36) takes, so they return exactly what that build
// returned before, on x86-64, arm64 and armv7 alike. tests/platform/core/
// DetMathTest.cpp holds them to that library on x86-64 and to a recorded digest
// of their answers everywhere else.
//
// Everything a battle computes (the transforms, aiming, physics queries) goes
// through these; drawing and interface layout may use the C library freely.

namespace platform::DetMath {

// Sine and cosine of an angle in radians (every finite float; NaN for infinity).
float Sin(float x);
float Cos(float x);

// The angle of (x, y) in radians, in [-pi, pi], with the usual signed zeros and
// infinities.
float Atan2(float y, float x);

// Arc cosine in radians, in [0, pi]; NaN outside [-1, 1]. The one double
// function: glibc's double acos is a large table-driven routine, so this is the
// classic rational approximation instead (within one unit in the last place).
// Its double may differ from glibc's in the last bit, but rounded to float,
// which is all gameplay keeps, it gives the same answer on every input tried.
double Acos(double x);

}  // namespace platform::DetMath
