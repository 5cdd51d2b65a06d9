// The end-to-end driver: the data folder, the program's process, real input and reads
// of its windows, pixels and files.
#include "tests/e2e/driver.h"

#include "tests/support/data_folder.h"
#include "res/resource.h"
#include "tests/support/message_boxes.h"

// The file prepareDataFolder writes and storedPreference reads back, so a test sees the same
// preferences the program is started on.
std::string preferencesPath() {
    return dataFolder() + "\\morvick.cfg";
}

std::string logPath() {
    return dataFolder() + "\\morvicklog.txt";
}

// The old folder goes first, so no preferences or log from an earlier case reach the next one. An
// empty string stops there and leaves no folder at all, which is how a case sets up a first start.
// It has to run before the program is launched.
void prepareDataFolder(const std::string& preferences) {
    removeDataFolder();
    if (preferences.empty())
        return;
    CreateDirectoryA(dataFolder().c_str(), NULL);
    writeWholeFile(preferencesPath(), preferences);
}

// The enum value serves as a zero-based line index into the file as it stands at the call. A file
// with too few lines gives an empty string, so a missing line and a blank one look alike to the
// caller.
std::string storedPreference(PreferenceLine line) {
    std::vector<std::string> lines = linesOf(readWholeFile(preferencesPath()));
    return (size_t)line < lines.size() ? lines[line] : "";
}

std::vector<std::string> logEvents() {
    std::vector<std::string> events;
    // A line must be longer than the 19-character timestamp to be cut. One of 19 characters or
    // fewer is kept whole behind a "(short line)" mark, so it shows up in a failed comparison
    // instead of vanishing or making substr throw.
    for (const std::string& line : linesOf(readWholeFile(logPath())))
        events.push_back(line.size() > 19 ? line.substr(19) : "(short line) " + line);
    return events;
}

std::string programPath() {
    return windowsPath(MORVICK_EXE);
}

std::string programFolder() {
    std::string path = programPath();
    return path.substr(0, path.find_last_of('\\'));
}

ScratchFile::ScratchFile(const std::string& path, const std::string& bytes) : path(path) {
    writeWholeFile(path, bytes);
}

ScratchFile::~ScratchFile() {
    DeleteFileA(path.c_str());
}

// The condition is tested before the clock, so it runs at least once even with a limit of 0. The
// unsigned subtraction of tick counts stays right when GetTickCount wraps round to zero.
// Conditions may have side effects: several callers store the window they found from inside the
// lambda.
bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(5);
    }
}

static const char DESKTOP_KEY[] = "Control Panel\\Desktop";

// The old value is read before the new one is written, and hadValue_ records whether there was
// one. Programs started earlier are not affected, so this object must be made before the launch
// and outlive it.
ScreenDpi::ScreenDpi(DWORD dpi) {
    DWORD size = sizeof oldValue_;
    hadValue_ = RegGetValueA(HKEY_CURRENT_USER, DESKTOP_KEY, "LogPixels", RRF_RT_REG_DWORD, NULL,
                             &oldValue_, &size) == ERROR_SUCCESS;
    RegSetKeyValueA(HKEY_CURRENT_USER, DESKTOP_KEY, "LogPixels", REG_DWORD, &dpi, sizeof dpi);
}

// A value that was not there before is deleted rather than written back as 0, so the key ends as
// it began.
ScreenDpi::~ScreenDpi() {
    if (hadValue_)
        RegSetKeyValueA(HKEY_CURRENT_USER, DESKTOP_KEY, "LogPixels", REG_DWORD, &oldValue_,
                        sizeof oldValue_);
    else
        RegDeleteKeyValueA(HKEY_CURRENT_USER, DESKTOP_KEY, "LogPixels");
}

void settle() {
    Sleep(300);
}

// Each repeat presses the modifiers in order, taps the key and releases the modifiers in reverse.
// Alt+X becomes Alt down, X down, X up, Alt up; two repeats of it make eight events. One SendInput
// call sends them all, so other input cannot slip in between.
void pressKey(WORD key, const std::vector<WORD>& held, int times) {
    std::vector<INPUT> inputs;
    for (int time = 0; time < times; time++) {
        for (WORD modifier : held)
            inputs.push_back(keyInput(modifier, false));
        inputs.push_back(keyInput(key, false));
        inputs.push_back(keyInput(key, true));
        for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
            inputs.push_back(keyInput(*modifier, true));
    }
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void clickAt(POINT screen) {
    // Absolute positions are normalised to 0..65535 over the primary screen; rounding
    // up lands on the wanted pixel.
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    // On a screen 1920 wide, x = 100 gives (6553600 + 1919) / 1920 = 3414, which maps back to
    // 100.02 and so to pixel 100. Rounding down would give 3413, which maps back to 99.99 and
    // lands one pixel to the left.
    inputs[0].mi.dx = (screen.x * 65536 + width - 1) / width;
    inputs[0].mi.dy = (screen.y * 65536 + height - 1) / height;
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

void clickOn(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    clickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// The point is half a button in from the frame's right edge and half a caption down from its top.
// With a right edge at 800, a frame of 3 and a button of 18 wide, x is 800 - 3 - 9 = 788. The
// second click is sent only if the window still exists after 3 seconds.
void clickCloseBoxOf(HWND window) {
    // The caption's buttons are square, as tall as the caption, inside the fixed frame
    // that both the main window and the dialogs have.
    RECT rect;
    GetWindowRect(window, &rect);
    int button = GetSystemMetrics(SM_CXSIZE);
    POINT closeBox = {rect.right - GetSystemMetrics(SM_CXFIXEDFRAME) - button / 2,
                      rect.top + GetSystemMetrics(SM_CYFIXEDFRAME) +
                          GetSystemMetrics(SM_CYCAPTION) / 2};
    clickAt(closeBox);
    if (!waitUntil([&] { return !IsWindow(window); }, 3000))
        clickAt(closeBox);
}

// Being the foreground window is a system-wide state, while hwndActive belongs to the window's own
// thread. bringToFront asks for both, since one may change before the other.
static bool activeInItsThread(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, NULL), &info) &&
           info.hwndActive == window;
}

bool bringToFront(HWND window) {
    // Wine's X11 driver may deliver a focus change a moment late and undo the switch, so
    // the window must stay in front for a while, asked again if it loses it.
    DWORD steadySince = GetTickCount();
    DWORD askedAt = 0;
    // Each failed look restarts the 300 ms of steadiness, so a brief moment in front does not
    // count. Requests are at least 500 ms apart to let one take effect before the next; askedAt of
    // 0 means that none has been made yet. The whole wait is bounded by waitUntil's default.
    return waitUntil([&] {
        if (GetForegroundWindow() != window || !activeInItsThread(window)) {
            if (askedAt == 0 || GetTickCount() - askedAt >= 500) {
                SetForegroundWindow(window);
                askedAt = GetTickCount();
            }
            steadySince = GetTickCount();
            return false;
        }
        return GetTickCount() - steadySince >= 300;
    });
}

// WM_NULL does nothing in the window, so an answer shows only that its thread is handling
// messages. The timeout keeps a hung program from blocking the test.
bool roundTrip(HWND window, DWORD milliseconds) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0;
}

RECT workAreaNow() {
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT rectIn(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    // A RECT is laid out as two POINTs, so both corners are converted in one call. NULL as the
    // source means screen coordinates, which is what GetWindowRect returns.
    MapWindowPoints(NULL, parent, (POINT*)&rect, 2);
    return rect;
}

// The colour is read from the screen and not from the window, so anything lying over the window at
// that point is what gets returned. Bring the window to the front first.
COLORREF pixelAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    HDC screen = GetDC(NULL);
    COLORREF colour = GetPixel(screen, client.x, client.y);
    ReleaseDC(NULL, screen);
    return colour;
}

int countPixels(HWND window, RECT client, COLORREF colour) {
    RECT rect = client;
    MapWindowPoints(window, NULL, (POINT*)&rect, 2);
    RECT screenRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Clipping to the primary screen keeps the copy to pixels that exist. A rectangle wholly
    // outside it becomes empty and counts as 0.
    IntersectRect(&rect, &rect, &screenRect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return 0;
    // One copy of the screen and a scan of memory: reading pixel by pixel is slow.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down. At 32 bits a pixel the rows have no
    // padding, so pixel (x, y) is simply at y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may batch its drawing; the flush makes sure the copy has reached the bitmap's memory
    // before it is read directly.
    GdiFlush();
    // DIB pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
    DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int found = 0;
    const DWORD* pixels = (const DWORD*)bits;
    // Steps of 3 both ways test about one pixel in nine, so a solid 9 by 9 square counts as 9, not
    // 81. Callers should compare against that scale. If the bitmap could not be made, pixels is
    // NULL and the result is 0.
    for (int y = 0; pixels != NULL && y < height; y += 3)
        for (int x = 0; x < width; x += 3)
            found += (pixels[y * width + x] & 0xFFFFFF) == wanted;
    // The bitmap has to be out of the device context before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return found;
}

HWND dialogOf(DWORD processId, const std::string& caption) {
    std::vector<HWND> found = dialogsOf(processId, caption);
    return found.empty() ? NULL : found[0];
}

HWND waitForDialog(DWORD processId, const std::string& caption, DWORD milliseconds) {
    HWND found = NULL;
    // The lambda keeps its latest result in found, so after a timeout that is the NULL of the last
    // look.
    waitUntil([&] { return (found = dialogOf(processId, caption)) != NULL; }, milliseconds);
    return found;
}

bool saveScreenshot(HWND window, const std::string& path) {
    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as BMP files store rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BOOL copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);

    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as (15 +
    // 3) & ~3 = 16, while 4 pixels take 12 and stay at 12.
    DWORD rowSize = ((DWORD)width * 3 + 3) & ~3u;
    DWORD imageSize = rowSize * (DWORD)height;
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    // The two headers take 14 + 40 = 54 bytes, so a 5 by 2 image makes a file of 54 + 2 * 16 = 86
    // bytes.
    header.bfSize = header.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;
    std::string file((const char*)&header, sizeof header);
    file.append((const char*)&info.bmiHeader, sizeof info.bmiHeader);
    if (bits != NULL)
        file.append((const char*)bits, imageSize);
    writeWholeFile(path, file);

    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    // Reading the file back catches a write that failed or was cut short, as writeWholeFile's
    // result is not looked at here.
    return copied && bits != NULL && readWholeFile(path).size() == header.bfSize;
}

// A NULL handle means nothing was started, so there is nothing to end or close. TerminateProcess
// only begins the ending; the wait lets the process be gone before the next case removes the data
// folder.
Program::~Program() {
    if (process_.hProcess == NULL)
        return;
    if (running()) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, WAIT_MS);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

bool Program::start(const std::string& folder, const std::string& arguments) {
    // The quotes keep a path with spaces together as the first word of the command line, which
    // CreateProcess needs because no separate application name is passed.
    std::string command = "\"" + path_ + "\"" + (arguments.empty() ? "" : " " + arguments);
    std::string home = folder.empty() ? path_.substr(0, path_.find_last_of('\\')) : folder;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, home.c_str(), &startup,
                          &process_) != 0;
}

// Idleness comes first, then a visible window of the class, then an answered message. Any of the
// three failing gives NULL, and each has its own time limit, so the call can take longer than
// WAIT_MS in all.
HWND Program::waitForWindow(const char* windowClass) {
    // UpdateWindow paints before the message loop, so once the program is idle and its
    // window answers a message, the first paint is done.
    if (WaitForInputIdle(process_.hProcess, WAIT_MS) != 0)
        return NULL;
    HWND found = NULL;
    waitUntil([&] {
        std::vector<HWND> windows = windowsOf(processId(), windowClass);
        found = windows.empty() ? NULL : windows[0];
        return found != NULL;
    });
    return found != NULL && roundTrip(found) ? found : NULL;
}

// With a NULL window no close is asked for: the process gets WAIT_MS to end by itself and is then
// killed.
void Program::stop(HWND window) {
    if (window != NULL)
        PostMessageA(window, WM_CLOSE, 0, 0);
    if (waitForExit() == STILL_ACTIVE) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, WAIT_MS);
    }
}

bool Program::running() const {
    return process_.hProcess != NULL && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD Program::waitForExit(DWORD milliseconds) {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

bool Morvick::start() {
    return program_.start(currentFolder);
}

// Stores the first Edit child through lParam, which carries the address of an HWND, and returns
// FALSE to end the enumeration. A class name too long for the buffer is cut short and still cannot
// equal "Edit".
static BOOL CALLBACK matchDisplay(HWND child, LPARAM lParam) {
    char className[16] = "";
    GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, "Edit") == 0) {
        *(HWND*)lParam = child;
        return FALSE;
    }
    return TRUE;
}

// A single look without waiting. It also refreshes window, which goes back to NULL when no main
// window is visible.
bool Morvick::mainWindowShown() {
    std::vector<HWND> found = windowsOf(processId(), "Morvick");
    window = found.empty() ? NULL : found[0];
    return window != NULL;
}

bool Morvick::waitForMainWindow() {
    // With the startup screen on, the program is idle in the screen's loop first.
    window = program_.waitForWindow("Morvick");
    if (window == NULL)
        return false;
    // The buttons are found by control ID and the display by its class. All of them must be there
    // before the window is brought forward, since the tests' input goes to whatever has the focus.
    countButton = GetDlgItem(window, IDC_COUNT);
    cancelButton = GetDlgItem(window, IDC_CANCEL);
    resetButton = GetDlgItem(window, IDC_RESET);
    EnumChildWindows(window, matchDisplay, (LPARAM)&display);
    return countButton && cancelButton && resetButton && display && bringToFront();
}

bool Morvick::bringToFront() {
    return ::bringToFront(window);
}

bool Morvick::clickToActivate() {
    POINT background = {10, 30};
    ClientToScreen(window, &background);
    clickAt(background);
    return waitUntil([&] { return GetForegroundWindow() == window && active(); });
}

std::string Morvick::displayText() const {
    return windowText(display);
}

bool Morvick::cancelEnabled() const {
    return IsWindowEnabled(cancelButton) != 0;
}

// Asks about the program's first thread, the one CreateProcess reported, so it works across
// processes where GetActiveWindow would only see the caller's own thread.
bool Morvick::active() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(program_.threadId(), &info) && info.hwndActive == window;
}

HWND Morvick::focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(program_.threadId(), &info))
        return NULL;
    return info.hwndFocus;
}

bool Morvick::pressAndWaitForDisplay(WORD key) {
    // The text must be read before the key is sent, or a quick program could change it first and
    // the wait would miss the change. A key that leaves the text as it was costs the full wait and
    // returns false. clickAndWaitForDisplay works the same way.
    std::string before = displayText();
    pressKey(key);
    return waitUntil([&] { return displayText() != before; });
}

bool Morvick::clickAndWaitForDisplay(HWND control) {
    std::string before = displayText();
    clickOn(control);
    return waitUntil([&] { return displayText() != before; });
}

void Morvick::pressAndSettle(WORD key, const std::vector<WORD>& held) {
    pressKey(key, held);
    settle();
}

// Both indexes start at 0. The Down that opens the menu also selects its first item, so
// chooseMenu(1, 2) sends Alt, Right, Down, then Down twice more and Enter. True means that the
// keys were sent, not that the command has been carried out.
bool Morvick::chooseMenu(int menu, int item) {
    pressKey(VK_MENU);
    settle();
    for (int i = 0; i < menu; i++)
        pressKey(VK_RIGHT);
    pressKey(VK_DOWN);
    if (openMenu() == NULL)
        return false;
    for (int i = 0; i < item; i++)
        pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    return true;
}

// Another process's menu cannot be measured, so the menu bar is laid out in a window
// of the test's own, of the same style and width, with the program's own menu.
static RECT menuTitleRect(HWND window, int menu) {
    RECT found = {};
    // Loaded as a data file, the program gives up its menu resource without any of its code being
    // run.
    HMODULE program = LoadLibraryExA(programPath().c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    HMENU bar = program != NULL ? LoadMenuA(program, MAKEINTRESOURCEA(IDR_MAINMENU)) : NULL;
    RECT rect;
    GetWindowRect(window, &rect);
    HWND replica = CreateWindowExA(
        0, "Static", "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, -4000, -4000,
        rect.right - rect.left, rect.bottom - rect.top, NULL, bar, NULL, NULL);
    ShowWindow(replica, SW_SHOWNOACTIVATE);
    RECT replicaRect, item;
    GetWindowRect(replica, &replicaRect);
    // Only the offset from the window's corner matters: a title 10 pixels right of the replica's
    // left edge is taken to be 10 right of the real window's. If the menu or replica is missing,
    // the rectangle stays empty and clickMenuTitle returns NULL.
    if (GetMenuItemRect(replica, bar, menu, &item))
        found = {item.left - replicaRect.left + rect.left, item.top - replicaRect.top + rect.top,
                 item.right - replicaRect.left + rect.left,
                 item.bottom - replicaRect.top + rect.top};
    // Destroying the window also destroys the menu attached to it, so bar needs no call of its
    // own.
    DestroyWindow(replica);
    if (program != NULL)
        FreeLibrary(program);
    return found;
}

HWND Morvick::clickMenuTitle(int menu) {
    RECT title = menuTitleRect(window, menu);
    if (IsRectEmpty(&title))
        return NULL;
    clickAt({(title.left + title.right) / 2, (title.top + title.bottom) / 2});
    return openMenu();
}

HWND Morvick::openMenu() {
    // An open menu is a top-level window of the menu class.
    HWND found = NULL;
    waitUntil([&] {
        std::vector<HWND> menus = windowsOf(processId(), "#32768");
        found = menus.empty() ? NULL : menus[0];
        return found != NULL;
    });
    return found;
}

void Morvick::clickFirstItem(HWND openMenu) {
    // The first item is at least a menu line high, below the menu's top margin.
    RECT rect;
    GetWindowRect(openMenu, &rect);
    clickAt({rect.left + (rect.right - rect.left) / 2,
             rect.top + 3 + GetSystemMetrics(SM_CYMENUSIZE) / 2});
}

void Morvick::clickCloseBox() {
    clickCloseBoxOf(window);
}

void Morvick::close() {
    PostMessageA(window, WM_CLOSE, 0, 0);
}

// The window is made on the new thread because its messages go to the thread that created it. The
// wait for ready_ ensures window_ is set before the constructor returns, unless the time runs out.
OtherWindow::OtherWindow() {
    ready_ = CreateEventA(NULL, TRUE, FALSE, NULL);
    thread_ = CreateThread(NULL, 0, run, this, 0, &threadId_);
    WaitForSingleObject(ready_, WAIT_MS);
}

// WM_QUIT ends the message loop in run, which then destroys the window itself, as only the
// creating thread may. The handles are closed after the wait, when the thread no longer needs
// them.
OtherWindow::~OtherWindow() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, WAIT_MS);
    CloseHandle(thread_);
    CloseHandle(ready_);
}

DWORD WINAPI OtherWindow::run(void* self) {
    OtherWindow* other = (OtherWindow*)self;
    other->window_ = CreateWindowExA(0, "Static", "Elsewhere", WS_OVERLAPPED | WS_VISIBLE, 100, 100,
                                     200, 100, NULL, NULL, NULL, NULL);
    SetEvent(other->ready_);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0)
        DispatchMessageA(&message);
    DestroyWindow(other->window_);
    return 0;
}

bool OtherWindow::activate() {
    bool activated = bringToFront(window_);
    // Wine's X11 driver hands the other processes their focus change a moment later;
    // input that comes first may be undone by it.
    Sleep(500);
    return activated;
}
