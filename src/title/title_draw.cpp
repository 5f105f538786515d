#include "title/title_draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/clamp.h"
#include "app/settings.h"
#include "app/text_utf.h"
#include "camera/camera.h"
#include "chess/chess_state.h"
#include "draw/gl_draw.h"
#include "host/gl_api.h"
#include "title/line_texture.h"
#include "title/title_raster.h"
#include "title/upper_case.h"

namespace {
constexpr double kSceneHalfWidth = 4.25;
constexpr double kSceneHeight = 1.72;
constexpr double kSmallestLegibleScale = 0.5;

// Whether the title shows in this frame: due while the game's moves are
// played; leaving once its last move is made or its ending begins (the mated
// king, the pieces fading out), when it fades out.
enum class TitleShowing { None, Due, Leaving };

TitleShowing titleShowing(const Settings& s, const ChessGameState& game) {
    if (s.GameMode != GameModeChoice::Historical || !game.Active || game.Title.empty() ||
        titleState.FontPacks.empty())
        return TitleShowing::None;
    if (!game.HasRecord) return TitleShowing::None;
    if (game.ScriptIndex >= static_cast<int64_t>(game.Script.size())) return TitleShowing::Leaving;
    const GamePhase p = game.Phase;
    if (p == GamePhase::MateFade || p == GamePhase::MateHold || p == GamePhase::MateBurst || p == GamePhase::GameOver)
        return TitleShowing::Leaving;
    return TitleShowing::Due;
}


std::string textureKey(const std::string& white, const std::string& black, const std::string& meta,
                       const TitleFontPack& pack) {
    return white + "|" + black + "|" + meta + "|" + std::to_string(pack.MainFont);
}
}  // namespace

int projectedSceneTopY(int /*w*/, int h, Vec3 eye, Vec3 target, double fieldOfViewDeg, double boardAngleDeg) {
    const ViewAxes axes = lookAtAxes(eye, target);
    const Vec3 f = axes.F, u = axes.U;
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

std::pair<std::string, std::string> titleNames(const ChessGameState& game) {
    const std::string& title = game.Title;
    const size_t split = title.find(" v ");
    if (split == std::string::npos) return {upperCaseText(title), std::string()};
    return {upperCaseText(title.substr(0, split)), upperCaseText(title.substr(split + 3))};
}

namespace {
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string::npos) break;
        const size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        i = end;
    }
    return words;
}

// A word as compared: upper-cased, without the punctuation around it
// ("Hastings," and "(1895)" compare as HASTINGS and 1895); a dot stays, as
// in "St.".
std::string wordKey(const std::string& word) {
    const char* marks = ",;:()[]\"'";
    const size_t first = word.find_first_not_of(marks);
    if (first == std::string::npos) return {};
    return upperCaseText(word.substr(first, word.find_last_not_of(marks) - first + 1));
}

bool isDigits(const std::string& text, size_t from, size_t count) {
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// True when the word names the year: the year itself, or a season that
// begins or ends in it ("1930/31", "1895-96", "1999/2000").
bool repeatsYear(const std::string& key, const std::string& year) {
    if (year.empty()) return false;
    if (key == year) return true;
    if (year.size() != 4 || !isDigits(year, 0, 4) || !isDigits(key, 0, 4)) return false;
    if (key.size() < 7 || (key[4] != '/' && key[4] != '-')) return false;
    const std::string first = key.substr(0, 4), second = key.substr(5);
    std::string end;
    if (second.size() == 4 && isDigits(second, 0, 4)) {
        end = second;
    } else if (second.size() == 2 && isDigits(second, 0, 2)) {
        // "1899/00" ends in 1900.
        const int start = std::stoi(first);
        int full = start / 100 * 100 + std::stoi(second);
        if (full < start) full += 100;
        end = std::to_string(full);
    } else {
        return false;
    }
    return first == year || end == year;
}

// The city's words as the place names it: the place up to its first comma
// ("Hastings, England"). A PGN site such as "Hastings ENG" ends in a
// three-letter country code instead; the words before it are the city too.
std::vector<std::vector<std::string>> cityWordGroups(const std::string& place) {
    std::vector<std::vector<std::string>> groups;
    const size_t comma = place.find(',');
    std::vector<std::string> words = splitWords(place.substr(0, comma));
    for (std::string& w : words) w = wordKey(w);
    std::erase(words, std::string());
    if (words.empty()) return groups;
    groups.push_back(words);
    const std::vector<std::string> original = splitWords(place.substr(0, comma));
    const std::string& last = original.back();
    const bool code = last.size() == 3 && std::all_of(last.begin(), last.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (comma == std::string::npos && code && words.size() > 1) groups.push_back({words.begin(), words.end() - 1});
    return groups;
}

bool hasLetterOrDigit(const std::string& text) {
    // Every byte of a multi-byte UTF-8 letter is 0x80 or above.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalnum(u);
    });
}
}  // namespace

std::string eventWithoutRepeats(const std::string& event, const std::string& place, const std::string& year) {
    const std::vector<std::string> words = splitWords(event);
    std::vector<std::string> keys;
    for (const std::string& w : words) keys.push_back(wordKey(w));
    std::vector<bool> drop(words.size(), false);
    for (size_t i = 0; i < words.size(); ++i) drop[i] = repeatsYear(keys[i], year);
    for (const std::vector<std::string>& city : cityWordGroups(place)) {
        for (size_t i = 0; i + city.size() <= words.size(); ++i) {
            if (std::equal(city.begin(), city.end(), keys.begin() + static_cast<std::ptrdiff_t>(i)))
                std::fill_n(drop.begin() + static_cast<std::ptrdiff_t>(i), city.size(), true);
        }
    }
    std::string kept;
    for (size_t i = 0; i < words.size(); ++i) {
        if (drop[i]) continue;
        if (!kept.empty()) kept += ' ';
        kept += words[i];
    }
    // Punctuation that joined a dropped word ("Moscow, Ch" leaves ", Ch") goes with it.
    const char* joins = " ,;:-/";
    const size_t first = kept.find_first_not_of(joins);
    if (first == std::string::npos) return {};
    kept = kept.substr(first, kept.find_last_not_of(joins) - first + 1);
    return hasLetterOrDigit(kept) ? kept : std::string();
}

std::string titleMetaLine(const ChessGameState& game) {
    const std::string place(trimmedText(game.Location)), year(trimmedText(game.Year));
    const std::string parts[3] = {upperCaseText(eventWithoutRepeats(std::string(trimmedText(game.Event)), place, year)),
                                  upperCaseText(place), year};
    std::string line;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!line.empty()) line += " \u00B7 ";
        line += part;
    }
    return line;
}

TitlePlacement placeTitle(int w, int h, int sceneTop, int texW, int texH) {
    const int upper = h - std::max(12, h / 60);
    int lower = std::min(upper - 24, sceneTop + std::max(12, h / 55));
    const int avail = upper - lower;

    double scale = 1;
    if (texW > w - 36 && texW > 0) scale = std::min(1.0, double(w - 36) / texW);
    if (texH > avail && texH > 0) scale = std::min(scale, double(avail) / texH);
    if (scale <= 0) scale = 1;

    const int hs = static_cast<int>(0.5 + texH * scale);
    if (hs < avail) lower += (avail - hs) / 2;

    TitlePlacement p;
    p.X = w / 2;
    p.Y = lower + hs / 2;
    p.Scale = scale;
    p.Init = true;
    return p;
}

double titleFadeIn(const ChessGameState& game, double now) {
    return smootherstep(clamp01((now - game.TitleStart) / kTitleFadeInSec));
}

double titleFadeOut(double now, double dueUntil) {
    return 1 - smootherstep(clamp01((now - dueUntil) / kTitleFadeOutSec));
}

bool ensureTitleTexture(const std::string& whiteName, const std::string& blackName,
                        const std::string& metaLine, const TitleFontPack& pack) {
    const std::string key = textureKey(whiteName, blackName, metaLine, pack);
    if (titleState.Texture != 0 && titleState.TextureKey == key) return true;

    clearTitleTexture();
    const std::optional<TitleTextRaster> raster =
        composeTitleRaster(whiteName, blackName, metaLine, pack);
    if (!raster || raster->Pixels.empty()) return false;

    const GLuint name = makeRasterTextureGL(*raster);
    if (name == 0) return false;
    titleState.Texture = name;
    titleState.TextureWidth = raster->W;
    titleState.TextureHeight = raster->H;
    titleState.TextureKey = key;
    titleState.TextureInk = titleInkRects(*raster);
    return true;
}

void drawTitleQuadsGL(const DrawnTitle& title) {
    if (title.Texture == 0 || title.TextureWidth < 1 || title.TextureHeight < 1 || title.Alpha <= 0.001) return;
    if (!title.Ink || title.Ink->empty()) return;
    gl.Enable(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, title.Texture);
    glColorRGBA(1, 1, 1, title.Alpha);
    // The lower-left corner goes to a whole pixel: a texture of odd size
    // centred on a whole pixel would otherwise put every texel halfway
    // between two pixels, and linear filtering would blur the text.
    const double scale = title.Scale;
    const double w = title.TextureWidth, h = title.TextureHeight;
    const double left = std::round(title.X - w * scale * 0.5), bottom = std::round(title.Y - h * scale * 0.5);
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
    for (const TitleTexelRect& ink : *title.Ink) {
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

void clearTitleTexture() {
    if (titleState.Texture != 0 && titlePlatform.HasGlContext(titlePlatform.Context)) gl.DeleteTextures(1, &titleState.Texture);
    titleState.Texture = 0;
    titleState.TextureWidth = 0;
    titleState.TextureHeight = 0;
    titleState.TextureKey.clear();
    titleState.TextureInk.clear();
}

void releaseTitleForNewGame() {
    clearTitleTexture();
    titleState.RasterCache = {};
    titleState.Placement = TitlePlacement{};
    titleState.OtherPlacements.clear();
    titleState.DueUntil = -1;
}

namespace {
// The placement kept for a view of w x h pixels: one per view size, each
// made on the first frame of the game that shows the title in such a view.
TitlePlacement& titlePlacementForView(int w, int h) {
    TitlePlacement& first = titleState.Placement;
    if (!first.Init || (first.Width == w && first.Height == h)) return first;
    for (TitlePlacement& p : titleState.OtherPlacements)
        if (p.Width == w && p.Height == h) return p;
    return titleState.OtherPlacements.emplace_back();
}
}  // namespace

void advanceTitle(const Settings& s, const ChessGameState& game, double now) {
    // The title learns of a new game by itself, from the game's serial
    // number, so the chess driver never calls into drawing code.
    if (titleState.GameSerial != game.Serial) {
        releaseTitleForNewGame();
        titleState.GameSerial = game.Serial;
    }
    if (titleShowing(s, game) == TitleShowing::Due) titleState.DueUntil = now;
}

DrawnTitle describeTitle(const Settings& s, const ChessGameState& game, int w, int h, const CameraPose& camera,
                         double boardAngle, double now) {
    const TitleShowing showing = titleShowing(s, game);
    if (showing == TitleShowing::None) return {};
    double fadeOut = 1;
    if (showing == TitleShowing::Leaving) {
        // A title that never showed in this game does not appear at its end.
        if (titleState.DueUntil < 0) return {};
        fadeOut = titleFadeOut(now, titleState.DueUntil);
        if (fadeOut <= 0) return {};
    }
    const TitleFontPack& pack = titleState.FontPacks.front();
    auto [white, black] = titleNames(game);
    std::string meta = titleMetaLine(game);
    TitlePlacement& placement = titlePlacementForView(w, h);

    if (!placement.Init) {
        if (showing == TitleShowing::Leaving) return {};  // a view that never showed it
        if (!ensureTitleTexture(white, black, meta, pack)) return {};
        const int top = projectedSceneTopY(w, h, camera.Eye, camera.Target, camera.FieldOfView, boardAngle);
        placement = placeTitle(w, h, top, titleState.TextureWidth, titleState.TextureHeight);
        placement.Width = w;
        placement.Height = h;
    }
    if (!ensureTitleTexture(white, black, meta, pack)) return {};

    DrawnTitle title;
    title.X = placement.X > 0 ? double(placement.X) : double(w / 2);
    title.Y = placement.Y > 0 ? double(placement.Y) : double(3 * h / 4);
    title.Scale = placement.Scale > 0 ? placement.Scale : 1.0;
    // Shrunk below half its size, linear filtering without mipmaps skips
    // texels and the strokes of the letters break up (a preview box of
    // 152 x 112 pixels would show the title at a quarter): such a view shows
    // no title at all.
    if (title.Scale < kSmallestLegibleScale) return {};
    title.Shown = true;
    title.WhiteName = std::move(white);
    title.BlackName = std::move(black);
    title.MetaLine = std::move(meta);
    title.Alpha = titleFadeIn(game, now) * fadeOut;
    title.Texture = titleState.Texture;
    title.TextureWidth = titleState.TextureWidth;
    title.TextureHeight = titleState.TextureHeight;
    title.Ink = &titleState.TextureInk;
    return title;
}

void drawGameTitleGL(const FrameDescription& frame) {
    const DrawnTitle& title = frame.Title;
    if (!title.Shown) return;
    beginPixelOverlayGL(frame.View.Width, frame.View.Height);
    drawTitleQuadsGL(title);
    endPixelOverlayGL();
}
