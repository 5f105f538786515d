/*
 * Keeps one line of text as a GL texture and rebuilds it only when the text or font changes.
 * ensureLineTexture compares keys, drops the old texture, has the text rastered and hands the
 * pixels to makeRasterTextureGL for upload.
 */
#include "title/line_texture.h"

#include "host/gl_api.h"
#include "title/title_raster.h"

GLuint makeRasterTextureGL(const TitleTextRaster& raster) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    if (name == 0) return 0;
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, raster.W, raster.H, 0, GL_RGBA, GL_UNSIGNED_BYTE, raster.Pixels.data());
    return name;
}

bool ensureLineTexture(TitleLineTexture& line, const std::string& text, TitleFont font) {
    const std::string key = std::to_string(font) + "|" + text;
    if (line.Texture != 0 && line.Key == key) return true;
    // The old texture goes first, so after a failure below `line` is empty and the next call tries
    // again.
    clearLineTexture(line);
    const TitleTextRaster* raster = makeTitleTextRaster(text, font, 1, 1, 1);
    if (!raster || raster->Pixels.empty()) return false;
    const GLuint name = makeRasterTextureGL(*raster);
    // Size and ink rectangles are taken here, before the raster's cache entry is erased.
    if (name != 0) line = {name, raster->W, raster->H, key, titleInkRects(*raster)};
    // Each text shows for one move: its raster is not kept.
    titleState.RasterCache.erase(titleRasterKey(text, font, 1, 1, 1));
    return name != 0;
}

void clearLineTexture(TitleLineTexture& line) {
    if (line.Texture != 0 && titlePlatform.HasGlContext(titlePlatform.Context)) gl.DeleteTextures(1, &line.Texture);
    line = TitleLineTexture{};
}
