/*
 * Fills the two function tables, win and gl, by looking up names in the system libraries, then
 * reports the first needed entry that is still null. Both steps expand the same lists, so a new
 * entry for a library already listed is resolved and checked without a change here. Where the
 * caller names an activity, that decides which entries are looked up and so which libraries are
 * loaded.
 */
#include "host/gl_api.h"
#include "host/win_api.h"

WinApi win;

namespace {
HMODULE systemLibrary(const wchar_t* name) {
    HMODULE m = GetModuleHandleW(name);
    return m ? m : LoadLibraryW(name);
}

template <typename F>
void resolve(HMODULE lib, const char* name, F& slot) {
    FARPROC p = lib ? GetProcAddress(lib, name) : nullptr;
    slot = reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

std::wstring widen(const char* s) { return std::wstring(s, s + strlen(s)); }

// The system libraries by the names the tables use, each loaded when the
// first entry that needs it is resolved.
struct Libraries {
    // The member names have to match the dll column of TW_WIN_FUNCTIONS, because the resolving
    // macro puts that word after "libs.".
    HMODULE user32 = nullptr;
    HMODULE gdi32 = nullptr;
    HMODULE kernel32 = nullptr;
    HMODULE advapi32 = nullptr;
    HMODULE comctl32 = nullptr;
    HMODULE shell32 = nullptr;
    HMODULE opengl32 = nullptr;
};

HMODULE library(HMODULE& slot, const wchar_t* name) {
    if (!slot) slot = systemLibrary(name);
    return slot;
}

// Resolves the entries for which `wanted(need)` holds, and the GL table too
// when `withGl`.
template <typename Wanted>
void resolveTables(Wanted wanted, bool withGl) {
    // Kept between calls, so loading Startup and then Saver reuses the handles. Each type of
    // Wanted gets its own copy.
    static Libraries libs;
// The library is fetched inside the if, so an entry that is not wanted does not load its library:
// the saver's call leaves comctl32 and shell32 alone.
#define TW_RESOLVE_WIN(dll, name, need, ret, params) \
    if (wanted(WinNeed::need)) resolve(library(libs.dll, L"" #dll ".dll"), #name, win.name);
    TW_WIN_FUNCTIONS(TW_RESOLVE_WIN)
#undef TW_RESOLVE_WIN
    if (!withGl) return;
    HMODULE opengl32 = library(libs.opengl32, L"opengl32.dll");
#define TW_RESOLVE_GL(name, ret, params) resolve(opengl32, "gl" #name, gl.name);
    TW_GL_FUNCTIONS(TW_RESOLVE_GL)
#undef TW_RESOLVE_GL
}
}  // namespace

bool loadPlatformTables(WinNeed activity, std::wstring& missing) {
    resolveTables(
        [activity](WinNeed entry) {
            return entry == WinNeed::Startup || entry == WinNeed::Optional || entry == activity;
        },
        activity == WinNeed::Saver);
    missing = missingPlatformFunction(activity);
    return missing.empty();
}

bool loadPlatformTables(std::wstring& missing) {
    resolveTables([](WinNeed) { return true; }, true);
    missing = missingPlatformFunction(WinNeed::Startup);
    return missing.empty();
}

std::wstring missingPlatformFunction(WinNeed need) {
    const auto needed = [need](WinNeed entry) {
        // A missing optional entry is not reported; asking with Optional checks just the start-up
        // entries.
        return entry == WinNeed::Startup || (entry == need && need != WinNeed::Optional);
    };
#define TW_CHECK_WIN(dll, name, entryNeed, ret, params) \
    if (needed(WinNeed::entryNeed) && !win.name) return widen(#dll) + L"!" + widen(#name);
    TW_WIN_FUNCTIONS(TW_CHECK_WIN)
#undef TW_CHECK_WIN
    if (need != WinNeed::Saver) return {};
#define TW_CHECK_GL(name, ret, params) \
    if (!gl.name) return L"opengl32!gl" + widen(#name);
    TW_GL_FUNCTIONS(TW_CHECK_GL)
#undef TW_CHECK_GL
    return {};
}
