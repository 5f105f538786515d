// Prints what a window of another program shows, for the checks of the
// installer's pages: the window's title, then each visible control inside
// it as "class|text|state", where state is "checked" or "unchecked" for
// check boxes and radio buttons, "disabled" for a control that is, and
// empty otherwise.
//
// usage: window_texts.exe TITLE
// Of the visible top-level windows with that title (spaces at its end do not
// count: the installer's pages add one), the one that is enabled
// is read: a message box rather than the window it blocks. Ends with status
// 0, or 1 when no visible window has that title.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void printUtf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

std::wstring textOf(HWND window) {
    wchar_t buffer[4096] = {};
    SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

BOOL CALLBACK printControl(HWND control, LPARAM) {
    if (!IsWindowVisible(control)) return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    std::wstring state;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (std::wstring(className) == L"Button") {
        const LONG kind = style & BS_TYPEMASK;
        if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX || kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON) {
            state = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"checked" : L"unchecked";
        }
    }
    if (!IsWindowEnabled(control)) state += state.empty() ? L"disabled" : L",disabled";
    printUtf8(std::wstring(className) + L"|" + textOf(control) + L"|" + state);
    std::fputc('\n', stdout);
    return TRUE;
}

std::wstring trimmedEnd(std::wstring text) {
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

struct Search {
    const wchar_t* Title;
    HWND Found;
};

BOOL CALLBACK findWindow(HWND window, LPARAM context) {
    Search& search = *reinterpret_cast<Search*>(context);
    if (!IsWindowVisible(window) || trimmedEnd(textOf(window)) != trimmedEnd(search.Title)) return TRUE;
    if (!search.Found || IsWindowEnabled(window)) search.Found = window;
    return !IsWindowEnabled(window);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::printf("usage: window_texts.exe TITLE\n");
        return 2;
    }
    Search search{argv[1], nullptr};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
    HWND window = search.Found;
    if (!window) return 1;
    printUtf8(textOf(window));
    std::fputc('\n', stdout);
    EnumChildWindows(window, printControl, 0);
    return 0;
}
