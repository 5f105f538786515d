#include "frame/board_sets.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "app/clamp.h"

BoardTextureState boardTextureState;

BoardSetLook boardSetLook(BoardSetChoice set) {
    switch (set) {
        case BoardSetChoice::Classic: break;
        case BoardSetChoice::Walnut: return {{1, 1, 1}, {1, 1, 1}, true, {0.42, 0.27, 0.16}};
        case BoardSetChoice::Marble: return {{1, 1, 1}, {1, 1, 1}, true, {0.46, 0.46, 0.45}};
        case BoardSetChoice::Tournament: return {{0.82f, 0.80f, 0.68f}, {0.24f, 0.40f, 0.22f}, false, {0.30, 0.22, 0.15}};
    }
    return {{1, 1, 1}, {0, 0, 0}, false, kClassicSlabTone};
}

namespace {
uint32_t latticeHash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

double latticeValue(int x, int y, int periodX, int periodY, uint32_t seed) {
    const int wx = ((x % periodX) + periodX) % periodX, wy = ((y % periodY) + periodY) % periodY;
    return double(latticeHash(wx, wy, seed) >> 8) / double(1u << 24);
}

double fade(double t) { return t * t * t * (t * (6 * t - 15) + 10); }

// Octaves of noise over the unit square (u, v in [0, 1)), repeating with it:
// the first octave has periodX by periodY cells, each next one twice as
// many at half the weight. In [0, 1).
double fractalNoise(double u, double v, int periodX, int periodY, int octaves, uint32_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        const int px = periodX << o, py = periodY << o;
        sum += weight * periodicValueNoise(u * px, v * py, px, py, seed + uint32_t(o) * 101u);
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

struct Rgb {
    double R, G, B;
};

Rgb mix(Rgb a, Rgb b, double t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }
Rgb scaled(Rgb a, double k) { return {a.R * k, a.G * k, a.B * k}; }

// Wood: growth rings running along u, bent by a slow noise, with fine
// fibres along them.
Rgb woodTexel(double u, double v, bool light) {
    const Rgb wood = light ? Rgb{0.80, 0.62, 0.41} : Rgb{0.56, 0.36, 0.21};
    const Rgb late = light ? Rgb{0.66, 0.47, 0.28} : Rgb{0.40, 0.24, 0.13};
    const uint32_t seed = light ? 11u : 23u;
    const double bend = fractalNoise(u, v, 1, 2, 3, seed);
    const double ripple = fractalNoise(u, v, 3, 8, 2, seed + 3);
    const double rings = v * 10 + 1.1 * bend + 0.3 * ripple;
    const double ring = std::pow(0.5 - 0.5 * std::cos(2 * std::numbers::pi * rings), 4.0);
    const double fibre = fractalNoise(u, v, 4, 64, 2, seed + 7);
    return scaled(mix(wood, late, 0.8 * ring), 0.9 + 0.2 * fibre);
}

// Marble: soft clouds with veins along the zero lines of a wave bent by
// noise, a fine second set of veins across them.
Rgb marbleTexel(double u, double v, bool light) {
    const Rgb stone = light ? Rgb{0.80, 0.79, 0.76} : Rgb{0.36, 0.40, 0.38};
    const Rgb vein = light ? Rgb{0.52, 0.52, 0.54} : Rgb{0.60, 0.64, 0.62};
    const uint32_t seed = light ? 31u : 47u;
    const double cloud = fractalNoise(u, v, 3, 3, 4, seed);
    const double wave = std::sin(std::numbers::pi * (2 * u + 3 * v + 2.4 * fractalNoise(u, v, 4, 4, 5, seed + 3)));
    const double fine = std::sin(std::numbers::pi * (4 * u - 2 * v + 3.0 * fractalNoise(u, v, 5, 5, 4, seed + 5)));
    const double veins = 1 - smoothstep(limit(std::abs(wave) / 0.14, 0.0, 1.0));
    const double thin = 1 - smoothstep(limit(std::abs(fine) / 0.05, 0.0, 1.0));
    const Rgb clouded = scaled(stone, 0.93 + 0.14 * cloud);
    return mix(clouded, vein, limit(0.85 * veins + 0.45 * thin, 0.0, 1.0));
}

uint8_t channel(double c) { return uint8_t(std::lround(limit(c, 0.0, 1.0) * 255)); }

GLuint makeTextureGL(const std::vector<uint8_t>& pixels) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // Bilinear, without smaller levels: the squares far off show their
    // texture at most about 1.5 texels to a pixel, and under a software
    // renderer each further filtering step costs time on every square's
    // pixel.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBoardTextureSize, kBoardTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return name;
}
}  // namespace

double periodicValueNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = latticeValue(ix, iy, periodX, periodY, seed), b = latticeValue(ix + 1, iy, periodX, periodY, seed);
    const double c = latticeValue(ix, iy + 1, periodX, periodY, seed), d = latticeValue(ix + 1, iy + 1, periodX, periodY, seed);
    const double low = a + (b - a) * tx, high = c + (d - c) * tx;
    return low + (high - low) * ty;
}

std::vector<uint8_t> makeBoardTexturePixels(BoardSetChoice set, bool light) {
    if (!boardSetLook(set).Textured) return {};
    std::vector<uint8_t> pixels(size_t(kBoardTextureSize) * size_t(kBoardTextureSize) * 4);
    for (int y = 0; y < kBoardTextureSize; ++y) {
        for (int x = 0; x < kBoardTextureSize; ++x) {
            const double u = (x + 0.5) / kBoardTextureSize, v = (y + 0.5) / kBoardTextureSize;
            const Rgb c = set == BoardSetChoice::Walnut ? woodTexel(u, v, light) : marbleTexel(u, v, light);
            uint8_t* p = &pixels[(size_t(y) * size_t(kBoardTextureSize) + size_t(x)) * 4];
            p[0] = channel(c.R);
            p[1] = channel(c.G);
            p[2] = channel(c.B);
            p[3] = 255;
        }
    }
    return pixels;
}

std::array<std::array<double, 2>, 4> squareTextureCorners(int square, BoardSetChoice set) {
    // 64 offsets on an 8 x 8 grid of the texture, dealt out to the squares
    // by a step prime to 64, so every square has one of its own; then a
    // quarter turn (marble) or a half turn and a mirroring that keep the
    // grain along the files (wood).
    const int cell = (square * 37 + 11) % 64;
    const double u0 = (cell % 8) / 8.0 + 0.031 * (square % 3), v0 = (cell / 8) / 8.0 + 0.027 * (square % 5);
    const int turn = set == BoardSetChoice::Walnut ? 2 * ((square * 5 + square / 8) % 2) : (square * 3 + square / 8) % 4;
    const bool mirrored = set == BoardSetChoice::Walnut && (square / 3) % 2 == 1;
    constexpr double kLocal[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<std::array<double, 2>, 4> corners{};
    for (size_t k = 0; k < 4; ++k) {
        double a = kLocal[k][0], b = kLocal[k][1];
        if (mirrored) a = 1 - a;
        for (int t = 0; t < turn; ++t) {
            const double turnedA = 1 - b;
            b = a;
            a = turnedA;
        }
        corners[k] = {u0 + kSquareTextureSpan * a, v0 + kSquareTextureSpan * b};
    }
    return corners;
}

void makeBoardTexturesGL(BoardSetChoice set) {
    if (boardTextureState.Light != 0 && boardTextureState.Set == set) return;
    releaseBoardTexturesGL();
    if (!boardSetLook(set).Textured) return;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t> light = makeBoardTexturePixels(set, true);
    const std::vector<uint8_t> dark = makeBoardTexturePixels(set, false);
    boardTextureState.Set = set;
    boardTextureState.Light = makeTextureGL(light);
    boardTextureState.Dark = makeTextureGL(dark);
    boardTextureState.MakingSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

GLuint boardTextureGL(BoardSetChoice set, bool light) {
    makeBoardTexturesGL(set);
    return light ? boardTextureState.Light : boardTextureState.Dark;
}

void releaseBoardTexturesGL() {
    const GLuint names[2] = {boardTextureState.Light, boardTextureState.Dark};
    if (names[0] != 0) gl.DeleteTextures(2, names);
    resetBoardTextureState();
}

void resetBoardTextureState() { boardTextureState = BoardTextureState{}; }
