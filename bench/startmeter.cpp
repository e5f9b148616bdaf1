// Measures one start of an X client where the person sees it, on the X server: from exec to
// the first map of its window and to the first paint that reaches that window (DAMAGE), its
// CPU and memory, then closes it as a window manager would. No polling: every time is
// taken as the server's event arrives. DISPLAY must be set; no window manager may run.
//
//   bench_startmeter [--idle MS] [--stop-at map|paint] [--log FILE] -- CMD [ARGS...]
//
//   --idle MS        after the map, wait this long and sample memory again (default 2000)
//   --stop-at WHEN   send SIGUSR1 at the map or at the first paint and wait for the end,
//                    nothing else: for counting under callgrind, which writes its figures when
//                    the signal ends the program (no Qt program catches SIGUSR1)
//   --log FILE       the program's stdout and stderr go here
//
// Prints one line: map_ms= paint_ms= cpu_map_ms= rss_map_kb= rss_idle_kb= hwm_idle_kb= exit=
// (times from the exec, sizes in KiB); a failure prints error=WHY.
#include "ProcessMemory.h"
#include "X11Windows.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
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

Display *dpy = nullptr;
Window root = 0;
int damageEvent = -1, damageError = -1;
pid_t child = -1;
bool childDone = false;
int childStatus = 0;
std::vector<Window> topLevels;
Window mapped = 0;
double mapAt = -1, paintAt = -1;

int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

void reap()
{
    if (childDone || child < 0)
        return;
    if (waitpid(child, &childStatus, WNOHANG) == child)
        childDone = true;
}

void handle(XEvent &ev)
{
    if (ev.type == CreateNotify) {
        const XCreateWindowEvent &c = ev.xcreatewindow;
        if (c.parent == root && !c.override_redirect) {
            // Made before the client can draw into the window, so no paint is missed.
            XDamageCreate(dpy, c.window, XDamageReportRawRectangles);
            topLevels.push_back(c.window);
        }
    } else if (ev.type == MapNotify) {
        const XMapEvent &m = ev.xmap;
        if (!mapped && m.event == root && !m.override_redirect) {
            const double t = nowMs();
            const long pid = X11Windows::pid(dpy, m.window);
            if (pid < 0 || pid == child) {
                mapped = m.window;
                mapAt = t;
            }
        }
    } else if (ev.type == damageEvent + XDamageNotify) {
        const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(ev);
        if (mapped && d.drawable == mapped && paintAt < 0)
            paintAt = nowMs();
    }
}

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
        poll(&p, 1, std::min(int(left + 0.999), 10)); // a short wait, so the end is seen
    }
}

long statusKb(const char *key)
{
    const std::string path = "/proc/" + std::to_string(child) + "/status";
    return ProcessMemory::statusKb(key, path.c_str());
}

// CPU time of every thread of the child so far, in ms.
double cpuMs()
{
    const std::string folder = "/proc/" + std::to_string(child) + "/task";
    DIR *d = opendir(folder.c_str());
    if (!d)
        return -1;
    unsigned long long total = 0;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::FILE *f = std::fopen((folder + "/" + e->d_name + "/schedstat").c_str(), "r");
        unsigned long long ns = 0;
        if (f && std::fscanf(f, "%llu", &ns) == 1)
            total += ns;
        if (f)
            std::fclose(f);
    }
    closedir(d);
    return total / 1e6;
}

int exitCode()
{
    if (!childDone)
        return -1;
    return WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 128 + WTERMSIG(childStatus);
}

void endChild(double ms)
{
    pump(nowMs() + ms, [] { return childDone; });
    if (!childDone) {
        kill(child, SIGKILL);
        pump(nowMs() + 5000, [] { return childDone; });
    }
}

void closeWindow()
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = mapped;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, mapped, False, NoEventMask, &ev);
    XFlush(dpy);
    pump(nowMs() + 5000, [] { return childDone; });
    if (!childDone) {
        kill(child, SIGTERM);
        endChild(2000);
    }
}

void usage()
{
    std::fprintf(stderr, "usage: bench_startmeter [--idle MS] [--stop-at map|paint] [--log FILE] -- CMD [ARGS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    double idle = 2000;
    std::string stopAt;
    const char *log = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            usage();
        if (a == "--idle")
            idle = std::atof(argv[++i]);
        else if (a == "--stop-at")
            stopAt = argv[++i];
        else if (a == "--log")
            log = argv[++i];
        else
            usage();
    }
    if (i >= argc || !(stopAt.empty() || stopAt == "map" || stopAt == "paint"))
        usage();

    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::printf("error=cannot_open_display\n");
        return 3;
    }
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreXError);
    root = DefaultRootWindow(dpy);
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::printf("error=no_damage_extension\n");
        return 3;
    }
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    // The child writes the time of its exec; the pipe closes on a successful exec.
    int timePipe[2];
    if (pipe2(timePipe, O_CLOEXEC) != 0)
        return 4;
    child = fork();
    if (child < 0) {
        std::printf("error=fork\n");
        return 4;
    }
    if (child == 0) {
        if (log) {
            const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
        }
        const double t0 = nowMs();
        if (write(timePipe[1], &t0, sizeof t0) != sizeof t0)
            _exit(126);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    close(timePipe[1]);
    double t0 = 0;
    if (read(timePipe[0], &t0, sizeof t0) != sizeof t0) {
        std::printf("error=no_start_time\n");
        return 4;
    }
    close(timePipe[0]);

    pump(t0 + 600000, [] { return mapped != 0; });
    if (!mapped) {
        if (!childDone) {
            kill(child, SIGKILL);
            endChild(2000);
        }
        std::printf("error=%s exit=%d\n", childDone ? "ended_before_map" : "no_window", exitCode());
        return 5;
    }
    if (stopAt == "map")
        kill(child, SIGUSR1);
    const double cpuAtMap = cpuMs();
    const long rssAtMap = statusKb("VmRSS");
    pump(t0 + 600000, [] { return paintAt >= 0; });
    if (stopAt == "paint" && paintAt >= 0)
        kill(child, SIGUSR1);
    if (!stopAt.empty()) {
        endChild(600000);
        std::printf("map_ms=%.3f paint_ms=%.3f exit=%d\n", mapAt - t0, paintAt >= 0 ? paintAt - t0 : -1.0,
                    exitCode());
        return paintAt >= 0 || stopAt == "map" ? 0 : 6;
    }
    if (paintAt < 0) {
        kill(child, SIGKILL);
        endChild(2000);
        std::printf("error=no_paint exit=%d\n", exitCode());
        return 6;
    }

    pump(mapAt + idle, [] { return false; });
    if (childDone) {
        std::printf("error=ended_while_idle exit=%d\n", exitCode());
        return 7;
    }
    const long rssIdle = statusKb("VmRSS");
    const long hwmIdle = statusKb("VmHWM");
    closeWindow();
    std::printf("map_ms=%.3f paint_ms=%.3f cpu_map_ms=%.3f rss_map_kb=%ld rss_idle_kb=%ld hwm_idle_kb=%ld exit=%d\n",
                mapAt - t0, paintAt - t0, cpuAtMap, rssAtMap, rssIdle, hwmIdle, exitCode());
    return 0;
}
