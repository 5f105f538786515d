// Drives the real settings window of Tarrowind.scr from another process, as a
// user would through Windows messages, and checks what it shows, says and
// stores. The window is found by its class; the expected layout below is
// written out independently of the program's own tables.
//
// usage: settings_driver.exe COMMAND [ARGS]
//   layout DPI [LANGUAGE]  all controls with class, identifier, text and rectangle
//                   (96-DPI pixels scaled by DPI/96), the window's size and
//                   position, and the defaults shown; with a language
//                   (en, de, fr, es, ru) the title is the one of that language
//   controls        enabling rules, percentage labels, the move-gap messages
//                   and those of numbers that do not read or lie outside
//                   their limits (the warning icon, the focus on the box);
//                   nothing is stored
//   restore-cancel  Restore Defaults then Cancel: the window closes, nothing stored
//   save            typed values, every display check box turned from its
//                   default and the board set Marble, then OK: the window
//                   closes, the clamped record is stored and so are the
//                   display choices (BoardSet 2)
//   restore-ok      display choices away from their defaults, then Restore
//                   Defaults and OK: exactly the default text is stored, and
//                   every display choice's default
//   save-as-shown   OK as the window shows: it closes
//   unwritable      makes the settings key read-only; OK shows the save
//                   message and the window stays open; then Cancel, and the
//                   key is made writable again and removed
//   games-typed GOOD BAD  paths typed while Play shows the famous games:
//                   Play turns to My games, the status line follows the
//                   latest path; then Cancel
//   games-big-cancel PATH  a large file typed: the window answers and paints
//                   while it is read, Cancel closes it (the time is printed)
//   close           the close box
//   fit DPI         the window inside its monitor's work area and centred there,
//                   a fixed frame, every text inside its control (measured in
//                   the control's font), edit boxes and lists one height, the
//                   link on the donation line's baseline
//   expect-focus ID the control with this identifier gets the keyboard focus
//   where ID        prints the control's centre in screen pixels
//   bad-gaps        random mode with minimum 3 and maximum 2
//   boxes N         exactly N message boxes of the window's process, each
//                   owned by the settings window, which is disabled meanwhile
//   dismiss         closes the message box
//   expect-check ID 0|1  the check box is clear (0) or ticked (1)
//   expect-text ID TEXT  the control shows TEXT
//   store-padded N  stores a settings text of N characters (FPS 20, camera
//                   tilt -7.5, the rest spaces); needs no window
//   owned SCR colon|space  starts SCR with /c:<hwnd> (or /c <hwnd>) of a window
//                   of this process: owned, centred on it, the owner
//                   disabled until the window closes, no minimise box
//   second SCR      a second /c while the window shows opens no second
//                   window, brings the first to the front and ends with 0
// Each check prints "ok: ..." or "FAIL: ..."; the exit status is the number of
// failed checks (2 for a usage error).
#include <windows.h>
#include <aclapi.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// The window is looked up by this class together with the caption in settingsWindow. If either
// changes in the program, main gives up after its 20-second wait and no command runs.
const wchar_t kClass[] = L"TarrowindConfigV62User";
const wchar_t kStoreKey[] = L"Software\\Varnek\\Tarrowind";
const wchar_t kValueName[] = L"SettingsJSONV62User";

// Compared with the stored string character by character, so key order, spacing and number
// spelling (1, not 1.0) all count. typeThenSave builds its expected record by replacing fragments
// of this text, so a fragment changed here must be changed there too.
const wchar_t kDefaultJson[] =
    L"{\"camera_speed\":0.7,\"orbit_speed\":0.7,\"fly_speed\":1,\"dive_every_sec\":44,\"fly_duration_sec\":8,"
    L"\"fly_height\":0.68,\"camera_distance\":9.5,\"field_of_view\":52,\"piece_count\":32,"
    L"\"randomize_each_start\":true,\"wireframe_thickness\":2,\"wire_overlay_opacity\":16,\"fps\":60,"
    L"\"fly_through_enabled\":false,\"board_rotation_deg_per_sec\":0,\"render_mode\":2,\"light_strength\":0.75,"
    L"\"ambient_light\":0.2,\"shading_contrast\":1.1,\"specular_strength\":0.2,\"moving_light\":false,"
    L"\"polygon_detail\":2,\"chess_game_enabled\":true,\"game_mode\":2,\"move_gap_mode\":1,\"move_gap_sec\":0.5,"
    L"\"move_gap_min_sec\":0.4,\"move_gap_max_sec\":1,\"capture_glow_sec\":0.5,\"historical_font\":8,"
    L"\"show_moving_hand\":false,\"hand_opacity\":100,\"display_captured_pieces\":true,"
    L"\"captured_piece_scale\":50,\"captured_piece_dimness\":70,\"captured_spotlight_intensity\":80,"
    L"\"initial_view\":0,\"camera_tilt_deg\":0,\"shading_style\":0,\"smoothing_amount\":100}";

// Raised by check and returned by main as the exit status.
int failures = 0;

// A failed check is counted and the command goes on, so later steps, including cleanup, still run.
// The flush lets a caller that reads through a pipe see each line at once.
void check(bool good, const std::wstring& what) {
    std::printf("%s: %ls\n", good ? "ok" : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!good) ++failures;
}

// Factor that stretches the waits on slow machines. An unset variable gives 1, and so does zero, a
// negative number or text that is no number, because atof returns 0 for the latter.
double timeScale() {
    const char* s = std::getenv("TW_E2E_TIME_SCALE");
    const double k = s ? std::atof(s) : 1.0;
    return k > 0 ? k : 1.0;
}

// Polls `done` every 50 ms for up to `seconds` (scaled); true when it held.
bool waitFor(const std::function<bool()>& done, double seconds) {
    // With a scale of 3, a wait of 10 seconds becomes 10 * 3 * 1000 = 30000 ms.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * timeScale() * 1000);
    // The condition comes before the clock, so it is tested at least once, and once more after the
    // last sleep before the wait is given up.
    while (!done()) {
        if (GetTickCount64() > end) return false;
        Sleep(50);
    }
    return true;
}

// Sends WM_GETTEXT itself because GetWindowTextW cannot fetch the text of a control in another
// process, whereas the system carries this message and its buffer across. Text beyond 1023
// characters is cut off.
std::wstring textOf(HWND w) {
    wchar_t buffer[1024] = {};
    SendMessageW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::wstring classOf(HWND w) {
    wchar_t buffer[128] = {};
    GetClassNameW(w, buffer, 128);
    return buffer;
}

// Found by its class alone: its title is in the user's language.
HWND settingsWindow() { return FindWindowW(kClass, nullptr); }

// The window shows its English words (compared with the layout below);
// in any other language only their fit is checked.
bool inEnglish(HWND window) {
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    return std::wstring(title) == L"Tarrowind - Settings";
}

// ---- the expected layout, in 96-DPI pixels ----

// Status is an identified static text whose text the program sets (not compared).
enum class Row { Heading, Edit, DropDown, Slider, Check, Text, Link, Button, Status };

// One row of the window as a user sees it. expectedWindows turns it into one to three child
// windows; the identifier goes to the field, not to its caption, and stays 0 where the row has
// nothing to address.
struct RowSpec {
    Row kind;
    std::wstring text;
    int id;
    int x, y;
    std::vector<std::wstring> items = {};  // drop-down entries
    int valueId = 0;                  // slider value label
    int width = 0, height = 0;        // texts, link and buttons
};

// Reduces the site address to its bare host, which is the link's visible text. Everything through
// the scheme separator goes first, if there is one; then the text is cut at the first slash,
// colon, question mark or hash, so a port is dropped as well. When none of these occurs, substr
// gets npos and keeps the whole rest.
std::wstring linkHost() {
    std::wstring address = TW_WEBSITE_ADDRESS_W;
    const size_t scheme = address.find(L"://");
    if (scheme != std::wstring::npos) address.erase(0, scheme + 3);
    return address.substr(0, address.find_first_of(L"/:?#"));
}

std::vector<RowSpec> expectedRows() {
    using R = Row;
    return {
        {R::Heading, L"Camera and board", 0, 22, 15},
        {R::Edit, L"&Orbit speed (0 to 4; 0 = fixed)", 1102, 22, 44},
        {R::Edit, L"&Camera distance (5.5 to 18)", 1107, 22, 74},
        {R::Edit, L"Camera &tilt (-30 to 30\u00B0)", 1136, 22, 104},
        {R::DropDown, L"&Initial view", 1135, 22, 134, {L"White - Black", L"Black - White", L"White", L"Black"}},
        {R::DropDown, L"Board (&1)", 1164, 22, 164, {L"Classic", L"Walnut", L"Marble", L"Tournament"}},
        {R::Heading, L"Chess game", 0, 22, 206},
        {R::DropDown, L"&Gap between moves", 1140, 22, 235, {L"Fixed", L"Random"}},
        {R::Edit, L"Fixed gap (0 to 20 s)", 1123, 22, 265},
        {R::Edit, L"Random minimum (0 to 20 s)", 1141, 22, 295},
        {R::Edit, L"Random maximum (0 to 20 s)", 1142, 22, 325},
        {R::Check, L"Show the moves (&2)", 1165, 22, 355},
        {R::Check, L"Evaluation bar (&3)", 1166, 244, 355},
        {R::Heading, L"Captured pieces", 0, 22, 397},
        {R::Check, L"&Display captured pieces", 1131, 22, 426},
        {R::Edit, L"Captured piece si&ze (10 to 100%)", 1132, 22, 456},
        {R::Heading, L"Moving hand", 0, 22, 498},
        {R::Check, L"Show the hand &moving the pieces", 1126, 22, 527},
        {R::Slider, L"&Hand opacity", 1129, 22, 557, {}, 1130},
        {R::Heading, L"Scene and rendering", 0, 460, 15},
        {R::Edit, L"Wireframe thic&kness (1 to 6 px)", 1111, 460, 44},
        {R::Edit, L"Ma&ximum frame rate (10 to 60 FPS)", 1112, 460, 74},
        {R::DropDown, L"Pi&ece rendering", 1115, 460, 104, {L"Wireframe", L"Solid 3D", L"Solid + wireframe"}},
        {R::DropDown, L"&Shading style", 1137, 460, 134, {L"Faceted", L"Smoothed"}},
        {R::Slider, L"Smoothing amount", 1138, 460, 164, {}, 1139},
        {R::Slider, L"&Wire overlay opacity", 1127, 460, 194, {}, 1128},
        {R::DropDown, L"&Polygon detail", 1121, 460, 224, {L"Low", L"Medium", L"High"}},
        {R::Edit, L"&Lighting strength (0 to 2)", 1116, 460, 254},
        {R::Edit, L"&Ambient light (0 to 1)", 1117, 460, 284},
        {R::Edit, L"Shadi&ng contrast (0.1 to 2.5)", 1118, 460, 314},
        {R::Edit, L"Highlight l&ustre (0 to 1.5)", 1119, 460, 344},
        {R::Check, L"Slowly mo&ve the light source", 1120, 460, 372},
        {R::Check, L"Shadows (&4)", 1162, 460, 398},
        {R::Check, L"Reflections (&5)", 1163, 682, 398},
        {R::Check, L"Mark the last move (&6)", 1161, 460, 424},
        {R::Check, L"Smooth edges (&7)", 1160, 682, 424},
        {R::Heading, L"Games", 0, 460, 460},
        {R::DropDown, L"Pla&y", 1150, 460, 489, {L"The 200 famous games", L"My games", L"Both"}},
        {R::Edit, L"PGN &file or folder", 1151, 460, 519},
        {R::Status, L"", 1153, 460, 549, {}, 0, 302, 44},
        {R::Button, L"&Browse...", 1152, 772, 549, {}, 0, 90, 26},
        {R::Text, L"If you enjoy using this screen saver, please make a donation to the author at ", 0, 22, 595, {}, 0,
         525, 22},
        {R::Link, linkHost(), 1204, 547, 595, {}, 0, 125, 22},
        {R::Button, L"&Restore defaults", 1201, 22, 630, {}, 0, 120, 30},
        {R::Text, L"Version " TW_VERSION_W, 1205, 154, 634, {}, 0, 150, 22},
        {R::Button, L"OK", 1202, 650, 630, {}, 0, 90, 30},
        {R::Button, L"Cancel", 1203, 750, 630, {}, 0, 90, 30},
    };
}

// One child window that must exist. The text and items members are borrowed pointers into the
// RowSpec list the entry was made from.
struct Expected {
    std::wstring cls;
    const std::wstring* text;  // null: not compared (edit boxes, lists, sliders, value labels)
    int id;
    int x, y, width, height;   // height 0: not compared (a list's height includes its drop-down)
    DWORD style;               // bits that must be set
    const std::vector<std::wstring>* items;
};

std::vector<Expected> expectedWindows(const std::vector<RowSpec>& rows) {
    std::vector<Expected> out;
    for (const RowSpec& r : rows) {
        const int x = r.x, y = r.y;
        switch (r.kind) {
        case Row::Heading:
            out.push_back({L"Static", &r.text, 0, x, y, 360, 22, 0, nullptr});
            break;
        case Row::Edit:
            out.push_back({L"Static", &r.text, 0, x, y + 4, 218, 22, 0, nullptr});
            // An edit box replaces its WS_BORDER by a border of its own drawing.
            out.push_back({L"Edit", nullptr, r.id, x + 222, y, 118, 24, WS_TABSTOP | ES_AUTOHSCROLL, nullptr});
            break;
        case Row::DropDown:
            out.push_back({L"Static", &r.text, 0, x, y + 4, 218, 22, 0, nullptr});
            // A list hands its WS_VSCROLL on to its drop-down part.
            out.push_back({L"ComboBox", nullptr, r.id, x + 222, y, 130, 0, WS_TABSTOP | CBS_DROPDOWNLIST, &r.items});
            break;
        case Row::Slider:
            out.push_back({L"Static", &r.text, 0, x, y + 4, 164, 22, 0, nullptr});
            out.push_back({L"msctls_trackbar32", nullptr, r.id, x + 168, y, 128, 24, WS_TABSTOP | TBS_AUTOTICKS,
                           nullptr});
            out.push_back({L"Static", nullptr, r.valueId, x + 300, y + 4, 48, 22, 0, nullptr});
            break;
        case Row::Check:
            out.push_back({L"Button", &r.text, r.id, x, y, 340, 24, WS_TABSTOP | BS_AUTOCHECKBOX, nullptr});
            break;
        case Row::Text:
            out.push_back({L"Static", &r.text, r.id, x, y, r.width, r.height, 0, nullptr});
            break;
        case Row::Link:
            // A SysLink, reached by Tab; its text is the host name as a link (not compared).
            out.push_back({L"SysLink", nullptr, r.id, x, y, r.width, r.height, WS_TABSTOP, nullptr});
            break;
        case Row::Button:
            out.push_back({L"Button", &r.text, r.id, x, y, r.width, r.height,
                           WS_TABSTOP | (r.id == 1202 ? DWORD(BS_DEFPUSHBUTTON) : 0), nullptr});
            break;
        case Row::Status:
            out.push_back({L"Static", nullptr, r.id, x, y, r.width, r.height, 0, nullptr});
            break;
        }
    }
    return out;
}

// ---- acting on the window ----

HWND control(HWND window, int id) { return GetDlgItem(window, id); }

// Sent rather than posted, so the new text is in place on return and the next step can rely on it.
// SetWindowTextW cannot change a control of another process; WM_SETTEXT can, as the system copies
// the string over.
void setText(HWND window, int id, const wchar_t* text) {
    SendMessageW(control(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Chooses a list entry as the user would: the selection, then the
// notification the list sends to its parent.
void choose(HWND window, int id, int index) {
    // CB_SETCURSEL does not make the list notify its parent. Without the WM_COMMAND that follows,
    // the window would not learn of the choice and its enabling rules would not run.
    SendMessageW(control(window, id), CB_SETCURSEL, index, 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control(window, id)));
}

// Posted, because the click may open a message box that waits for us.
void press(HWND window, int id) { PostMessageW(control(window, id), BM_CLICK, 0, 0); }

// Carries the wanted process into the EnumWindows callback and the match back out; the callback
// captures nothing, so its LPARAM is the one way in.
struct BoxSearch {
    DWORD process;
    HWND found;
};

// The message box of the window's process, or null.
HWND messageBoxOf(HWND window) {
    BoxSearch search{0, nullptr};
    GetWindowThreadProcessId(window, &search.process);
    // Goes through the top-level windows. #32770 is the system's dialog class, which message boxes
    // have too; the process test keeps out dialogs of other programs.
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<BoxSearch*>(p);
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            if (process == s->process && classOf(w) == L"#32770" && IsWindowVisible(w)) {
                s->found = w;
                // Ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The icon control of a message box, or null.
HWND iconControlOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (classOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return child;
    }
    return nullptr;
}

// The message box shows the warning icon, as the screen shows it: its
// yellow outnumbers the red of the error icon.
bool showsWarningIcon(HWND box) {
    HWND icon = iconControlOf(box);
    RECT r{};
    if (!icon || !GetWindowRect(icon, &r)) return false;
    waitFor([&] { return IsWindowVisible(icon) != FALSE; }, 2);
    Sleep(100);  // drawn once visible
    HDC screen = GetDC(nullptr);
    int yellow = 0, red = 0;
    for (LONG y = r.top; y < r.bottom; ++y) {
        for (LONG x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            const int cr = GetRValue(c), cg = GetGValue(c), cb = GetBValue(c);
            if (cr > 180 && cg > 150 && cb < 110) ++yellow;
            if (cr > 160 && cg < 90 && cb < 90) ++red;
        }
    }
    ReleaseDC(nullptr, screen);
    return yellow > 20 && yellow > red;
}

// Waits for the message box, checks its caption and text (and, for an entry
// to correct, the warning icon), and dismisses it.
void expectMessage(HWND window, const std::wstring& text, const std::wstring& what, bool warning = false) {
    HWND box = nullptr;
    if (!waitFor([&] { return (box = messageBoxOf(window)) != nullptr; }, 10)) {
        check(false, what + L": no message box");
        return;
    }
    const std::wstring shown = textOf(GetDlgItem(box, 0xFFFF));
    check(textOf(box) == L"Tarrowind" && shown == text, what + L": message \"" + shown + L"\"");
    if (warning) check(showsWarningIcon(box), what + L": the warning icon");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    check(waitFor([&] { return !IsWindow(box); }, 10), what + L": the message box closes");
    check(IsWindow(window) != FALSE, what + L": the settings window stays open");
}

// An absence cannot be waited for, so a box gets 300 ms to appear and is then looked for once.
void expectNoMessage(HWND window, const std::wstring& what) {
    Sleep(300);
    check(messageBoxOf(window) == nullptr, what + L": no message");
}

// Returns an empty string both for an empty value and for a failed read; `exists` tells the two
// apart. A value of another type, or one that does not fit the 4096 characters, counts as a failed
// read.
std::wstring storedValue(bool* exists = nullptr) {
    wchar_t buffer[4096] = {};
    DWORD size = sizeof buffer;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, kStoreKey, kValueName, RRF_RT_REG_SZ, nullptr, buffer, &size);
    if (exists) *exists = status == ERROR_SUCCESS;
    return status == ERROR_SUCCESS ? buffer : L"";
}

// A REG_DWORD stored beside the settings' text; 99 when there is none.
DWORD storedNumber(const wchar_t* name) {
    DWORD value = 99, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kStoreKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 99;
    return value;
}

// Passes only if no value was there beforehand either, so the commands that use it have to start
// without stored settings.
void expectNothingStored(const std::wstring& what) {
    bool exists = true;
    storedValue(&exists);
    check(!exists, what + L": nothing stored");
}

void expectClosed(HWND window, const std::wstring& what) {
    // The handle stops being valid once the window is destroyed; hiding it would not be enough.
    check(waitFor([&] { return !IsWindow(window); }, 10), what + L": the window closes");
}

// Replaces the first occurrence and returns the text unchanged when there is none. The fragments
// passed in include the quoted key, so a value cannot be matched under another key.
std::wstring replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
    const size_t at = text.find(from);
    if (at != std::wstring::npos) text.replace(at, from.size(), to);
    return text;
}

// ---- commands ----

// The settings window's font, made again in this process (a font handle is
// of no use in another process): the system's message font at the height
// whose lines are `lineHeight` pixels high, as the window's are.
HFONT windowFontFor(int lineHeight) {
    // The structure's size has to be filled in before the call, since Windows uses it to tell
    // which layout the caller has.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    HDC dc = GetDC(nullptr);
    HFONT found = nullptr;
    // A negative lfHeight asks for a character height, while the wanted figure is the line height,
    // which also contains the internal leading. No formula links the two for an arbitrary face, so
    // sizes are tried upwards from 1 to 199 pixels.
    for (int height = 1; height < 200 && !found; ++height) {
        face.lfHeight = -height;
        HFONT font = CreateFontIndirectW(&face);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        // The font must be out of the device context before it can be deleted.
        SelectObject(dc, old);
        // The smallest font whose lines reach the height wins: if size 12 gave lines of 15 pixels
        // and 16 were wanted, 13 would be tried next. The caller owns the font returned and
        // deletes it; the rejected ones are deleted here. The result is null if no size is tall
        // enough.
        if (tm.tmHeight >= lineHeight) {
            found = font;
        } else {
            DeleteObject(font);
        }
    }
    ReleaseDC(nullptr, dc);
    return found;
}

// The text's extent in `font`, as a control draws it.
SIZE drawnExtent(HFONT font, const std::wstring& text, bool prefix) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing and writes the extent into `r`. With `prefix` set, the
    // ampersand of an access key takes no room, so "&OK" is as wide as "OK"; otherwise it counts
    // as a character.
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Left and top, then the size: a rectangle from (10, 20) to (110, 50) reads "10,20 100x30".
std::wstring rectText(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) +
           L"x" + std::to_wstring(r.bottom - r.top);
}

void checkFit(HWND window, int dpi) {
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    check(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right && frame.bottom <= work.bottom,
          L"the window " + rectText(frame) + L" lies inside the work area " + rectText(work) + L" at " +
              std::to_wstring(dpi) + L" DPI");
    check(std::abs((frame.left - work.left) - (work.right - frame.right)) <= 1 &&
              std::abs((frame.top - work.top) - (work.bottom - frame.bottom)) <= 1,
          L"centred in the work area");
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    check((style & WS_CAPTION) == WS_CAPTION && !(style & WS_THICKFRAME) && !(style & WS_MAXIMIZEBOX) &&
              (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME),
          L"a fixed dialog frame: no sizing border, no maximise box");

    RECT client{};
    GetClientRect(window, &client);
    // The first heading is one line of text high.
    RECT heading{};
    GetWindowRect(GetWindow(window, GW_CHILD), &heading);
    HFONT font = windowFontFor(heading.bottom - heading.top);
    const bool english = inEnglish(window);
    check(true, english ? L"the window is in English: every text compared" : L"another language: texts not compared");
    const std::vector<RowSpec> rows = expectedRows();
    const std::vector<Expected> expected = expectedWindows(rows);
    size_t i = 0;
    int problems = 0, fieldHeight = 0;
    RECT previous{};
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        if (i >= expected.size()) break;
        const Expected& e = expected[i];
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        std::wstring wrong;
        const std::wstring cls = classOf(child);
        if (_wcsicmp(cls.c_str(), e.cls.c_str()) != 0) wrong += L" class " + cls;
        if (GetDlgCtrlID(child) != e.id) wrong += L" id " + std::to_wstring(GetDlgCtrlID(child));
        if (english && e.text && textOf(child) != *e.text) wrong += L" text \"" + textOf(child) + L"\"";
        if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) {
            wrong += L" outside the client area: " + rectText(r);
        }
        const DWORD childStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if ((childStyle & (WS_CHILD | WS_VISIBLE | e.style)) != (WS_CHILD | WS_VISIBLE | e.style)) {
            wrong += L" style";
        }
        // The text fits: a check box leaves room for its box, a list for its arrow.
        const bool isStatic = _wcsicmp(cls.c_str(), L"Static") == 0;
        const bool prefix = !(isStatic && (childStyle & SS_NOPREFIX));
        int room = r.right - r.left;
        const bool isButton = _wcsicmp(cls.c_str(), L"Button") == 0;
        if (isButton && (childStyle & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
            room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        } else if (_wcsicmp(cls.c_str(), L"Button") == 0) {
            room -= 8;
        }
        if (e.items) {
            room -= GetSystemMetrics(SM_CXVSCROLL) + 6;
            for (const std::wstring& item : *e.items) {
                if (drawnExtent(font, item, false).cx > room) wrong += L" item \"" + item + L"\" does not fit";
            }
        } else if (isStatic || _wcsicmp(cls.c_str(), L"Button") == 0 || e.id == 1204) {
            const std::wstring text = e.id == 1204 ? linkHost() : e.text ? textOf(child) : L"100%";
            const SIZE extent = drawnExtent(font, text, prefix);
            if (extent.cx > room || extent.cy > r.bottom - r.top) {
                wrong += L" text " + std::to_wstring(extent.cx) + L"x" + std::to_wstring(extent.cy) +
                         L" does not fit " + rectText(r);
            }
        }
        if (_wcsicmp(cls.c_str(), L"Edit") == 0 || _wcsicmp(cls.c_str(), L"ComboBox") == 0) {
            if (fieldHeight == 0) fieldHeight = r.bottom - r.top;
            if (r.bottom - r.top != fieldHeight) {
                wrong += L" height " + std::to_wstring(r.bottom - r.top) + L", not " + std::to_wstring(fieldHeight);
            }
        }
        if (e.id == 1204 && (r.left != previous.right || r.top != previous.top || r.bottom != previous.bottom)) {
            wrong += L" not on the donation line " + rectText(previous) + L": " + rectText(r);
        }
        if (!wrong.empty()) {
            ++problems;
            check(false, L"control " + std::to_wstring(i + 1) + L" (" + e.cls + L" " + std::to_wstring(e.id) +
                             L"):" + wrong);
        }
        previous = r;
    }
    DeleteObject(font);
    check(i == expected.size(), std::to_wstring(i) + L" child windows making " + std::to_wstring(rows.size()) +
                                    L" rows");
    check(problems == 0, L"every control in order, inside the window, its text fitting, fields " +
                             std::to_wstring(fieldHeight) + L" px high");
}

// The window's title is the one of the user's language (en, de, fr, es, ru).
void checkLanguage(HWND window, const std::string& language) {
    const std::pair<const char*, const wchar_t*> titles[] = {
        {"en", L"Tarrowind - Settings"},           {"de", L"Tarrowind - Einstellungen"},
        {"fr", L"Tarrowind - Param\u00E8tres"},    {"es", L"Tarrowind - Configuraci\u00F3n"},
        {"ru", L"Tarrowind - \u041F\u0430\u0440\u0430\u043C\u0435\u0442\u0440\u044B"},
    };
    for (const auto& [code, title] : titles) {
        if (language != code) continue;
        wchar_t shown[128] = {};
        GetWindowTextW(window, shown, 128);
        check(std::wstring(shown) == title, L"the window speaks the user's language: \"" + std::wstring(shown) + L"\"");
        return;
    }
    check(false, L"no title known for that language");
}

void checkDefaultsShown(HWND window) {
    // A real number shows the user's decimal separator (a comma in German).
    const std::wstring orbit = textOf(control(window, 1102));
    check((orbit == L"0.7" || (!inEnglish(window) && orbit == L"0,7")) && textOf(control(window, 1112)) == L"60" &&
              textOf(control(window, 1142)) == L"1",
          L"edit boxes show the defaults");
    check(SendMessageW(control(window, 1140), CB_GETCURSEL, 0, 0) == 1 &&
              SendMessageW(control(window, 1115), CB_GETCURSEL, 0, 0) == 2,
          L"lists show the defaults");
    check(textOf(control(window, 1128)) == L"16%" && textOf(control(window, 1130)) == L"100%" &&
              textOf(control(window, 1139)) == L"100%",
          L"percentage labels");
    check(SendMessageW(control(window, 1131), BM_GETCHECK, 0, 0) == BST_CHECKED, L"check box shows the default");
}

// The control with the keyboard focus in the window's thread.
int focusedId(HWND window) {
    // GetFocus sees just the calling thread's windows; for another process the focus has to be
    // asked of the window's own thread. The result is 0 when the query fails or nothing has the
    // focus.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus) return 0;
    return GetDlgCtrlID(info.hwndFocus);
}

// After a message about a box, the focus is on that box with its whole text selected.
void expectFocusOnItsBox(HWND window, int id, const std::wstring& what) {
    int now = 0;
    check(waitFor([&] { return (now = focusedId(window)) == id; }, 5),
          what + L": the focus is on " + std::to_wstring(id) + L" (found " + std::to_wstring(now) + L")");
    const LRESULT selection = SendMessageW(control(window, id), EM_GETSEL, 0, 0);
    const int length = static_cast<int>(textOf(control(window, id)).size());
    check(LOWORD(selection) == 0 && HIWORD(selection) == length, what + L": its text is selected");
}

// Unlike messageBoxOf it does not stop at the first box, so duplicates show up in the count.
// `allOwned` remains true when there is no box at all, so it means something only together with a
// positive count.
int countBoxes(HWND window, bool* allOwned) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    struct Search {
        DWORD process;
        HWND owner;
        int count;
        bool owned;
    } search{process, window, 0, true};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == s->process && classOf(w) == L"#32770" && IsWindowVisible(w)) {
                ++s->count;
                // A single box with another owner, or with none, settles the answer for all.
                if (GetWindow(w, GW_OWNER) != s->owner) s->owned = false;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    *allOwned = search.owned;
    return search.count;
}

void checkControls(HWND window) {
    choose(window, 1140, 0);
    check(IsWindowEnabled(control(window, 1123)) && !IsWindowEnabled(control(window, 1141)) &&
              !IsWindowEnabled(control(window, 1142)),
          L"Fixed enables only the fixed-gap box");
    choose(window, 1140, 1);
    check(!IsWindowEnabled(control(window, 1123)) && IsWindowEnabled(control(window, 1141)) &&
              IsWindowEnabled(control(window, 1142)),
          L"Random enables only the random boxes");
    choose(window, 1137, 1);
    check(IsWindowEnabled(control(window, 1138)) && IsWindowEnabled(control(window, 1139)),
          L"Smoothed enables the smoothing slider and its label");
    choose(window, 1137, 0);
    check(!IsWindowEnabled(control(window, 1138)) && !IsWindowEnabled(control(window, 1139)),
          L"Faceted disables them");

    // Dragging the thumb: the label follows every position.
    HWND slider = control(window, 1127);
    SendMessageW(slider, TBM_SETPOS, TRUE, 37);
    SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 37), reinterpret_cast<LPARAM>(slider));
    check(textOf(control(window, 1128)) == L"37%", L"wire overlay label follows the slider: " +
                                                       textOf(control(window, 1128)));

    struct Case {
        int mode;
        const wchar_t *fixed, *minimum, *maximum;
        const wchar_t* message;
        int focus;  // the box in error
    };
    const Case cases[] = {
        {1, L"0.5", L"3", L"2", L"The random maximum gap cannot be lower than the random minimum gap.", 1142},
        {1, L"0.5", L"25", L"30", L"The random minimum and maximum must be numbers between 0 and 20 seconds.", 1141},
        {0, L"", L"1", L"2", L"The fixed gap must be a number between 0 and 20 seconds.", 1123},
        {0, L"abc", L"1", L"2", L"The fixed gap must be a number between 0 and 20 seconds.", 1123},
    };
    for (const Case& c : cases) {
        choose(window, 1140, c.mode);
        setText(window, 1123, c.fixed);
        setText(window, 1141, c.minimum);
        setText(window, 1142, c.maximum);
        press(window, 1202);
        const std::wstring what = std::wstring(c.mode ? L"random " : L"fixed ") + L"'" + c.fixed + L"' '" +
                                  c.minimum + L"' '" + c.maximum + L"'";
        expectMessage(window, c.message, what);
        check(textOf(control(window, 1141)) == c.minimum, L"the typed text stays");
        expectFocusOnItsBox(window, c.focus, what);
    }
    choose(window, 1140, 1);
    setText(window, 1141, L"0.4");
    setText(window, 1142, L"1");
    expectNothingStored(L"after the rejected gaps");

    // Every number box is checked as typed: a text that does not read, or a
    // number outside the limits, is reported once, naming the box.
    struct Typed {
        int id;
        const wchar_t *text, *good, *message;
    };
    const Typed typed[] = {
        {1107, L"abc", L"9.5", L"Camera distance must be a number from 5.5 to 18."},
        {1111, L"1,5", L"2", L"Wireframe thickness must be a whole number from 1 to 6."},
        {1112, L"1000", L"60", L"Maximum frame rate must be a whole number from 10 to 60."},
        {1136, L"-999", L"0", L"Camera tilt must be a number from -30 to 30."},
    };
    for (const Typed& t : typed) {
        setText(window, t.id, t.text);
        press(window, 1202);
        const std::wstring what = L"'" + std::wstring(t.text) + L"' in " + std::to_wstring(t.id);
        expectMessage(window, t.message, what, true);
        expectFocusOnItsBox(window, t.id, what);
        setText(window, t.id, t.good);
    }
    expectNothingStored(L"after the rejected numbers");
}

void restoreThenCancel(HWND window) {
    // Typed first so that the return to 60 proves that the restore took place.
    setText(window, 1112, L"30");
    press(window, 1201);
    // The click is posted, so its effect has to be waited for.
    check(waitFor([&] { return textOf(control(window, 1112)) == L"60"; }, 5), L"Restore Defaults shows 60 FPS");
    expectNoMessage(window, L"&Restore Defaults");
    check(IsWindow(window) != FALSE, L"Restore Defaults keeps the window");
    press(window, 1203);
    expectClosed(window, L"&Cancel");
    expectNothingStored(L"Restore Defaults then Cancel");
}

// The display choices' check boxes: stored value name, identifier, default.
struct DisplayChoiceBox {
    const wchar_t* name;
    int id;
    bool byDefault;
};
constexpr DisplayChoiceBox kDisplayChoiceBoxes[] = {
    {L"ShowMoves", 1165, true},   {L"EvaluationBar", 1166, false}, {L"Shadows", 1162, true},
    {L"Reflections", 1163, false}, {L"MarkLastMove", 1161, true},  {L"SmoothEdges", 1160, true},
};

bool isChecked(HWND window, int id) { return SendMessageW(control(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void typeThenSave(HWND window) {
    setText(window, 1112, L"45");
    setText(window, 1111, L" 4 ");
    setText(window, 1102, L" 0 ");       // a fixed camera
    setText(window, 1136, L"-12.5");
    choose(window, 1121, 0);
    SendMessageW(control(window, 1120), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(control(window, 1129), TBM_SETPOS, TRUE, 45);
    // Every display choice turned from its default, the board set to Marble.
    for (const DisplayChoiceBox& box : kDisplayChoiceBoxes) {
        check(isChecked(window, box.id) == box.byDefault, std::wstring(box.name) + L" shows its default");
        SendMessageW(control(window, box.id), BM_SETCHECK, box.byDefault ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    check(SendMessageW(control(window, 1164), CB_GETCURSEL, 0, 0) == 0, L"Board shows Classic");
    choose(window, 1164, 2);
    press(window, 1202);
    expectClosed(window, L"OK");
    for (const DisplayChoiceBox& box : kDisplayChoiceBoxes) {
        const DWORD stored = storedNumber(box.name);
        check(stored == (box.byDefault ? 0u : 1u), std::wstring(box.name) + L" " + std::to_wstring(stored));
    }
    check(storedNumber(L"BoardSet") == 2, L"BoardSet " + std::to_wstring(storedNumber(L"BoardSet")));
    std::wstring expected = kDefaultJson;
    expected = replaced(expected, L"\"orbit_speed\":0.7", L"\"orbit_speed\":0");
    expected = replaced(expected, L"\"fps\":60", L"\"fps\":45");
    expected = replaced(expected, L"\"wireframe_thickness\":2", L"\"wireframe_thickness\":4");
    expected = replaced(expected, L"\"moving_light\":false", L"\"moving_light\":true");
    expected = replaced(expected, L"\"polygon_detail\":2", L"\"polygon_detail\":0");
    expected = replaced(expected, L"\"hand_opacity\":100", L"\"hand_opacity\":45");
    expected = replaced(expected, L"\"camera_tilt_deg\":0", L"\"camera_tilt_deg\":-12.5");
    const std::wstring stored = storedValue();
    check(stored == expected, L"stored " + stored);
}

void restoreThenOk(HWND window) {
    for (const DisplayChoiceBox& box : kDisplayChoiceBoxes)
        SendMessageW(control(window, box.id), BM_SETCHECK, box.byDefault ? BST_UNCHECKED : BST_CHECKED, 0);
    choose(window, 1164, 3);
    press(window, 1201);
    check(waitFor([&] { return textOf(control(window, 1112)) == L"60"; }, 5), L"Restore Defaults shows 60 FPS");
    for (const DisplayChoiceBox& box : kDisplayChoiceBoxes)
        check(isChecked(window, box.id) == box.byDefault, L"Restore Defaults puts back " + std::wstring(box.name));
    check(SendMessageW(control(window, 1164), CB_GETCURSEL, 0, 0) == 0, L"Restore Defaults chooses Classic");
    press(window, 1202);
    expectClosed(window, L"OK");
    for (const DisplayChoiceBox& box : kDisplayChoiceBoxes) {
        const DWORD stored = storedNumber(box.name);
        check(stored == (box.byDefault ? 1u : 0u), std::wstring(box.name) + L" " + std::to_wstring(stored));
    }
    check(storedNumber(L"BoardSet") == 0, L"BoardSet " + std::to_wstring(storedNumber(L"BoardSet")));
    const std::wstring stored = storedValue();
    check(stored == kDefaultJson, L"the defaults are stored (" + std::to_wstring(stored.size()) + L" characters)");
}

// Only reading is allowed on the settings key from now on.
bool makeKeyReadOnly() {
    HKEY key = nullptr;
    // Creates the key if it is missing, so the command also works when no settings have been
    // stored yet.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    EXPLICIT_ACCESSW access{};
    // The single entry of the new access list: everyone may read. Whatever a list does not grant
    // is refused, so no entry that denies writing is needed.
    access.grfAccessPermissions = KEY_READ;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    access.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    PACL acl = nullptr;
    SetEntriesInAclW(1, &access, nullptr, &acl);
    SECURITY_DESCRIPTOR sd{};
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE);
    // The descriptor merely points at the list, which therefore has to be freed after this call.
    const bool set = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
    RegCloseKey(key);
    LocalFree(acl);
    FreeSid(everyone);
    HKEY probe = nullptr;
    // Rights are checked when a key is opened, and the handle used above kept its own. Only a
    // fresh attempt to open for writing shows that the new list works.
    const bool refused = RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, KEY_WRITE, &probe) == ERROR_ACCESS_DENIED;
    if (probe) RegCloseKey(probe);
    return set && refused;
}

// Gives the key back to everyone (its owner may always change its access
// list) and removes it, so later checks start without stored settings.
bool restoreAndRemoveKey() {
    HKEY key = nullptr;
    // Asks for WRITE_DAC and nothing more, the right an owner keeps under the read-only list; a
    // request that included writing would be refused.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, WRITE_DAC, &key) != ERROR_SUCCESS) return false;
    SECURITY_DESCRIPTOR sd{};
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    // A list marked present but null grants everyone full access. An empty list would do the
    // opposite and grant nothing.
    SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
    const bool reset = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
    RegCloseKey(key);
    // The deletion needs the rights just given back, so it is tried only if that succeeded.
    return reset && RegDeleteTreeW(HKEY_CURRENT_USER, kStoreKey) == ERROR_SUCCESS;
}

void saveIntoUnwritableKey(HWND window) {
    check(makeKeyReadOnly(), L"the settings key refuses writing");
    setText(window, 1112, L"25");
    press(window, 1202);
    expectMessage(window, L"Windows could not save the screen saver settings to your user profile.", L"OK");
    check(textOf(control(window, 1112)) == L"25", L"the typed text stays");
    expectNothingStored(L"the failed save");
    press(window, 1203);
    expectClosed(window, L"&Cancel");
    check(restoreAndRemoveKey(), L"the settings key is writable again and removed");
}

// "My games" with a file that holds no playable game: OK says so, shows
// what was read in the status line and keeps the window open.
void myGamesUnreadable(HWND window, const std::wstring& path) {
    choose(window, 1150, 1);
    setText(window, 1151, path.c_str());
    press(window, 1202);
    HWND box = nullptr;
    if (!waitFor([&] { return (box = messageBoxOf(window)) != nullptr; }, 10)) {
        check(false, L"OK with nothing to play: no message box");
        return;
    }
    const std::wstring shown = textOf(GetDlgItem(box, 0xFFFF));
    const std::wstring start = L"\"My games\" needs a PGN file or folder with at least one playable game: ";
    check(shown.rfind(start, 0) == 0, L"OK with nothing to play: message \"" + shown + L"\"");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    check(waitFor([&] { return !IsWindow(box); }, 10), L"the message box closes");
    check(IsWindow(window) != FALSE, L"the settings window stays open");
    const std::wstring status = textOf(control(window, 1153));
    check(!status.empty() && shown.find(status) != std::wstring::npos, L"status line \"" + status + L"\"");
    expectNothingStored(L"OK with nothing to play");
}

// "My games" with a readable file: OK stores the two values beside the JSON.
void myGamesSaved(HWND window, const std::wstring& path) {
    choose(window, 1150, 1);
    setText(window, 1151, path.c_str());
    press(window, 1202);
    expectClosed(window, L"OK with my games");
    const DWORD source = storedNumber(L"GamesSource");
    check(source == 1, L"GamesSource " + std::to_wstring(source));
    wchar_t stored[1024] = {};
    DWORD size = sizeof stored;
    RegGetValueW(HKEY_CURRENT_USER, kStoreKey, L"GamesPath", RRF_RT_REG_SZ, nullptr, stored, &size);
    check(path == stored, L"GamesPath " + std::wstring(stored));
    check(storedValue() == kDefaultJson, L"the settings text is the defaults' 865 characters");
}

// Types a path into the Games box as the user would: the box has the focus
// (moved there by the window itself) when its text changes.
void typePath(HWND window, const std::wstring& path) {
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control(window, 1151)), TRUE);
    waitFor([&] { return focusedId(window) == 1151; }, 5);
    setText(window, 1151, path.c_str());
}

const std::wstring kReadingText = L"Reading the games...";

// Typing a path while Play shows the famous games: Play turns to "My games"
// and the status line follows each path typed, the latest one winning.
void gamesTyped(HWND window, const std::wstring& good, const std::wstring& bad) {
    check(SendMessageW(control(window, 1150), CB_GETCURSEL, 0, 0) == 0, L"Play starts at the famous games");
    typePath(window, bad);
    typePath(window, good);
    check(SendMessageW(control(window, 1150), CB_GETCURSEL, 0, 0) == 1, L"typing a path plays My games");
    std::wstring status;
    const bool goodShown = waitFor([&] { return (status = textOf(control(window, 1153))).rfind(L"1 game read", 0) == 0; }, 10);
    check(goodShown, L"the status line follows the latest path: \"" + status + L"\"");
    typePath(window, bad);
    const bool badShown = waitFor([&] {
        status = textOf(control(window, 1153));
        return status != kReadingText && status.rfind(L"1 game read", 0) != 0;
    }, 10);
    check(badShown, L"the status line follows the next path: \"" + status + L"\"");
    press(window, 1203);
    expectClosed(window, L"Cancel");
    expectNothingStored(L"typed paths then Cancel");
}

// A large file typed in: while it is read the window answers and paints,
// and Cancel closes it; prints how long that took.
void bigFileThenCancel(HWND window, const std::wstring& path) {
    typePath(window, path);
    check(waitFor([&] { return textOf(control(window, 1153)) == kReadingText; }, 10), L"the status line says it reads");
    DWORD_PTR answer = 0;
    const ULONGLONG asked = GetTickCount64();
    const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer) != 0;
    const ULONGLONG answeredMs = GetTickCount64() - asked;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const bool painted = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer) != 0;
    check(answered && painted, L"the window answers and paints while the file is read");
    const bool stillReading = textOf(control(window, 1153)) == kReadingText;
    check(stillReading, L"the file is still being read when Cancel is pressed");
    const ULONGLONG pressed = GetTickCount64();
    press(window, 1203);
    expectClosed(window, L"Cancel while reading");
    std::printf("answered in %llu ms while reading; Cancel closed the window in %llu ms\n",
                static_cast<unsigned long long>(answeredMs), static_cast<unsigned long long>(GetTickCount64() - pressed));
    expectNothingStored(L"Cancel while reading");
}

// Polls `done` every 20 ms for up to `seconds` (scaled) while handling this
// thread's messages: the owner window below belongs to this thread, and the
// settings window's process sends it messages (WM_ENABLE among them).
bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * timeScale() * 1000);
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (done()) return true;
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Starts the saver with `arguments`; the process handle, or null.
HANDLE startSaver(const std::wstring& scr, const std::wstring& arguments) {
    std::wstring line = L"\"" + scr + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return nullptr;
    }
    CloseHandle(info.hThread);
    return info.hProcess;
}

bool endsWithStatusZero(HANDLE process, const std::wstring& what) {
    const bool ended = pumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, 20);
    DWORD status = 99;
    GetExitCodeProcess(process, &status);
    check(ended && status == 0, what + L": the process ends with status " + std::to_wstring(status));
    CloseHandle(process);
    return ended;
}

// The settings window of another process started with /c:<hwnd> (or /c
// <hwnd>): it belongs to the given window, sits on its middle (as far as the
// work area lets it), has no minimise box and keeps its owner disabled until
// it closes.
void ownedBy(const std::wstring& scr, bool colon) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TarrowindTestOwner";
    RegisterClassW(&wc);
    HWND owner = CreateWindowExW(0, wc.lpszClassName, L"Screen Saver Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                                 40, 420, 460, nullptr, nullptr, wc.hInstance, nullptr);
    check(owner != nullptr, L"an owner window");
    const std::wstring handle = std::to_wstring(reinterpret_cast<UINT_PTR>(owner));
    const std::wstring form = colon ? L"/c:" + handle : L"/c " + handle;
    HANDLE process = startSaver(scr, form);
    check(process != nullptr, L"started with " + form);
    if (!process) return;
    HWND window = nullptr;
    if (!pumpUntil([&] { return (window = settingsWindow()) != nullptr && IsWindowVisible(window); }, 30)) {
        check(false, form + L": no settings window");
        TerminateProcess(process, 1);
        CloseHandle(process);
        return;
    }
    check(GetWindow(window, GW_OWNER) == owner, form + L": the window belongs to the owner");
    check(pumpUntil([&] { return !IsWindowEnabled(owner); }, 5), form + L": the owner is disabled");
    check(!(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZEBOX), form + L": no minimise box");
    RECT o{}, r{};
    GetWindowRect(owner, &o);
    GetWindowRect(window, &r);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    const LONG x = std::max(monitor.rcWork.left, std::min((o.left + o.right - width) / 2, monitor.rcWork.right - width));
    const LONG y = std::max(monitor.rcWork.top, std::min((o.top + o.bottom - height) / 2, monitor.rcWork.bottom - height));
    check(std::abs(r.left - x) <= 1 && std::abs(r.top - y) <= 1,
          form + L": centred on the owner " + rectText(o) + L": " + rectText(r));
    PostMessageW(window, WM_CLOSE, 0, 0);
    endsWithStatusZero(process, form);
    check(pumpUntil([&] { return IsWindowEnabled(owner) != FALSE; }, 5), form + L": the owner is enabled again");
    DestroyWindow(owner);
}

// A second /c while the window shows: no second window, the first comes to
// the front, the second run ends at once with status 0.
void secondWindow(HWND window, const std::wstring& scr) {
    HWND other = CreateWindowExW(0, L"STATIC", L"in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    HANDLE process = startSaver(scr, L"/c");
    check(process != nullptr, L"a second /c started");
    if (!process) return;
    endsWithStatusZero(process, L"the second /c");
    int count = 0;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            if (classOf(w) == kClass && IsWindowVisible(w)) ++*reinterpret_cast<int*>(p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    check(count == 1, std::to_wstring(count) + L" settings window(s)");
    check(pumpUntil([&] { return GetForegroundWindow() == window; }, 5), L"the open window came to the front");
    DestroyWindow(other);
}

std::wstring wideArgument(const char* text) {
    std::wstring out(std::strlen(text) + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Physical pixels, as the settings window lays itself out.
    SetProcessDPIAware();
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_driver.exe COMMAND [ARGS]\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "store-padded" && argc > 2) {
        // {"fps":20,"camera_tilt_deg":-7.5} with spaces after its brace, N characters in all.
        std::wstring text = L"{\"fps\":20,\"camera_tilt_deg\":-7.5}";
        const size_t length = static_cast<size_t>(std::atol(argv[2]));
        if (length > text.size()) text.insert(1, length - text.size(), L' ');
        HKEY key = nullptr;
        LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
        if (status == ERROR_SUCCESS) {
            status = RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
        check(status == ERROR_SUCCESS, L"stored a settings text of " + std::to_wstring(text.size()) + L" characters");
        return failures;
    }
    if (command == "owned" && argc > 3) {
        ownedBy(wideArgument(argv[2]), std::string(argv[3]) == "colon");
        return failures;
    }
    HWND window = nullptr;
    if (!waitFor([&] { return (window = settingsWindow()) != nullptr && IsWindowVisible(window); }, 20)) {
        check(false, L"no visible window of class TarrowindConfigV62User");
        return failures;
    }
    // The window is visible before its first paint; give it that moment.
    Sleep(200);
    if ((command == "layout" || command == "fit") && argc > 2) {
        if (argc > 3) checkLanguage(window, argv[3]);
        checkFit(window, std::atoi(argv[2]));
        if (command == "layout") checkDefaultsShown(window);
    } else if (command == "expect-focus" && argc > 2) {
        const int id = std::atoi(argv[2]);
        int now = 0;
        const bool reached = waitFor([&] { return (now = focusedId(window)) == id; }, 5);
        check(reached, L"the focus is on " + std::to_wstring(id) + L" (found " + std::to_wstring(now) + L")");
    } else if (command == "where" && argc > 2) {
        RECT r{};
        GetWindowRect(control(window, std::atoi(argv[2])), &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else if (command == "expect-text" && argc > 3) {
        const int id = std::atoi(argv[2]);
        const std::wstring wanted = wideArgument(argv[3]);
        std::wstring now;
        const bool reached = waitFor([&] { return (now = textOf(control(window, id))) == wanted; }, 5);
        check(reached, L"control " + std::to_wstring(id) + L" shows \"" + now + L"\"");
    } else if (command == "expect-check" && argc > 3) {
        const int id = std::atoi(argv[2]);
        const LRESULT wanted = std::atoi(argv[3]) ? BST_CHECKED : BST_UNCHECKED;
        LRESULT now = 0;
        const bool reached = waitFor([&] { return (now = SendMessageW(control(window, id), BM_GETCHECK, 0, 0)) == wanted; }, 5);
        check(reached, L"check box " + std::to_wstring(id) + L" is " + (wanted == BST_CHECKED ? L"ticked" : L"clear"));
    } else if (command == "second" && argc > 2) {
        secondWindow(window, wideArgument(argv[2]));
    } else if (command == "bad-gaps") {
        choose(window, 1140, 1);
        setText(window, 1141, L"3");
        setText(window, 1142, L"2");
    } else if (command == "boxes" && argc > 2) {
        const int wanted = std::atoi(argv[2]);
        bool owned = true;
        int count = 0;
        waitFor([&] { return (count = countBoxes(window, &owned)) == wanted; }, 5);
        check(count == wanted, std::to_wstring(count) + L" message box(es), expected " + std::to_wstring(wanted));
        if (count > 0) {
            check(owned, L"each message box belongs to the settings window");
            check(!IsWindowEnabled(window), L"the settings window is disabled while its message box shows");
        }
    } else if (command == "dismiss") {
        HWND box = messageBoxOf(window);
        check(box != nullptr, L"a message box to dismiss");
        if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
        check(waitFor([&] { return messageBoxOf(window) == nullptr; }, 5), L"the message box closes");
    } else if (command == "controls") {
        checkControls(window);
    } else if (command == "restore-cancel") {
        restoreThenCancel(window);
    } else if (command == "save") {
        typeThenSave(window);
    } else if (command == "save-as-shown") {
        press(window, 1202);
        expectClosed(window, L"OK");
    } else if (command == "restore-ok") {
        restoreThenOk(window);
    } else if (command == "unwritable") {
        saveIntoUnwritableKey(window);
    } else if (command == "games-unreadable" && argc > 2) {
        myGamesUnreadable(window, std::wstring(argv[2], argv[2] + std::strlen(argv[2])));
    } else if (command == "games-saved" && argc > 2) {
        myGamesSaved(window, std::wstring(argv[2], argv[2] + std::strlen(argv[2])));
    } else if (command == "games-typed" && argc > 3) {
        gamesTyped(window, std::wstring(argv[2], argv[2] + std::strlen(argv[2])),
                   std::wstring(argv[3], argv[3] + std::strlen(argv[3])));
    } else if (command == "games-big-cancel" && argc > 2) {
        bigFileThenCancel(window, std::wstring(argv[2], argv[2] + std::strlen(argv[2])));
    } else if (command == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        expectClosed(window, L"the close box");
    } else {
        std::fprintf(stderr, "unknown command %s\n", command.c_str());
        return 2;
    }
    return failures;
}
