// Test driver for the end-to-end tests: runs inside the Wine prefix of the
// program under test and does one thing to its windows per invocation.
//
// Exit codes: 0 done, 1 failed (reason on stderr), 2 bad usage.
// Captions and texts travel as Windows-1252 bytes; on the command line and in
// the output every byte outside printable ASCII is written \xNN, a backslash
// is \\ and a line feed \n, because Wine passes the command line through the
// Unix locale and would mangle raw 1252 bytes.

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const UINT kCodePage = 1252;
const DWORD kDefaultWaitMs = 15000;
// Actions other than wait/gone/idle give a window this long to turn up with
// the control they need and to answer, so that a test need not wait before
// every step. A dialog still filling its list in an emulated machine under
// load may be busy far longer than on a quiet one, so the environment
// variable E2E_DRIVER_PATIENCE_MS may set more.
const DWORD kDefaultPatienceMs = 30000;
// One try at a busy window; Windows refuses a message sent with
// SMTO_ABORTIFHUNG at once while the window counts as hung.
const DWORD kAnswerTryMs = 1000;
const DWORD kPollMs = 50;
// After a failed search, how long the driver goes on watching for the window,
// to tell in its message whether it came late or not at all.
const DWORD kLateWatchMs = 60000;

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

// A window message as Windows documents it, e.g. "0xC" for WM_SETTEXT.
std::string message_name(UINT msg) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", msg);
    return buf;
}

// When the action started and how long it may wait in all.
class Deadline {
public:
    explicit Deadline(DWORD span) : start_(GetTickCount()), span_(span) {}
    DWORD span() const { return span_; }
    DWORD left() const {
        DWORD spent = GetTickCount() - start_;
        return spent >= span_ ? 0 : span_ - spent;
    }
    bool passed() const { return left() == 0; }

private:
    DWORD start_;
    DWORD span_;
};

DWORD patience_from_environment() {
    char buf[32] = {};
    DWORD n = GetEnvironmentVariableA("E2E_DRIVER_PATIENCE_MS", buf, sizeof buf);
    if (n == 0 || n >= sizeof buf) return kDefaultPatienceMs;
    char* end = nullptr;
    unsigned long ms = std::strtoul(buf, &end, 10);
    return *end || ms == 0 ? kDefaultPatienceMs : static_cast<DWORD>(ms);
}

// How long an action may wait, counted as the time the driver saw pass
// between two of its looks, each stretch up to kLongestStepMs. A stretch
// longer than that is a machine or a wineserver that stood still under load
// (it stood still for the program too): not counted, so that a program that
// had no chance to run is not failed for it, up to kMostStoodStillMs in all.
class Patience {
public:
    explicit Patience(DWORD span) : span_(span), last_(GetTickCount()) {}
    DWORD span() const { return span_; }
    DWORD left() const {
        DWORD now = GetTickCount();
        DWORD step = now - last_;
        last_ = now;
        DWORD counted = std::min(step, kLongestStepMs);
        spent_ += counted;
        stood_still_ += step - counted;
        if (stood_still_ > kMostStoodStillMs) return 0;
        return spent_ >= span_ ? 0 : span_ - spent_;
    }
    bool passed() const { return left() == 0; }
    // The span as a failure tells it, with the time left uncounted.
    std::string text() const {
        std::string text = std::to_string(span_) + " ms";
        if (stood_still_ > 0)
            text += " (and " + std::to_string(stood_still_) + " ms in which the driver stood still)";
        return text;
    }

private:
    static constexpr DWORD kLongestStepMs = 2000;
    static constexpr DWORD kMostStoodStillMs = 120000;
    DWORD span_;
    mutable DWORD last_;
    mutable DWORD spent_ = 0;
    mutable DWORD stood_still_ = 0;
};

// One action per run, so the program's start is the action's.
const Patience g_patience(patience_from_environment());

[[noreturn]] void usage() {
    std::fputs(
        "usage: driver <action> ...\n"
        "  wait <caption> [timeout_ms]      until a visible window has that caption\n"
        "  gone <caption> [timeout_ms]      until no visible window has that caption\n"
        "  click <caption> <id>             post BN_CLICKED for a button\n"
        "  clickwait <caption> <id> <caption2> [timeout_ms]\n"
        "                                   click, then wait for a window captioned\n"
        "                                   caption2: ms from the click to it\n"
        "  tick <caption> <id>              BM_CLICK a check box, wait for the change\n"
        "  key <caption> <vk>               press a key in a dialog (to its focus)\n"
        "  control <caption> <id>           visible/enabled/checked/text of a control\n"
        "  msgbox <caption>                 text, owner, buttons and icon of a message box\n"
        "  pixel <caption> <x> <y>          screen colour at client point: r g b\n"
        "  rect <caption> <id>              control rectangle in client coordinates\n"
        "  windows                          list visible top-level windows\n"
        "  foreground                       caption of the foreground window\n"
        "  idle <caption> [timeout_ms]      until the window's thread takes messages\n"
        "                                   again (its command handler has returned)\n"
        "  controls <caption>               list a window's controls (topmost window)\n"
        "  openfile <caption> <path>        fill the open-file dialog and press OK\n"
        "  mousemove <caption> <id>         put the cursor on the control's centre\n"
        "  count <caption> <left> <top> <right> <bottom> <r> <g> <b>\n"
        "                                   pixels of that colour in a client rectangle\n"
        "  wow64 <caption>                  IsWow64Process of the window's process: wow64=0|1\n"
        "  shortpath <path>                 the path's 8.3 form (GetShortPathName)\n"
        "  run <timeout_ms> <exe> [args...] start a program, wait for its end: its exit\n"
        "                                   code and the windows it showed meanwhile\n"
        "captions, texts and paths: \\xNN for a Windows-1252 byte, \\\\ for a backslash,\n"
        "\\n \\r \\t for control characters; openfile's path also \\uXXXX for a character\n"
        "outside Windows-1252\n"
        "other actions give a window up to E2E_DRIVER_PATIENCE_MS (default 30000) to turn up\n"
        "with its control and to answer (a stretch in which the driver stood still is not counted)\n",
        stderr);
    std::exit(2);
}

// --- escaping ---------------------------------------------------------------

std::string unescape(const char* s) {
    std::string out;
    for (; *s; ++s) {
        if (*s != '\\') {
            out += *s;
            continue;
        }
        char c = s[1];
        if (c == '\\') {
            out += '\\';
            ++s;
        } else if (c == 'n') {
            out += '\n';
            ++s;
        } else if (c == 'r') {
            out += '\r';
            ++s;
        } else if (c == 't') {
            out += '\t';
            ++s;
        } else if (c == 'x' && std::isxdigit(static_cast<unsigned char>(s[2])) &&
                   std::isxdigit(static_cast<unsigned char>(s[3]))) {
            char hex[3] = {s[2], s[3], 0};
            out += static_cast<char>(std::strtoul(hex, nullptr, 16));
            s += 3;
        } else {
            // A lone backslash would make "dist\x64" mean "distd".
            std::fprintf(stderr, "bad escape in \"%s\": write \\\\ for a backslash\n", s);
            std::exit(2);
        }
    }
    return out;
}

std::wstring from1252(const std::string& s);

// A path for the file dialog: escaped as unescape takes it, and \uXXXX for
// a character that Windows-1252 has no place for.
std::wstring unescape_wide(const char* s) {
    std::wstring out;
    std::string escaped;  // not yet converted
    auto flush = [&] {
        out += from1252(unescape(escaped.c_str()));
        escaped.clear();
    };
    for (; *s; ++s) {
        bool unicode = s[0] == '\\' && s[1] == 'u';
        for (int i = 2; unicode && i < 6; ++i) unicode = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (unicode) {
            flush();
            out += static_cast<wchar_t>(std::strtoul(std::string(s + 2, 4).c_str(), nullptr, 16));
            s += 5;
        } else if (s[0] == '\\' && s[1] != '\0') {
            escaped += s[0];
            escaped += s[1];
            ++s;
        } else {
            escaped += *s;
        }
    }
    flush();
    return out;
}

std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        char buf[5];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string to1252(const std::wstring& w) {
    if (w.empty()) return std::string();
    int n = WideCharToMultiByte(kCodePage, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(kCodePage, 0, w.data(), static_cast<int>(w.size()), &out[0], n, nullptr,
                        nullptr);
    return out;
}

std::wstring from1252(const std::string& s) {
    if (s.empty()) return std::wstring();
    int n = MultiByteToWideChar(kCodePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(kCodePage, 0, s.data(), static_cast<int>(s.size()), &out[0], n);
    return out;
}

// --- window look-up -----------------------------------------------------------

std::string class_of(HWND w) {
    wchar_t buf[256] = {};
    GetClassNameW(w, buf, 256);
    return to1252(buf);
}

// Caption of a top-level window; the window manager's copy, no message sent.
std::string caption_of(HWND w) {
    wchar_t buf[1024] = {};
    GetWindowTextW(w, buf, 1024);
    return to1252(buf);
}

// Whether the window's thread takes sent messages, i.e. is back in its
// message loop, before the bound passes or the window goes. Asked with
// WM_NULL in short tries, so that no other message piles up unanswered in a
// busy window's queue, and a stretch in which the driver stood still is not
// counted (see Patience).
bool answers_within(HWND w, const Patience& bound) {
    for (;;) {
        DWORD_PTR ignored = 0;
        DWORD slice = std::max<DWORD>(1, std::min(bound.left(), kAnswerTryMs));
        if (SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, slice, &ignored)) return true;
        if (!IsWindow(w) || bound.passed()) return false;
        Sleep(kPollMs);
    }
}

// Returns once the window answers; fails when it goes or the action's
// patience runs out.
void wait_answering(HWND w, UINT msg) {
    if (answers_within(w, g_patience)) return;
    if (!IsWindow(w)) fail("window went away before message " + message_name(msg));
    fail("window does not answer message " + message_name(msg) + " within " + g_patience.text());
}

// The message's result, once the window answers (see wait_answering).
DWORD_PTR send(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    wait_answering(w, msg);
    DWORD_PTR result = 0;
    DWORD left = std::max<DWORD>(kAnswerTryMs, g_patience.left());
    if (!SendMessageTimeoutW(w, msg, wp, lp, SMTO_NORMAL, left, &result))
        fail("window does not answer message " + message_name(msg) + " within " + g_patience.text());
    return result;
}

// Text of any window, asked from its own thread (edit controls keep theirs
// there only).
std::wstring wide_text_of(HWND w) {
    DWORD_PTR len = send(w, WM_GETTEXTLENGTH);
    std::wstring buf(len + 1, L'\0');
    DWORD_PTR got = send(w, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(&buf[0]));
    buf.resize(got);
    return buf;
}

std::string text_of(HWND w) { return to1252(wide_text_of(w)); }

struct Search {
    std::string caption;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND w, LPARAM lp) {
    Search* s = reinterpret_cast<Search*>(lp);
    if (IsWindowVisible(w) && caption_of(w) == s->caption) s->found.push_back(w);
    return TRUE;
}

// Visible top-level windows with exactly this caption, topmost first.
// (FindWindow compares without case, which would hide a wrong caption.)
std::vector<HWND> windows_with(const std::string& caption) {
    Search s{caption, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

bool is_message_box(HWND w) {
    return class_of(w) == "#32770" && GetDlgItem(w, 0xFFFF) != nullptr;
}

// A program's main dialog and its message boxes often share one caption, so
// each action says which of them it wants.
enum class Want { Any, Dialog, MessageBox };

HWND pick(const std::vector<HWND>& found, Want want, int id) {
    for (HWND w : found) {
        if (want == Want::MessageBox && !is_message_box(w)) continue;
        if (want == Want::Dialog && (id ? GetDlgItem(w, id) == nullptr : is_message_box(w)))
            continue;
        return w;
    }
    if (want == Want::Dialog && !found.empty() && !id) return found.front();
    return nullptr;
}

struct HiddenSearch {
    std::string caption;
    std::vector<HWND> found;
};

BOOL CALLBACK collect_hidden(HWND w, LPARAM lp) {
    HiddenSearch* s = reinterpret_cast<HiddenSearch*>(lp);
    if (!IsWindowVisible(w) && caption_of(w) == s->caption) s->found.push_back(w);
    return TRUE;
}

// What a failed search saw of the window: hidden ones with the caption (a
// modal dialog is shown only once its thread's queue has gone empty),
// whether their thread takes messages, and whether and when the window
// turned up visible in the while after the patience.
std::string missing_window_detail(const std::string& caption, Want want, int id) {
    HiddenSearch hidden{caption, {}};
    EnumWindows(collect_hidden, reinterpret_cast<LPARAM>(&hidden));
    std::string detail;
    for (HWND w : hidden.found) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%p", static_cast<void*>(w));
        DWORD_PTR ignored = 0;
        bool answers = SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTryMs, &ignored) != 0;
        detail += std::string("; hidden: ") + buf + " " + escape(class_of(w)) +
                  (answers ? " (its thread takes messages)"
                           : " (its thread takes no message within " + std::to_string(kAnswerTryMs) + " ms)");
    }
    if (hidden.found.empty()) detail += "; no hidden one either";
    // Only a failure waits this long: it tells a late window from none.
    const Deadline watch(kLateWatchMs);
    while (!watch.passed()) {
        if (pick(windows_with(caption), want, id)) {
            return detail + "; visible " + std::to_string(kLateWatchMs - watch.left()) + " ms after the patience";
        }
        Sleep(kPollMs);
    }
    return detail + "; still not visible " + std::to_string(kLateWatchMs) + " ms after the patience";
}

HWND find(const std::string& caption, Want want, int id = 0) {
    for (;;) {
        std::vector<HWND> found = windows_with(caption);
        if (HWND w = pick(found, want, id)) return w;
        if (g_patience.passed()) {
            if (found.empty())
                fail("no visible window with caption \"" + escape(caption) + "\" within " + g_patience.text() +
                     missing_window_detail(caption, want, id));
            if (want == Want::MessageBox)
                fail("window \"" + escape(caption) + "\" is not a message box");
            fail("window \"" + escape(caption) + "\" has no control " + std::to_string(id));
        }
        Sleep(kPollMs);
    }
}

HWND control(HWND dlg, int id) {
    HWND c = GetDlgItem(dlg, id);
    if (!c) fail("no control " + std::to_string(id));
    return c;
}

// A user cannot press what is hidden or greyed out; posting to it anyway would
// make a test pass where the user is stuck.
void require_usable(HWND dlg, HWND c, int id) {
    if (!IsWindowEnabled(dlg)) fail("window is disabled (is a modal window open above it?)");
    if (!IsWindowVisible(c)) fail("control " + std::to_string(id) + " is hidden");
    if (!IsWindowEnabled(c)) fail("control " + std::to_string(id) + " is disabled");
}

int parse_int(const char* s) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 0);
    if (!*s || *end) usage();
    return static_cast<int>(v);
}

// --- actions ----------------------------------------------------------------

int do_wait(const std::string& caption, DWORD timeout, bool present) {
    const Patience bound(timeout);
    for (;;) {
        std::vector<HWND> found = windows_with(caption);
        if (present && !found.empty()) {
            std::printf("hwnd=%p\n", static_cast<void*>(found.front()));
            return 0;
        }
        if (!present && found.empty()) return 0;
        if (bound.passed())
            fail((present ? "no window \"" : "window still there: \"") + escape(caption) + "\" after " +
                 bound.text());
        Sleep(kPollMs);
    }
}

int do_click(const std::string& caption, int id) {
    HWND dlg = find(caption, Want::Dialog, id);
    HWND c = control(dlg, id);
    require_usable(dlg, c, id);
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(c));
    return 0;
}

// The click and the wait in one process, so that the time measured is the
// program's, not the driver's start.
int do_clickwait(const std::string& caption, int id, const std::string& awaited, DWORD timeout) {
    do_click(caption, id);
    DWORD start = GetTickCount();
    while (windows_with(awaited).empty()) {
        if (GetTickCount() - start >= timeout)
            fail("no window \"" + escape(awaited) + "\" after " + std::to_string(timeout) + " ms");
        Sleep(5);
    }
    std::printf("ms=%lu\n", GetTickCount() - start);
    return 0;
}

int do_tick(const std::string& caption, int id) {
    HWND dlg = find(caption, Want::Dialog, id);
    HWND c = control(dlg, id);
    require_usable(dlg, c, id);
    DWORD_PTR before = send(c, BM_GETCHECK);
    PostMessageW(c, BM_CLICK, 0, 0);
    DWORD_PTR now = before;
    while ((now = send(c, BM_GETCHECK)) == before) {
        if (g_patience.passed()) fail("check state of " + std::to_string(id) + " did not change");
        Sleep(20);
    }
    // The dialog answers this only after it has handled the click it was told
    // about, so the caller sees the dialog's reaction too.
    send(dlg, WM_NULL);
    std::printf("checked=%d\n", static_cast<int>(now));
    return 0;
}

// The key goes where the keyboard would send it: to the window with the focus
// in the dialog's thread, so that the dialog's own message loop sees it.
int do_key(const std::string& caption, int vk) {
    HWND dlg = find(caption, Want::Dialog);
    if (!IsWindowEnabled(dlg)) fail("window is disabled (is a modal window open above it?)");
    HWND target = dlg;
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &gui) && gui.hwndFocus &&
        (gui.hwndFocus == dlg || IsChild(dlg, gui.hwndFocus)))
        target = gui.hwndFocus;
    PostMessageW(target, WM_KEYDOWN, vk, 1);
    PostMessageW(target, WM_KEYUP, vk, 0xC0000001);
    return 0;
}

int do_control(const std::string& caption, int id) {
    HWND dlg = find(caption, Want::Dialog, id);
    HWND c = control(dlg, id);
    int checked = static_cast<int>(send(c, BM_GETCHECK));
    std::string text = escape(text_of(c));
    std::printf("visible=%d enabled=%d checked=%d text=%s\n", IsWindowVisible(c) ? 1 : 0,
                IsWindowEnabled(c) ? 1 : 0, checked, text.c_str());
    return 0;
}

struct IconName {
    LPCSTR id;
    const char* name;
};

// Pixels of an icon drawn on a plain background.
std::vector<COLORREF> draw_icon(HICON icon, int cx, int cy, COLORREF background) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT r = {0, 0, cx, cy};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    DrawIconEx(dc, 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> px;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) px.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return px;
}

std::vector<COLORREF> grab_screen(int left, int top, int cx, int cy) {
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> px;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) px.push_back(GetPixel(screen, left + x, top + y));
    ReleaseDC(nullptr, screen);
    return px;
}

// The box's icon is a static (id 20 in Windows' template, 0x440 in Wine's)
// showing one of the system icons. Icon handles do not cross processes, so
// the icon is told by its drawn pixels: each system icon is drawn here on the
// box's background and compared with the screen.
std::string icon_of(HWND box) {
    HWND st = GetDlgItem(box, 20);
    if (!st) st = GetDlgItem(box, 0x440);
    if (!st || !IsWindowVisible(st)) return "none";
    if (!send(st, STM_GETICON)) return "none";
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    static const IconName names[] = {{IDI_HAND, "error"},
                                     {IDI_QUESTION, "question"},
                                     {IDI_EXCLAMATION, "warning"},
                                     {IDI_ASTERISK, "information"}};
    // A box just shown on a busy machine may not be painted yet: the screen
    // is read again until it shows one of the icons or the patience ends.
    for (;;) {
        POINT origin = {0, 0};
        ClientToScreen(st, &origin);
        std::vector<COLORREF> shown = grab_screen(origin.x, origin.y, cx, cy);
        for (const IconName& n : names)
            if (draw_icon(LoadIconA(nullptr, n.id), cx, cy, shown.front()) == shown) return n.name;
        if (g_patience.passed() || !IsWindowVisible(st)) return "other";
        Sleep(kPollMs);
    }
}

int do_msgbox(const std::string& caption) {
    HWND box = find(caption, Want::MessageBox);
    HWND owner = GetWindow(box, GW_OWNER);
    std::printf("text=%s\n", escape(text_of(GetDlgItem(box, 0xFFFF))).c_str());
    std::printf("owner=%s\n", owner ? escape(caption_of(owner)).c_str() : "");
    struct {
        int id;
        const char* name;
    } const buttons[] = {{IDOK, "IDOK"}, {IDCANCEL, "IDCANCEL"}, {IDYES, "IDYES"}, {IDNO, "IDNO"}};
    std::string list;
    for (const auto& b : buttons) {
        HWND c = GetDlgItem(box, b.id);
        if (!c || !IsWindowVisible(c)) continue;
        if (!list.empty()) list += ' ';
        list += b.name;
    }
    std::printf("buttons=%s\n", list.c_str());
    std::printf("icon=%s\n", icon_of(box).c_str());
    return 0;
}

int do_pixel(const std::string& caption, int x, int y) {
    HWND w = find(caption, Want::Dialog);
    POINT p = {x, y};
    ClientToScreen(w, &p);
    HDC dc = GetDC(nullptr);
    COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(nullptr, dc);
    if (c == CLR_INVALID) fail("point outside the screen");
    std::printf("%d %d %d\n", GetRValue(c), GetGValue(c), GetBValue(c));
    return 0;
}

RECT client_rect_of(HWND dlg, HWND c) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int do_rect(const std::string& caption, int id) {
    HWND dlg = find(caption, Want::Dialog, id);
    RECT r = client_rect_of(dlg, control(dlg, id));
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
}

BOOL CALLBACK list_one(HWND w, LPARAM) {
    if (IsWindowVisible(w))
        std::printf("%p %s %s\n", static_cast<void*>(w), escape(class_of(w)).c_str(),
                    escape(caption_of(w)).c_str());
    return TRUE;
}

// A sent message is taken only when the thread asks for messages: in its
// message loop, after a command handler has returned.
int do_idle(const std::string& caption, DWORD timeout) {
    HWND w = find(caption, Want::Dialog);
    const Patience bound(timeout);
    if (answers_within(w, bound)) return 0;
    if (!IsWindow(w)) fail("window \"" + escape(caption) + "\" went away");
    fail("window \"" + escape(caption) + "\" takes no message for " + bound.text());
}

int do_foreground() {
    HWND w = GetForegroundWindow();
    std::printf("text=%s\n", w ? escape(caption_of(w)).c_str() : "");
    return 0;
}

int do_windows() {
    EnumWindows(list_one, 0);
    return 0;
}

BOOL CALLBACK list_child(HWND c, LPARAM) {
    std::printf("%d %s visible=%d enabled=%d text=%s\n", GetDlgCtrlID(c), escape(class_of(c)).c_str(),
                IsWindowVisible(c) ? 1 : 0, IsWindowEnabled(c) ? 1 : 0, escape(text_of(c)).c_str());
    return TRUE;
}

int do_controls(const std::string& caption) {
    EnumChildWindows(find(caption, Want::Any), list_child, 0);
    return 0;
}

int do_openfile(const std::string& caption, const std::wstring& wpath) {
    const int kFileNameBox = 0x47c;
    HWND dlg = find(caption, Want::Dialog, kFileNameBox);
    HWND box = control(dlg, kFileNameBox);
    HWND edit = box;
    if (class_of(box) == "ComboBoxEx32") {
        HWND combo = FindWindowExW(box, nullptr, L"ComboBox", nullptr);
        edit = combo ? FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
    } else if (class_of(box) == "ComboBox") {
        edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    }
    if (!edit) fail("open-file dialog has no file-name edit");
    // The dialog fills its list after it shows; the edit, in the same thread,
    // answers only when that is done.
    send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wpath.c_str()));
    if (wide_text_of(edit) != wpath) fail("file-name edit did not take the path");
    HWND ok = control(dlg, IDOK);
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    return 0;
}

int do_mousemove(const std::string& caption, int id) {
    HWND dlg = find(caption, Want::Dialog, id);
    RECT r;
    GetWindowRect(control(dlg, id), &r);
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    if (!SetCursorPos(x, y)) fail("SetCursorPos failed");
    std::printf("%d %d\n", x, y);
    return 0;
}

int do_count(const std::string& caption, RECT r, COLORREF colour) {
    HWND w = find(caption, Want::Dialog);
    int cx = r.right - r.left, cy = r.bottom - r.top;
    if (cx <= 0 || cy <= 0) fail("empty rectangle");
    POINT origin = {r.left, r.top};
    ClientToScreen(w, &origin);
    // One copy of the area instead of a round trip to the display per pixel.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) fail("CreateDIBSection failed");
    HGDIOBJ old = SelectObject(dc, bmp);
    BOOL copied = BitBlt(dc, 0, 0, cx, cy, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    long n = 0;
    const DWORD* px = static_cast<const DWORD*>(bits);
    // A 32-bit DIB holds 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    DWORD want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; copied && i < cx * cy; ++i)
        if ((px[i] & 0xFFFFFF) == want) ++n;
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    if (!copied) fail("cannot copy the screen area");
    std::printf("count=%ld of=%d\n", n, cx * cy);
    return 0;
}

// Whether the program behind a window runs as a 32-bit program on 64-bit
// Windows: the driver is a 64-bit program, so it asks about the other process.
int do_wow64(const std::string& caption) {
    HWND w = find(caption, Want::Any);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        fail("cannot open process " + std::to_string(pid) + ": error " +
             std::to_string(GetLastError()));
    BOOL wow64 = FALSE;
    BOOL asked = IsWow64Process(process, &wow64);
    DWORD error = GetLastError();
    CloseHandle(process);
    if (!asked) fail("IsWow64Process failed: error " + std::to_string(error));
    std::printf("wow64=%d pid=%lu\n", wow64 ? 1 : 0, pid);
    return 0;
}

// The 8.3 form of an existing path, as a user may type it.
int do_shortpath(const std::string& path) {
    char buffer[MAX_PATH];
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof(buffer));
    if (length == 0 || length >= sizeof(buffer))
        fail("GetShortPathName of " + escape(path) + " failed: error " + std::to_string(GetLastError()));
    std::printf("%s\n", escape(buffer).c_str());
    return 0;
}

struct Shown {
    DWORD pid;
    std::vector<std::string> captions;
};

BOOL CALLBACK note_shown(HWND w, LPARAM lp) {
    Shown* s = reinterpret_cast<Shown*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid || !IsWindowVisible(w)) return TRUE;
    std::string c = escape(caption_of(w));
    for (const std::string& seen : s->captions)
        if (seen == c) return TRUE;
    s->captions.push_back(c);
    return TRUE;
}

// One argument as the program's C runtime will split it again: backslashes
// count only in front of a quote.
std::wstring quote_arg(const std::wstring& a) {
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++backslashes;
        } else {
            if (c == L'"') out.append(backslashes + 1, L'\\');
            backslashes = 0;
        }
        out += c;
    }
    out.append(backslashes, L'\\');
    return out + L"\"";
}

// The program's top-level windows are looked at every few milliseconds for as
// long as it runs, so that even one shown only briefly is noticed.
int do_run(DWORD timeout, const std::vector<std::string>& argv) {
    std::wstring cmdline;
    for (const std::string& a : argv) {
        if (!cmdline.empty()) cmdline += L' ';
        cmdline += quote_arg(from1252(a));
    }
    std::wstring exe = from1252(argv.front());
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &cmdline[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        fail("cannot start " + escape(argv.front()) + ": error " + std::to_string(GetLastError()));
    CloseHandle(pi.hThread);
    Shown shown{pi.dwProcessId, {}};
    DWORD start = GetTickCount();
    for (;;) {
        EnumWindows(note_shown, reinterpret_cast<LPARAM>(&shown));
        if (WaitForSingleObject(pi.hProcess, 5) == WAIT_OBJECT_0) break;
        if (GetTickCount() - start >= timeout) {
            TerminateProcess(pi.hProcess, 255);
            CloseHandle(pi.hProcess);
            fail("still running after " + std::to_string(timeout) + " ms (ended it)");
        }
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    std::string list;
    for (const std::string& c : shown.captions) list += (list.empty() ? "" : "|") + c;
    std::printf("exit=%lu ms=%lu shown=%s\n", code, GetTickCount() - start, list.c_str());
    return 0;
}

int run(int argc, char** argv) {
    if (argc < 2) usage();
    std::string action = argv[1];
    int n = argc - 2;
    char** a = argv + 2;
    auto cap = [&](int i) { return unescape(a[i]); };

    if (action == "wait" || action == "gone") {
        if (n < 1 || n > 2) usage();
        DWORD timeout = n == 2 ? static_cast<DWORD>(parse_int(a[1])) : kDefaultWaitMs;
        return do_wait(cap(0), timeout, action == "wait");
    }
    if (action == "click" && n == 2) return do_click(cap(0), parse_int(a[1]));
    if (action == "clickwait" && (n == 3 || n == 4))
        return do_clickwait(cap(0), parse_int(a[1]), cap(2),
                            n == 4 ? static_cast<DWORD>(parse_int(a[3])) : kDefaultWaitMs);
    if (action == "tick" && n == 2) return do_tick(cap(0), parse_int(a[1]));
    if (action == "key" && n == 2) return do_key(cap(0), parse_int(a[1]));
    if (action == "control" && n == 2) return do_control(cap(0), parse_int(a[1]));
    if (action == "msgbox" && n == 1) return do_msgbox(cap(0));
    if (action == "pixel" && n == 3) return do_pixel(cap(0), parse_int(a[1]), parse_int(a[2]));
    if (action == "rect" && n == 2) return do_rect(cap(0), parse_int(a[1]));
    if (action == "windows" && n == 0) return do_windows();
    if (action == "foreground" && n == 0) return do_foreground();
    if (action == "idle" && (n == 1 || n == 2))
        return do_idle(cap(0), n == 2 ? static_cast<DWORD>(parse_int(a[1])) : kDefaultWaitMs);
    if (action == "controls" && n == 1) return do_controls(cap(0));
    if (action == "openfile" && n == 2) return do_openfile(cap(0), unescape_wide(a[1]));
    if (action == "mousemove" && n == 2) return do_mousemove(cap(0), parse_int(a[1]));
    if (action == "count" && n == 8) {
        RECT r = {parse_int(a[1]), parse_int(a[2]), parse_int(a[3]), parse_int(a[4])};
        return do_count(cap(0), r, RGB(parse_int(a[5]), parse_int(a[6]), parse_int(a[7])));
    }
    if (action == "wow64" && n == 1) return do_wow64(cap(0));
    if (action == "shortpath" && n == 1) return do_shortpath(cap(0));
    if (action == "run" && n >= 2) {
        std::vector<std::string> args;
        for (int i = 1; i < n; ++i) args.push_back(cap(i));
        return do_run(static_cast<DWORD>(parse_int(a[0])), args);
    }
    usage();
}

}  // namespace

int main(int argc, char** argv) {
    int rc;
    try {
        rc = run(argc, argv);
    } catch (const Failure& f) {
        std::fflush(stdout);
        std::fprintf(stderr, "driver %s: %s\n", argc > 1 ? argv[1] : "", f.message.c_str());
        return 1;
    }
    std::fflush(stdout);
    return rc;
}
