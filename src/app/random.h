#pragma once
// The one pseudo-random generator of the process, seeded from the clock at
// start-up and never reseeded.
#include <random>

struct RandomState {
    std::mt19937_64 Generator;
};

extern RandomState randomState;

// Uniform in [0, 1).
double randomUnit();
