#include "title/title_state.h"

TitleState titleState;

std::vector<HistoricalTitleFontPack>& titleFontPacks = titleState.FontPacks;
std::unordered_map<std::string, HistoricalTextRaster>& titleRasterCache = titleState.RasterCache;
GLuint& titleTexture = titleState.Texture;
int& titleTextureWidth = titleState.TextureWidth;
int& titleTextureHeight = titleState.TextureHeight;
std::string& titleTextureKey = titleState.TextureKey;

void resetTitleState() { titleState = TitleState{}; }
