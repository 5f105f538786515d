#include "host/gl_api.h"
#include "host/win_api.h"

WinApi win;

namespace {
HMODULE systemLibrary(const wchar_t* name) {
    HMODULE m = GetModuleHandleW(name);
    return m ? m : LoadLibraryW(name);
}

template <typename F>
bool resolve(HMODULE lib, const char* name, F& slot) {
    FARPROC p = lib ? GetProcAddress(lib, name) : nullptr;
    slot = reinterpret_cast<F>(reinterpret_cast<void*>(p));
    return p != nullptr;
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
    HMODULE opengl32 = systemLibrary(L"opengl32.dll");

#define TW_RESOLVE_WIN(dll, name, ret, params)            \
    if (!resolve(dll, #name, win.name)) {                  \
        missing = widen(#dll) + L"!" + widen(#name);       \
        return false;                                      \
    }
    TW_WIN_FUNCTIONS(TW_RESOLVE_WIN)
#undef TW_RESOLVE_WIN
#define TW_RESOLVE_OPTIONAL(dll, name, ret, params) resolve(dll, #name, win.name);
    TW_WIN_OPTIONAL_FUNCTIONS(TW_RESOLVE_OPTIONAL)
#undef TW_RESOLVE_OPTIONAL

#define TW_RESOLVE_GL(name, ret, params)                    \
    if (!resolve(opengl32, "gl" #name, gl.name)) {          \
        missing = L"opengl32!gl" + widen(#name);            \
        return false;                                       \
    }
    TW_GL_FUNCTIONS(TW_RESOLVE_GL)
#undef TW_RESOLVE_GL
    return true;
}
