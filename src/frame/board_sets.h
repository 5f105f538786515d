#pragma once
// The board sets: the squares' colours and, for the wood and marble sets,
// their textures, made in code from a small periodic value noise (no image
// files), one texture per square colour; each square shows its own window of
// its colour's texture (an offset and a quarter turn or mirroring of its own)
// so that no two squares look alike. The textures belong to the GL context:
// made when the context is made (makeBoardTexturesGL), deleted before it
// goes (releaseBoardTexturesGL), made on first use in a context that has
// none yet.
#include <array>
#include <cstdint>
#include <vector>

#include "app/display_choices.h"
#include "host/gl_api.h"

// How a set's squares look: a flat colour each, or a texture each.
struct BoardSetLook {
    std::array<float, 3> Light{};
    std::array<float, 3> Dark{};
    bool Textured = false;
    // The slab's rim and frame: a lit solid of this tone, a mid tone apart
    // from both square colours.
    std::array<double, 3> SlabTone{};
};

// Classic's slab: a warm mid tone between its black and white.
constexpr std::array<double, 3> kClassicSlabTone = {0.56, 0.46, 0.36};

BoardSetLook boardSetLook(BoardSetChoice set);

// The side of each texture in texels (a power of two), and the share of it
// a square shows along each side.
constexpr int kBoardTextureSize = 128;
constexpr double kSquareTextureSpan = 0.5;

// A texture's pixels, RGB rows from the bottom, kBoardTextureSize square;
// it repeats without a seam. Empty for a set without textures.
std::vector<uint8_t> makeBoardTexturePixels(BoardSetChoice set, bool light);

// Value noise in [0, 1): smooth between the points of an integer lattice,
// repeating every periodX cells along x and periodY cells along y.
double periodicValueNoise(double x, double y, int periodX, int periodY, uint32_t seed);

// Where square (0..63) takes its texture: the texture coordinates of its
// four corners in the order the board sends them (counter-clockwise from
// its low corner). Different for every square of one colour.
std::array<std::array<double, 2>, 4> squareTextureCorners(int square, BoardSetChoice set);

struct BoardTextureState {
    BoardSetChoice Set = BoardSetChoice::Classic;  // the set the textures were made for
    GLuint Light = 0;
    GLuint Dark = 0;
    double MakingSec = 0;  // how long the last making took, pixels and sending
};

extern BoardTextureState boardTextureState;

// Makes the textures of a textured set in the current context (deleting
// those of another set first); nothing for a set without textures.
void makeBoardTexturesGL(BoardSetChoice set);
// The texture of a square colour of that set, made first when the context
// has none for it.
GLuint boardTextureGL(BoardSetChoice set, bool light);
// Deletes the textures while the context that made them is current.
void releaseBoardTexturesGL();
// Forgets them without a GL call (the context is gone with them).
void resetBoardTextureState();
