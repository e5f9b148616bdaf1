/* The end-to-end tests' hands and eyes inside Windows (or Wine): what Windows itself knows
 * of the program's windows, and the messages and launches a user's session would give it.
 *
 *   winprobe windows                    every visible top-level window, one line each
 *   winprobe wait CAPTION [SECONDS [PART]]
 *                                       waits for a visible window so captioned (whose line
 *                                       holds PART, when given), prints its line; the last
 *                                       line seen when none came in time
 *   winprobe gone CAPTION [SECONDS]     waits until no visible window is so captioned
 *   winprobe ended WINDOW [SECONDS]     waits until the window (its number, as printed) is gone
 *   winprobe close CAPTION              posts WM_CLOSE, as the close box does
 *   winprobe answers CAPTION [SECONDS]  sends WM_NULL and waits for the window's thread to
 *                                       take it (fails after SECONDS, 20 unless given): a
 *                                       window that answers is not frozen
 *   winprobe restore CAPTION            restores a minimised window and brings it to the
 *                                       front, as a click on its task bar button does
 *   winprobe logoff CAPTION             asks every top-level window of the window's process
 *                                       WM_QUERYENDSESSION, then, if none objects, sends
 *                                       WM_ENDSESSION, as a logoff does; prints the answers
 *   winprobe launch SHOW PROGRAM [ARG...]
 *                                       starts PROGRAM with the show command SHOW (a number,
 *                                       as in STARTUPINFO, or - for none, as a shortcut
 *                                       starts it) and this probe's standard handles, waits,
 *                                       exits with its exit code
 *   winprobe end NAME...                ends every process whose program file is so named
 *   winprobe hold FILE                  opens FILE sharing read access only, says "held",
 *                                       and keeps it open until killed
 *   winprobe console PAGE PROGRAM [ARG] runs PROGRAM in a console of its own, of code page
 *                                       PAGE (as cmd has one), waits, and prints what the
 *                                       console shows, read back from its screen; exits with
 *                                       PROGRAM's exit code
 *   winprobe clipboard                  prints the text on the clipboard, as a paste would
 *                                       take it; fails when there is none
 *
 * A window's line: caption, class, outer rectangle (left top width height), the part of it
 * that is seen (as the compositor tells it: Windows 10 and later draw no side and bottom
 * borders), the client
 * area's (left top width height, on the screen), its state
 * (normal, maximized, minimized), whether it is enabled, whether it is the foreground
 * window (the one keys go to), and for a dialog of the system,
 * the texts of its controls and where its icon stands; last, the window's number.
 * Text is written as UTF-8.
 *
 * Its result is its exit code, and also, when WINPROBE_RESULT names a file, that file's
 * one line: under Wine the exit status a Linux shell sees cannot be trusted, since Wine's
 * server kills a process that has not left a second after its last thread ended (on a busy
 * machine, a normal end), and the shell then sees 137 whatever the program returned.
 */
#include <windows.h>
#include <dwmapi.h>
#include <tlhelp32.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <wchar.h>

/* A window's line, built up in a buffer: "wait" compares it before it prints it. */
struct line {
    char text[8192];
    size_t length;
};

static void add(struct line *line, const char *format, ...)
{
    va_list arguments;
    int n;
    va_start(arguments, format);
    n = vsnprintf(line->text + line->length, sizeof line->text - line->length, format, arguments);
    va_end(arguments);
    if (n > 0)
        line->length = line->length + (size_t)n < sizeof line->text ? line->length + (size_t)n : sizeof line->text - 1;
}

static void addText(struct line *line, const wchar_t *text)
{
    char buffer[4096];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL) > 0)
        add(line, "%s", buffer);
}

/* A system box's controls: the texts of those that have one, and where its icon stands
   (the icon itself belongs to the box's process: its colours are read from the screen). */
static BOOL CALLBACK describeChild(HWND child, LPARAM data)
{
    struct line *line = (struct line *)data;
    wchar_t className[64], text[1024];
    GetClassNameW(child, className, 64);
    if (!IsWindowVisible(child))
        return TRUE;
    if (wcscmp(className, L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        RECT r;
        GetWindowRect(child, &r);
        add(line, " | icon at %ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return TRUE;
    }
    if (GetWindowTextW(child, text, 1024) > 0) {
        add(line, " | ");
        addText(line, text);
    }
    return TRUE;
}

static void describe(HWND window, struct line *line)
{
    wchar_t caption[512], className[128];
    RECT r, c, seen;
    POINT origin = {0, 0};
    line->length = 0;
    line->text[0] = 0;
    GetWindowTextW(window, caption, 512);
    GetClassNameW(window, className, 128);
    GetWindowRect(window, &r);
    /* Windows 10 and later draw no left, right and bottom borders (a shadow stands there);
       the compositor tells the rectangle that is seen. Wine draws them, and tells them. */
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &seen, sizeof seen)))
        seen = r;
    GetClientRect(window, &c);
    ClientToScreen(window, &origin);
    addText(line, caption);
    add(line, " | ");
    addText(line, className);
    add(line, " | %ld %ld %ld %ld | seen %ld %ld %ld %ld | client %ld %ld %ld %ld | %s | %s | %s", r.left, r.top,
        r.right - r.left, r.bottom - r.top, seen.left, seen.top, seen.right - seen.left, seen.bottom - seen.top,
        origin.x, origin.y, c.right, c.bottom,
        IsIconic(window) ? "minimized" : IsZoomed(window) ? "maximized" : "normal",
        IsWindowEnabled(window) ? "enabled" : "disabled",
        GetForegroundWindow() == window ? "foreground" : "background");
    if (wcscmp(className, L"#32770") == 0)
        EnumChildWindows(window, describeChild, (LPARAM)line);
    add(line, " | window %llx\n", (unsigned long long)(ULONG_PTR)window);
}

static void printWindow(HWND window)
{
    struct line line;
    describe(window, &line);
    fputs(line.text, stdout);
    fflush(stdout);
}

static BOOL CALLBACK printIfVisible(HWND window, LPARAM unused)
{
    (void)unused;
    if (IsWindowVisible(window))
        printWindow(window);
    return TRUE;
}

struct search {
    const wchar_t *caption;
    HWND found;
};

static BOOL CALLBACK matchCaption(HWND window, LPARAM data)
{
    struct search *s = (struct search *)data;
    wchar_t caption[512];
    if (IsWindowVisible(window) && GetWindowTextW(window, caption, 512) >= 0 && wcscmp(caption, s->caption) == 0) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

static HWND findWindow(const wchar_t *caption)
{
    struct search s = {caption, NULL};
    EnumWindows(matchCaption, (LPARAM)&s);
    return s.found;
}

static int expired(DWORD end)
{
    return (LONG)(GetTickCount() - end) > 0;
}

/* Waits until a visible window so captioned is there and its line holds PART (any, when
   NULL); prints its line, or the last one seen when the time runs out. */
static int waitFor(const wchar_t *caption, double seconds, const wchar_t *part)
{
    DWORD end = GetTickCount() + (DWORD)(seconds * 1000);
    char wanted[1024] = "";
    struct line line = {"", 0};
    if (part)
        WideCharToMultiByte(CP_UTF8, 0, part, -1, wanted, sizeof wanted, NULL, NULL);
    for (;;) {
        HWND window = findWindow(caption);
        if (window) {
            describe(window, &line);
            if (strstr(line.text, wanted)) {
                fputs(line.text, stdout);
                return 0;
            }
        }
        if (expired(end)) {
            fputs(line.text, stdout);
            return 1;
        }
        Sleep(50);
    }
}

static int waitGone(const wchar_t *caption, double seconds)
{
    DWORD end = GetTickCount() + (DWORD)(seconds * 1000);
    while (findWindow(caption)) {
        if (expired(end))
            return 1;
        Sleep(50);
    }
    return 0;
}

/* The command line of PROGRAM and its arguments, each quoted where it holds a blank. NSIS
   takes /D= whole to the end of the line, blanks and all, and never quoted. */
static void commandLine(wchar_t *command, size_t size, wchar_t **arguments, int count)
{
    int i;
    command[0] = 0;
    for (i = 0; i < count; ++i) {
        int quoted = wcspbrk(arguments[i], L" \t") && wcsncmp(arguments[i], L"/D=", 3) != 0;
        size_t used = wcslen(command);
        swprintf(command + used, size - used, L"%ls%ls%ls%ls", i ? L" " : L"", quoted ? L"\"" : L"", arguments[i],
                 quoted ? L"\"" : L"");
    }
}

static int launch(const wchar_t *show, wchar_t **arguments, int count)
{
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process;
    DWORD code = 1;
    wchar_t command[8192];
    DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    size_t i;
    /* What the program writes goes where this probe's own output goes. */
    for (i = 0; i < sizeof handles / sizeof handles[0]; ++i)
        SetHandleInformation(GetStdHandle(handles[i]), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (wcscmp(show, L"-") != 0) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = (WORD)_wtoi(show);
    }
    commandLine(command, sizeof command / sizeof command[0], arguments, count);
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
}

/* Ends every process whose program file has one of the names given: what a test left
   running when it failed. */
static int endProcesses(wchar_t **names, int count)
{
    PROCESSENTRY32W entry = {sizeof entry};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    int i;
    if (snapshot == INVALID_HANDLE_VALUE)
        return 1;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        for (i = 0; i < count; ++i) {
            if (_wcsicmp(entry.szExeFile, names[i]) == 0 && entry.th32ProcessID != GetCurrentProcessId()) {
                HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
                if (process) {
                    TerminateProcess(process, 1);
                    WaitForSingleObject(process, 10000);
                    CloseHandle(process);
                }
            }
        }
    }
    CloseHandle(snapshot);
    return 0;
}

struct session {
    DWORD process;
    int asked, objected;
    UINT message;
    WPARAM wParam;
};

static BOOL CALLBACK sendToProcess(HWND window, LPARAM data)
{
    struct session *s = (struct session *)data;
    DWORD process = 0;
    DWORD_PTR answer = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != s->process)
        return TRUE;
    if (SendMessageTimeoutW(window, s->message, s->wParam, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer)) {
        ++s->asked;
        if (s->message == WM_QUERYENDSESSION && !answer)
            ++s->objected;
    }
    return TRUE;
}

/* PROGRAM with the standard handles of a new console, and the console's screen, line by
   line without the blanks at the end, to the standard output this probe was given. */
static int inConsole(UINT page, const wchar_t *program, const wchar_t *argument)
{
    HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process;
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE screen;
    DWORD code = 1;
    wchar_t command[4096];
    SHORT y;

    FreeConsole();
    if (!AllocConsole())
        return 125;
    SetConsoleOutputCP(page);
    SetConsoleCP(page);
    screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                         OPEN_EXISTING, 0, NULL);
    if (screen == INVALID_HANDLE_VALUE)
        return 126;
    {
        COORD size = {240, 500}; /* wide enough that no line of the program's wraps */
        SetConsoleScreenBufferSize(screen, size);
    }
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, OPEN_EXISTING, 0, NULL);
    startup.hStdOutput = screen;
    startup.hStdError = screen;
    swprintf(command, 4096, L"\"%ls\"%ls%ls", program, argument ? L" " : L"", argument ? argument : L"");
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);

    if (!GetConsoleScreenBufferInfo(screen, &info))
        return 126;
    for (y = 0; y <= info.dwCursorPosition.Y; ++y) {
        wchar_t line[1024];
        char bytes[4096];
        DWORD read = 0, written;
        COORD at = {0, y};
        DWORD width = info.dwSize.X < 1024 ? (DWORD)info.dwSize.X : 1024;
        int n;
        ReadConsoleOutputCharacterW(screen, line, width, at, &read);
        while (read > 0 && line[read - 1] == L' ')
            --read;
        n = WideCharToMultiByte(CP_UTF8, 0, line, (int)read, bytes, sizeof bytes - 1, NULL, NULL);
        bytes[n] = '\n';
        WriteFile(given, bytes, (DWORD)n + 1, &written, NULL);
    }
    return (int)code;
}

/* The clipboard's text, as Windows hands it to a paste: what a program copied is read back
   as that program held it, character for character. */
static int printClipboard(void)
{
    HANDLE data;
    const wchar_t *text;
    struct line line = {"", 0};
    int tries;
    /* Another program may hold the clipboard open a moment (the one that copies). */
    for (tries = 0; !OpenClipboard(NULL); ++tries) {
        if (tries == 100)
            return 2;
        Sleep(50);
    }
    data = GetClipboardData(CF_UNICODETEXT);
    text = data ? (const wchar_t *)GlobalLock(data) : NULL;
    if (text) {
        addText(&line, text);
        GlobalUnlock(data);
    }
    CloseClipboard();
    if (!text)
        return 1;
    puts(line.text);
    return 0;
}

static int command(int argc, wchar_t **argv)
{
    if (argc >= 2 && wcscmp(argv[1], L"windows") == 0) {
        EnumWindows(printIfVisible, 0);
        return 0;
    }
    if (argc >= 3 && wcscmp(argv[1], L"wait") == 0)
        return waitFor(argv[2], argc >= 4 ? _wtof(argv[3]) : 20, argc >= 5 ? argv[4] : NULL);
    if (argc >= 3 && wcscmp(argv[1], L"gone") == 0)
        return waitGone(argv[2], argc >= 4 ? _wtof(argv[3]) : 20);
    if (argc >= 3 && wcscmp(argv[1], L"ended") == 0) {
        HWND window = (HWND)(ULONG_PTR)wcstoull(argv[2], NULL, 16);
        DWORD end = GetTickCount() + (DWORD)((argc >= 4 ? _wtof(argv[3]) : 20) * 1000);
        while (IsWindow(window) && IsWindowVisible(window)) {
            if (expired(end))
                return 1;
            Sleep(50);
        }
        return 0;
    }
    if (argc == 3 && wcscmp(argv[1], L"restore") == 0) {
        HWND window = findWindow(argv[2]);
        if (!window)
            return 1;
        ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
        return 0;
    }
    if (argc == 3 && wcscmp(argv[1], L"close") == 0) {
        HWND window = findWindow(argv[2]);
        return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (argc >= 3 && wcscmp(argv[1], L"answers") == 0) {
        HWND window = findWindow(argv[2]);
        DWORD_PTR answer;
        double seconds = argc >= 4 ? _wtof(argv[3]) : 20;
        return window && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, (UINT)(seconds * 1000), &answer) ? 0 : 1;
    }
    if (argc == 3 && wcscmp(argv[1], L"logoff") == 0) {
        HWND window = findWindow(argv[2]);
        struct session s = {0};
        if (!window)
            return 1;
        GetWindowThreadProcessId(window, &s.process);
        s.message = WM_QUERYENDSESSION;
        EnumWindows(sendToProcess, (LPARAM)&s);
        printf("asked %d windows, %d objected\n", s.asked, s.objected);
        fflush(stdout);
        if (s.objected)
            return 2;
        s.message = WM_ENDSESSION;
        s.wParam = TRUE;
        s.asked = 0;
        EnumWindows(sendToProcess, (LPARAM)&s);
        return 0;
    }
    if (argc >= 4 && wcscmp(argv[1], L"launch") == 0)
        return launch(argv[2], argv + 3, argc - 3);
    if (argc >= 3 && wcscmp(argv[1], L"end") == 0)
        return endProcesses(argv + 2, argc - 2);
    if (argc == 3 && wcscmp(argv[1], L"hold") == 0) {
        HANDLE file = CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        puts("held");
        fflush(stdout);
        Sleep(INFINITE);
        return 0;
    }
    if (argc >= 4 && wcscmp(argv[1], L"console") == 0)
        return inConsole((UINT)_wtoi(argv[2]), argv[3], argc >= 5 ? argv[4] : NULL);
    if (argc == 2 && wcscmp(argv[1], L"clipboard") == 0)
        return printClipboard();
    fputs("usage: winprobe windows | wait CAPTION [S [PART]] | gone CAPTION [S] | ended WINDOW [S]"
          " | close CAPTION | answers CAPTION [S] | restore CAPTION | logoff CAPTION | launch SHOW PROGRAM [ARG...] | end NAME..."
          " | hold FILE | console PAGE PROGRAM [ARG] | clipboard\n", stderr);
    return 64;
}

/* The result, also where WINPROBE_RESULT says, written before this process begins to end. */
static int finish(int code)
{
    wchar_t path[MAX_PATH];
    fflush(stdout);
    if (GetEnvironmentVariableW(L"WINPROBE_RESULT", path, MAX_PATH) > 0) {
        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        if (file != INVALID_HANDLE_VALUE) {
            char text[16];
            DWORD written;
            int n = snprintf(text, sizeof text, "%d\n", code);
            WriteFile(file, text, (DWORD)n, &written, NULL);
            CloseHandle(file);
        }
    }
    return code;
}

int wmain(int argc, wchar_t **argv)
{
    return finish(command(argc, argv));
}
