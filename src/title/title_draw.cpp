#include "title/title_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/clamp.h"
#include "app/settings.h"
#include "chess/chess_state.h"
#include "draw/gl_draw.h"
#include "host/gl_api.h"
#include "title/title_raster.h"
#include "title/upper_case.h"

namespace {
constexpr double kFadeInSec = 2.3;
constexpr double kNearPlane = 0.12;  // as in the frame's projection
constexpr double kSceneHalfWidth = 4.25;
constexpr double kSceneHeight = 1.72;
constexpr double kSmallestLegibleScale = 0.5;

bool titleDue(const FrameInput& frame) {
    const ChessGameState& game = frame.Chess.Game;
    if (frame.Settings.GameMode != GameModeChoice::Historical || !game.Active || game.HistoricalTitle.empty() ||
        titleState.FontPacks.empty())
        return false;
    if (!game.Historical || game.ScriptIndex >= static_cast<int64_t>(game.Script.size())) return false;
    // The ending of a game (the mated king, the pieces fading out) shows no title.
    const GamePhase p = game.Phase;
    return p != GamePhase::MateFade && p != GamePhase::MateHold && p != GamePhase::MateBurst &&
           p != GamePhase::GameOver;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string textureKey(const std::string& white, const std::string& black, const std::string& meta,
                       const HistoricalTitleFontPack& pack) {
    return white + "|" + black + "|" + meta + "|" + std::to_string(pack.MainFont);
}
}  // namespace

int projectedSceneTopY(int /*w*/, int h, Vec3 eye, Vec3 target, double fieldOfViewDeg, double boardAngleDeg) {
    const Vec3 f = normalize(target - eye);
    Vec3 r = normalize({f.Y, -f.X, 0});  // f x (0, 0, 1)
    if (dot(r, r) < 1e-10) r = {1, 0, 0};
    const Vec3 u = cross(r, f);
    const double a = boardAngleDeg * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double t = std::tan(std::numbers::pi * fieldOfViewDeg / 360);
    if (t <= 1e-9) return h / 2;

    const double corners[4][2] = {{-kSceneHalfWidth, -kSceneHalfWidth},
                                  {kSceneHalfWidth, -kSceneHalfWidth},
                                  {kSceneHalfWidth, kSceneHalfWidth},
                                  {-kSceneHalfWidth, kSceneHalfWidth}};
    int best = -1;
    for (double z : {0.0, kSceneHeight}) {
        for (const auto& corner : corners) {
            const Vec3 p{corner[0] * c - corner[1] * s, corner[0] * s + corner[1] * c, z};
            const Vec3 d = p - eye;
            const double depth = dot(d, f);
            if (depth <= kNearPlane) continue;
            const int py = static_cast<int>(h * ((dot(d, u) / (depth * t)) + 1) * 0.5);
            best = std::max(best, std::clamp(py, 0, h));
        }
    }
    return best < 0 ? h / 2 : best;
}

std::pair<std::string, std::string> historicalTitleNames(const ChessGameState& game) {
    const std::string& title = game.HistoricalTitle;
    const size_t split = title.find(" v ");
    if (split == std::string::npos) return {upperCaseText(title), std::string()};
    return {upperCaseText(title.substr(0, split)), upperCaseText(title.substr(split + 3))};
}

std::string historicalMetaLine(const ChessGameState& game) {
    const std::string parts[3] = {upperCaseText(trimmed(game.HistoricalEvent)),
                                  upperCaseText(trimmed(game.HistoricalLocation)), trimmed(game.HistoricalYear)};
    std::string line;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!line.empty()) line += " \u00B7 ";
        line += part;
    }
    return line;
}

HistoricalTitlePlacement placeHistoricalTitle(int w, int h, int sceneTop, int texW, int texH) {
    const int upper = h - std::max(12, h / 60);
    int lower = std::min(upper - 24, sceneTop + std::max(12, h / 55));
    const int avail = upper - lower;

    double scale = 1;
    if (texW > w - 36 && texW > 0) scale = std::min(1.0, double(w - 36) / texW);
    if (texH > avail && texH > 0) scale = std::min(scale, double(avail) / texH);
    if (scale <= 0) scale = 1;

    const int hs = static_cast<int>(0.5 + texH * scale);
    if (hs < avail) lower += (avail - hs) / 2;

    HistoricalTitlePlacement p;
    p.HistoricalTitleX = w / 2;
    p.HistoricalTitleY = lower + hs / 2;
    p.HistoricalTitleLevel = 0;
    p.HistoricalTitleScale = scale;
    p.HistoricalTitleInit = true;
    return p;
}

double historicalTitleAlpha(const ChessGameState& game, double now) {
    return smootherstep(clamp01((now - game.HistoricalTitleStart) / kFadeInSec));
}

bool ensureHistoricalTitleTexture(const std::string& whiteName, const std::string& blackName,
                                  const std::string& metaLine, const HistoricalTitleFontPack& pack) {
    const std::string key = textureKey(whiteName, blackName, metaLine, pack);
    if (titleState.Texture != 0 && titleState.TextureKey == key) return true;

    clearHistoricalTitleTexture();
    const std::optional<HistoricalTextRaster> raster =
        composeHistoricalTitleRaster(whiteName, blackName, metaLine, pack);
    if (!raster || raster->Pixels.empty()) return false;

    GLuint name = 0;
    gl.GenTextures(1, &name);
    if (name == 0) return false;
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, raster->W, raster->H, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  raster->Pixels.data());
    titleState.Texture = name;
    titleState.TextureWidth = raster->W;
    titleState.TextureHeight = raster->H;
    titleState.TextureKey = key;
    titleState.TextureInk = historicalInkRects(*raster);
    return true;
}

void drawHistoricalTitleTexture(double x, double y, double scale, double alpha) {
    if (titleState.Texture == 0 || titleState.TextureWidth < 1 || titleState.TextureHeight < 1 || alpha <= 0.001) return;
    if (titleState.TextureInk.empty()) return;
    gl.Enable(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, titleState.Texture);
    glColorRGBA(1, 1, 1, alpha);
    // The lower-left corner goes to a whole pixel: a texture of odd size
    // centred on a whole pixel would otherwise put every texel halfway
    // between two pixels, and linear filtering would blur the text.
    const double w = titleState.TextureWidth, h = titleState.TextureHeight;
    const double left = std::round(x - w * scale * 0.5), bottom = std::round(y - h * scale * 0.5);
    // Only the parts with ink are drawn, each as the part of the whole
    // texture's quad it covers, so every pixel shows what the whole quad
    // would: the rest of the texture is fully transparent. At scale 1 a
    // pixel shows exactly one texel; scaled, linear filtering reaches half a
    // texel beyond the ink.
    const double reach = scale == 1 ? 0 : 0.5;
    const auto corner = [&](double s, double t) {
        gl.TexCoord2d(s / w, t / h);
        gl.Vertex3d(left + s * scale, bottom + t * scale, 0);
    };
    gl.Begin(GL_QUADS);
    for (const TitleTexelRect& ink : titleState.TextureInk) {
        const double s0 = std::max(0.0, ink.X0 - reach), s1 = std::min(w, ink.X1 + reach);
        const double t0 = std::max(0.0, ink.Y0 - reach), t1 = std::min(h, ink.Y1 + reach);
        corner(s0, t0);
        corner(s1, t0);
        corner(s1, t1);
        corner(s0, t1);
    }
    gl.End();
    gl.Disable(GL_TEXTURE_2D);
}

void clearHistoricalTitleTexture() {
    if (titleState.Texture != 0 && titlePlatform.HasGlContext(titlePlatform.Context)) gl.DeleteTextures(1, &titleState.Texture);
    titleState.Texture = 0;
    titleState.TextureWidth = 0;
    titleState.TextureHeight = 0;
    titleState.TextureKey.clear();
    titleState.TextureInk.clear();
}

void releaseHistoricalTitleForNewGame() {
    clearHistoricalTitleTexture();
    titleState.RasterCache = {};
    titleState.Placement = HistoricalTitlePlacement{};
    titleState.OtherPlacements.clear();
}

namespace {
// The placement kept for a view of w x h pixels: one per view size, each
// made on the first frame of the game that shows the title in such a view.
HistoricalTitlePlacement& titlePlacementForView(int w, int h) {
    HistoricalTitlePlacement& first = titleState.Placement;
    if (!first.HistoricalTitleInit || (first.Width == w && first.Height == h)) return first;
    for (HistoricalTitlePlacement& p : titleState.OtherPlacements)
        if (p.Width == w && p.Height == h) return p;
    return titleState.OtherPlacements.emplace_back();
}
}  // namespace

void drawHistoricalTitleGL(int w, int h, const FrameInput& frame) {
    const ChessGameState& game = frame.Chess.Game;
    // The title learns of a new game by itself, from the game's serial
    // number, so the chess driver never calls into drawing code.
    if (titleState.GameSerial != game.Serial) {
        releaseHistoricalTitleForNewGame();
        titleState.GameSerial = game.Serial;
    }
    if (!titleDue(frame)) return;
    const HistoricalTitleFontPack& pack = titleState.FontPacks.front();
    const auto [white, black] = historicalTitleNames(game);
    const std::string meta = historicalMetaLine(game);
    HistoricalTitlePlacement& placement = titlePlacementForView(w, h);

    if (!placement.HistoricalTitleInit) {
        if (!ensureHistoricalTitleTexture(white, black, meta, pack)) return;
        const int top = projectedSceneTopY(w, h, frame.Camera.Eye, frame.Camera.Target, frame.Camera.FieldOfView,
                                           frame.BoardAngle);
        placement = placeHistoricalTitle(w, h, top, titleState.TextureWidth, titleState.TextureHeight);
        placement.Width = w;
        placement.Height = h;
    }
    if (!ensureHistoricalTitleTexture(white, black, meta, pack)) return;

    const double alpha = historicalTitleAlpha(game, frame.Now);
    const double x = placement.HistoricalTitleX > 0 ? double(placement.HistoricalTitleX) : double(w / 2);
    const double y = placement.HistoricalTitleY > 0 ? double(placement.HistoricalTitleY) : double(3 * h / 4);
    const double scale = placement.HistoricalTitleScale > 0 ? placement.HistoricalTitleScale : 1.0;
    // Shrunk below half its size, linear filtering without mipmaps skips
    // texels and the strokes of the letters break up (a preview box of
    // 152 x 112 pixels would show the title at a quarter): such a view shows
    // no title at all.
    if (scale < kSmallestLegibleScale) return;

    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.Ortho(0, w, 0, h, -1, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
    drawHistoricalTitleTexture(x, y, scale, alpha);
    gl.PopMatrix();
    gl.MatrixMode(GL_PROJECTION);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
}
