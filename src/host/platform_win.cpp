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
}  // namespace

bool loadPlatformTables(std::wstring& missing) {
    HMODULE user32 = systemLibrary(L"user32.dll");
    HMODULE gdi32 = systemLibrary(L"gdi32.dll");
    HMODULE kernel32 = systemLibrary(L"kernel32.dll");
    HMODULE advapi32 = systemLibrary(L"advapi32.dll");
    HMODULE comctl32 = systemLibrary(L"comctl32.dll");
    HMODULE shell32 = systemLibrary(L"shell32.dll");
    HMODULE comdlg32 = systemLibrary(L"comdlg32.dll");
    HMODULE opengl32 = systemLibrary(L"opengl32.dll");

#define TW_RESOLVE_WIN(dll, name, need, ret, params) resolve(dll, #name, win.name);
    TW_WIN_FUNCTIONS(TW_RESOLVE_WIN)
#undef TW_RESOLVE_WIN
#define TW_RESOLVE_GL(name, ret, params) resolve(opengl32, "gl" #name, gl.name);
    TW_GL_FUNCTIONS(TW_RESOLVE_GL)
#undef TW_RESOLVE_GL

    missing = missingPlatformFunction(WinNeed::startup);
    return missing.empty();
}

std::wstring missingPlatformFunction(WinNeed need) {
    const auto needed = [need](WinNeed entry) {
        return entry == WinNeed::startup || (need == WinNeed::saver && entry == WinNeed::saver);
    };
#define TW_CHECK_WIN(dll, name, entryNeed, ret, params) \
    if (needed(WinNeed::entryNeed) && !win.name) return widen(#dll) + L"!" + widen(#name);
    TW_WIN_FUNCTIONS(TW_CHECK_WIN)
#undef TW_CHECK_WIN
    if (need != WinNeed::saver) return {};
#define TW_CHECK_GL(name, ret, params) \
    if (!gl.name) return L"opengl32!gl" + widen(#name);
    TW_GL_FUNCTIONS(TW_CHECK_GL)
#undef TW_CHECK_GL
    return {};
}
