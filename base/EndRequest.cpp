#include "base/EndRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <cwchar>
#include <qt_windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace EndRequest {
namespace {

bool ended = false;

#ifndef Q_OS_WIN
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t loopRuns = 0;

// How long the event loop has to end the program once a signal has reached it. Closing the
// boxes and running their handlers on takes milliseconds; a window's thread that has not
// ended by then waits on something outside (a display or a file system that has stopped
// answering), and the program ends without it.
constexpr unsigned LoopGrace = 2; // s

// Only async-signal-safe work here. Before the event loop runs there is nothing to close
// or run on, and start-up may wait on a display, a bus or a file system that never
// answers: the process ends at once. Once it runs, a flag and one byte down the pipe tell
// the loop, and an alarm ends the process should the loop not.
void onSignal(int)
{
    if (!loopRuns)
        ::_exit(0);
    const int savedErrno = errno;
    if (!caught)
        ::alarm(LoopGrace);
    caught = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void onLoopGraceOver(int)
{
    ::_exit(0);
}
#else
// Logoff and shutdown ask every top-level window first: the program never objects. When
// the session does end, the program ends with it, the same way as on a signal elsewhere.
class SessionEnd : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_QUERYENDSESSION) {
            *result = TRUE;
            return true;
        }
        if (msg->message == WM_ENDSESSION) {
            if (msg->wParam)
                request();
            *result = 0;
            return true;
        }
        return false;
    }
};

// The system's own message boxes run a loop of their own, which Qt cannot end: one that
// is open is confirmed here, as an ending closes every box.
BOOL CALLBACK confirmSystemBox(HWND window, LPARAM)
{
    wchar_t className[16];
    if (::GetClassNameW(window, className, 16) && std::wcscmp(className, L"#32770") == 0)
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}
#endif

} // namespace

void catchSignals()
{
#ifndef Q_OS_WIN
    if (signalPipe[0] >= 0)
        return;
    // A write to a pipe whose reader has gone (stderr into a logger or a terminal that has
    // ended) would end the program with SIGPIPE; ignored, the write just fails.
    ::signal(SIGPIPE, SIG_IGN);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t ours;
    sigemptyset(&ours);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&ours, signal);
    }
    action.sa_handler = onLoopGraceOver;
    ::sigaction(SIGALRM, &action, nullptr);
    sigaddset(&ours, SIGALRM);
    // A launcher may hand the signals over blocked (a background job of a shell ignores
    // SIGINT, which the handler above undoes); blocked, they would never end the program.
    ::sigprocmask(SIG_UNBLOCK, &ours, nullptr);
#endif
}

void install()
{
#ifndef Q_OS_WIN
    catchSignals();
    if (signalPipe[0] < 0)
        return;
    static QSocketNotifier *notifier = nullptr;
    if (notifier)
        return;
    // A byte written before this point is still in the pipe: the notifier sees it as
    // soon as the event loop runs.
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        request();
    });
    QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
    // From the loop's first turn on, a signal goes to the loop.
    QMetaObject::invokeMethod(notifier, [] { loopRuns = 1; }, Qt::QueuedConnection);
#else
    static SessionEnd sessionEnd;
    static QCoreApplication *installedOn = nullptr;
    if (!QCoreApplication::instance() || installedOn == QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(&sessionEnd);
    installedOn = QCoreApplication::instance();
#endif
}

bool signalled()
{
#ifndef Q_OS_WIN
    return caught != 0;
#else
    return false;
#endif
}

int signalDescriptor()
{
#ifndef Q_OS_WIN
    return signalPipe[0];
#else
    return -1;
#endif
}

bool requested()
{
    return ended;
}

void request()
{
    ended = true;
    // exit() ends the nested loop of an open box as well as the main loop, and makes
    // every later loop return at once.
    QCoreApplication::exit(0);
#ifdef Q_OS_WIN
    ::EnumThreadWindows(::GetCurrentThreadId(), confirmSystemBox, 0);
#endif
}

} // namespace EndRequest
