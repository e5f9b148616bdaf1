// What a visitor feels after an answer, measured where the visitor sees it: on the X server.
// Starts one X client, clicks it with XTest and times, from the button's release (or a
// key's press), the first DAMAGE the server reports where the answer must appear. No
// polling: every time is taken as the server's event arrives. DISPLAY must be set.
//
// Each answer gives two times: release of the click -> first paint of the new box window
// (box_ms), and Enter on the box, which presses its "OK", with the pointer parked off every
// window -> first paint reaching AREA, where the next text appears (next_ms). Prints medians
// and all values.
//
//   bench_clickpaint quiz --registro X,Y --iniciar X,Y --correto X,Y --area X,Y,W,H -- CMD
//       The program: registers a visitor (a click on "Iniciar", a name typed, a click on
//       "Iniciar Teste", the greeting box answered with Enter), then answers arguments 1 to 4
//       with a click on "Correto"; AREA is the first line of the argument.
//   bench_clickpaint plain [--first X,Y] --click X,Y --area X,Y,W,H [--rounds N] -- CMD [ARGS...]
//       A plain window whose button at X,Y shows a box and then relabels AREA: one click at
//       --first, if given, brings the button on screen; then N answers (default 4).
//
// Coordinates are in the client window (no window manager runs). A failure prints error=WHY.
#include "X11Windows.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool meets(int ox, int oy, int ow, int oh) const
    {
        return ox < x + w && x < ox + ow && oy < y + h && y < oy + oh;
    }
};

Display *dpy = nullptr;
Window root = 0;
int damageEvent = -1, damageError = -1;
pid_t child = -1;
bool childDone = false;

Window mainWindow = 0;
Window box = 0;          // the newest top-level made after the main window
double boxPainted = -1;  // its first paint
double lastDamage = -1;  // any paint on any window of the client
double areaDamage = -1;  // the last paint on the main window that reached the area
Rect area;
std::vector<Window> windows;

// A window may be gone before its DAMAGE object is made; that window is not one we time.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

void reap()
{
    if (childDone || child < 0)
        return;
    int status;
    if (waitpid(child, &status, WNOHANG) == child)
        childDone = true;
}

void handle(XEvent &ev)
{
    if (ev.type == CreateNotify) {
        const XCreateWindowEvent &c = ev.xcreatewindow;
        if (c.parent == root && !c.override_redirect) {
            XDamageCreate(dpy, c.window, XDamageReportRawRectangles);
            windows.push_back(c.window);
            if (mainWindow) {
                box = c.window;
                boxPainted = -1;
            }
        }
    } else if (ev.type == MapNotify) {
        const XMapEvent &m = ev.xmap;
        if (!mainWindow && m.event == root && !m.override_redirect) {
            const long pid = X11Windows::pid(dpy, m.window);
            if (pid < 0 || pid == child)
                mainWindow = m.window;
        }
    } else if (damageEvent >= 0 && ev.type == damageEvent + XDamageNotify) {
        const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(ev);
        const double t = nowMs();
        if (std::find(windows.begin(), windows.end(), d.drawable) == windows.end())
            return;
        lastDamage = t;
        if (d.drawable == mainWindow && area.meets(d.area.x, d.area.y, d.area.width, d.area.height))
            areaDamage = t;
        if (d.drawable == box && boxPainted < 0)
            boxPainted = t;
    }
}

// Handles events until `until` or until done() holds.
template<typename Done>
void pump(double until, Done done)
{
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            handle(ev);
            if (done())
                return;
        }
        reap();
        if (done() || childDone)
            return;
        const double left = until - nowMs();
        if (left <= 0)
            return;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, std::min(int(left + 0.999), 20));
    }
}

void wait(double ms)
{
    pump(nowMs() + ms, [] { return false; });
}

// Waits until nothing has been painted for `quiet` ms (at most `limit` ms).
void settle(double quiet, double limit = 5000)
{
    const double end = nowMs() + limit;
    while (nowMs() < end && !childDone) {
        const double last = lastDamage;
        wait(quiet);
        if (lastDamage == last)
            return;
    }
}

[[noreturn]] void fail(const char *why)
{
    std::printf("error=%s\n", why);
    std::fflush(stdout);
    if (child > 0 && !childDone) {
        kill(child, SIGTERM);
        pump(nowMs() + 2000, [] { return childDone; });
        if (!childDone)
            kill(child, SIGKILL);
    }
    std::exit(1);
}

void moveTo(int x, int y)
{
    int rx, ry;
    Window dummy;
    XTranslateCoordinates(dpy, mainWindow, root, x, y, &rx, &ry, &dummy);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, CurrentTime);
    XFlush(dpy);
    wait(30);
}

// Moves the pointer to the screen's bottom-right corner, outside the windows measured here.
void parkPointer()
{
    const Screen *screen = DefaultScreenOfDisplay(dpy);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1, CurrentTime);
    XFlush(dpy);
    wait(30);
}

// Presses at x,y, lets the pressed look be painted, and returns the time of the release.
double click(int x, int y)
{
    moveTo(x, y);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XFlush(dpy);
    wait(60);
    settle(20, 500);
    const double released = nowMs();
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    return released;
}

double pressKey(KeySym sym)
{
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    const double pressed = nowMs();
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XFlush(dpy);
    return pressed;
}

void releaseKey(KeySym sym)
{
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), False, CurrentTime);
    XFlush(dpy);
}

void typeKey(KeySym sym)
{
    pressKey(sym);
    wait(10);
    releaseKey(sym);
    wait(10);
}

bool parsePoint(const char *s, int &x, int &y)
{
    return std::sscanf(s, "%d,%d", &x, &y) == 2;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string joined(const std::vector<double> &v)
{
    std::string s;
    char buf[32];
    for (double x : v) {
        std::snprintf(buf, sizeof buf, "%s%.3f", s.empty() ? "" : ",", x);
        s += buf;
    }
    return s.empty() ? "NA" : s;
}

void closeMainWindow()
{
    if (childDone)
        return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = mainWindow;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, mainWindow, False, NoEventMask, &ev);
    XFlush(dpy);
    pump(nowMs() + 5000, [] { return childDone; });
    if (!childDone) {
        kill(child, SIGTERM);
        pump(nowMs() + 2000, [] { return childDone; });
        if (!childDone)
            kill(child, SIGKILL);
    }
}

void usage()
{
    std::fprintf(stderr, "usage: bench_clickpaint plain [--first X,Y] --click X,Y --area X,Y,W,H [--rounds N] -- CMD...\n"
                         "       bench_clickpaint quiz --registro X,Y --iniciar X,Y --correto X,Y"
                         " --area X,Y,W,H -- CMD...\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        usage();
    const std::string mode = argv[1];
    if (mode != "plain" && mode != "quiz")
        usage();
    int clickX = -1, clickY = -1, regX = -1, regY = -1, iniX = -1, iniY = -1, corX = -1, corY = -1;
    int firstX = -1, firstY = -1;
    int rounds = 4;
    bool haveArea = false;
    int i = 2;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            usage();
        const char *v = argv[++i];
        bool ok = true;
        if (a == "--click")
            ok = parsePoint(v, clickX, clickY);
        else if (a == "--first")
            ok = parsePoint(v, firstX, firstY);
        else if (a == "--registro")
            ok = parsePoint(v, regX, regY);
        else if (a == "--iniciar")
            ok = parsePoint(v, iniX, iniY);
        else if (a == "--correto")
            ok = parsePoint(v, corX, corY);
        else if (a == "--rounds")
            rounds = std::max(1, std::atoi(v));
        else if (a == "--area")
            ok = haveArea = std::sscanf(v, "%d,%d,%d,%d", &area.x, &area.y, &area.w, &area.h) == 4;
        else
            usage();
        if (!ok)
            usage();
    }
    if (i >= argc || !haveArea)
        usage();
    if (mode == "plain" ? clickX < 0 : (regX < 0 || iniX < 0 || corX < 0))
        usage();

    dpy = XOpenDisplay(nullptr);
    if (!dpy)
        fail("cannot_open_display");
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreXError);
    root = DefaultRootWindow(dpy);
    int xtEvent, xtError, xtMajor, xtMinor;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)
        || !XTestQueryExtension(dpy, &xtEvent, &xtError, &xtMajor, &xtMinor))
        fail("no_damage_or_xtest_extension");
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        execvp(argv[i], argv + i);
        _exit(127);
    }

    pump(nowMs() + 60000, [] { return mainWindow != 0; });
    if (!mainWindow)
        fail("no_window");
    pump(nowMs() + 10000, [] { return lastDamage >= 0; });
    settle(300);

    if (mode == "plain") {
        if (firstX >= 0) {
            click(firstX, firstY);
            settle(300);
        }
    } else {
        // The visitor registers.
        click(regX, regY);
        settle(150);
        for (KeySym key : {XK_a, XK_n, XK_a})
            typeKey(key);
        settle(150);
        const double started = click(iniX, iniY);
        pump(started + 10000, [&] { return box != 0 && boxPainted >= started; });
        if (boxPainted < started)
            fail("no_greeting_box");
        settle(150);
        pressKey(XK_Return);
        wait(10);
        releaseKey(XK_Return);
        settle(300);
        clickX = corX;
        clickY = corY;
    }

    std::vector<double> boxTimes, nextTimes;
    for (int answer = 1; answer <= rounds && !childDone; ++answer) {
        const Window before = box;
        const double released = click(clickX, clickY);
        pump(released + 10000, [&] { return box != before && boxPainted >= released; });
        if (box == before || boxPainted < released)
            fail("no_box");
        boxTimes.push_back(boxPainted - released);
        settle(150);
        // Enter answers the box, as a visitor at the keyboard does, with the pointer off
        // every window: where a box happens to lie under the pointer, closing it makes Qt
        // handle the pointer entering the window below with a round trip of its own, which
        // depends on where the program and the reference put their boxes, not on their work.
        parkPointer();
        settle(150);
        const double areaBefore = areaDamage;
        const double pressed = pressKey(XK_Return);
        pump(pressed + 10000, [&] { return areaDamage != areaBefore && areaDamage >= pressed; });
        if (areaDamage == areaBefore || areaDamage < pressed)
            fail("no_next_text_painted");
        nextTimes.push_back(areaDamage - pressed);
        wait(10);
        releaseKey(XK_Return);
        settle(200);
    }
    closeMainWindow();
    std::printf("box_ms=%.3f next_ms=%.3f answers=%zu box_all=%s next_all=%s\n", median(boxTimes),
                median(nextTimes), boxTimes.size(), joined(boxTimes).c_str(), joined(nextTimes).c_str());
    return 0;
}
