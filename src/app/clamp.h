#pragma once
// The one clamp of the program, the easing curve every timed transition uses
// and the gentler curve of the light cones and outlines.

// Limits v to [lo, hi]: below lo becomes lo, otherwise above hi becomes hi.
// Written as two comparisons so that a NaN, for which both are false, passes
// unchanged.
template <typename T>
constexpr T limit(T v, T lo, T hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

constexpr double clamp01(double x) { return limit(x, 0.0, 1.0); }

// Smoothstep of a value already in [0, 1]: x^2 (3 - 2x).
constexpr double smoothstep(double x) { return x * x * (3 - 2 * x); }

// Smootherstep: 0 below 0, 1 above 1, x^3 (x (6x - 15) + 10) between.
constexpr double smootherstep(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return x * x * x * (x * (6 * x - 15) + 10);
}
