#include "base/EndRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifndef Q_OS_WIN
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

// Only async-signal-safe work here: a flag, and one byte down the pipe for the event loop.
void onSignal(int)
{
    const int savedErrno = errno;
    caught = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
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
}

} // namespace EndRequest
