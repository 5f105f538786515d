/*
 * Seeds one 64-bit Mersenne Twister from the clock during static initialisation and draws doubles
 * from it; each draw advances the shared state, with no lock around it.
 */
#include "app/random.h"

#include <chrono>

namespace {
std::mt19937_64 makeGenerator() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return std::mt19937_64(static_cast<unsigned long long>(static_cast<long long>(ns)));
}
}  // namespace

RandomState randomState{makeGenerator()};

double randomUnit() {
    for (;;) {
        double u = std::generate_canonical<double, 53>(randomState.Generator);
        if (u < 1.0) return u;  // drawn again in the rare case it rounds to 1
    }
}
