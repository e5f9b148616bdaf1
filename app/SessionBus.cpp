/*
 * Tries the entries of a bus address in order and keeps the first whose Unix socket replies to the
 * start of the authentication. Each entry is parsed into a socket address, connected without
 * blocking, sent one line and polled for a reply. All entries share one deadline, so a silent bus
 * uses up the time of those after it. chooseSessionBus() takes the address from the environment or
 * the runtime folder and writes the result back, which must happen before the bus library reads
 * it.
 */
#include "app/SessionBus.h"

#include <QList>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

using Clock = std::chrono::steady_clock;

// A value of a bus address, its "%41" escapes undone.
QByteArray unescaped(const QByteArray &value)
{
    return QByteArray::fromPercentEncoding(value);
}

// The socket an entry "unix:path=..." or "unix:abstract=..." names; false for any other.
bool socketAddress(const QByteArray &entry, sockaddr_un &address, socklen_t &length)
{
    if (!entry.startsWith("unix:"))
        return false;
    for (const QByteArray &pair : entry.mid(5).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        if (equals < 0 || (key != "path" && key != "abstract"))
            continue;
        const QByteArray path = unescaped(pair.mid(equals + 1));
        const bool abstract = key == "abstract";
        // Room is kept for one byte beyond the name: where sun_path has 108 bytes, a path may have
        // 107 and an abstract name, which starts with a zero byte, 106.
        if (path.isEmpty() || size_t(path.size()) + (abstract ? 1 : 0) >= sizeof address.sun_path)
            return false;
        address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.constData(), size_t(path.size()));
        // The length ends with the name, since every byte counted belongs to an abstract name:
        // "unix:abstract=bus" adds 4 to the offset, the zero byte and three letters.
        length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()) + (abstract ? 1 : 0));
        return true;
    }
    return false;
}

// Waits for one event on fd until the deadline.
bool waitFor(int fd, short event, Clock::time_point deadline)
{
    for (;;) {
        // Worked out anew on each pass, so a signal that interrupts poll does not extend the wait.
        // Less than a millisecond left rounds down to 0 and counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd one = {fd, event, 0};
        const int ready = ::poll(&one, 1, int(left.count()));
        // An error or a hang-up on the socket also ends the wait here; the caller's send or recv
        // then fails.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Whether the bus at that socket answers the first line of the handshake: any reply will do,
// since a bus that has stopped gives none, though the system accepts the connection for it.
bool answers(const sockaddr_un &address, socklen_t length, Clock::time_point deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    const int connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length);
    if (connected == 0 || (errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline))) {
        // The handshake opens with a zero byte, added apart because a string literal would end at
        // it. The user id goes as the hex of its decimal digits: 1000 becomes "31303030".
        const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL "
            + QByteArray::number(::getuid()).toHex() + "\r\n";
        char reply[64];
        // MSG_NOSIGNAL makes a bus that has closed the connection an error here, not a SIGPIPE
        // that ends the program. A partial send counts as no answer.
        answered = ::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) == hello.size()
            && waitFor(fd, POLLIN, deadline) && ::recv(fd, reply, sizeof reply, 0) > 0;
    }
    ::close(fd);
    return answered;
}

} // namespace
#endif

QByteArray answeringBus(const QByteArray &address, std::chrono::milliseconds limit)
{
#ifndef Q_OS_WIN
    const auto deadline = Clock::now() + limit;
    for (const QByteArray &entry : address.split(';')) {
        sockaddr_un socket;
        socklen_t length = 0;
        if (socketAddress(entry, socket, length) && answers(socket, length, deadline))
            return entry;
    }
#else
    Q_UNUSED(address);
    Q_UNUSED(limit);
#endif
    return {};
}

void chooseSessionBus(std::chrono::milliseconds limit)
{
#ifndef Q_OS_WIN
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        struct stat bus = {};
        // Without a socket of this user's own the address stays empty, no entry matches, and
        // "disabled:" is set below.
        if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode)
            && bus.st_uid == ::getuid())
            address = "unix:path=" + (runtime + "/bus").toPercentEncoding("/*", "~");
    }
    const QByteArray answering = answeringBus(address, limit);
    qputenv("DBUS_SESSION_BUS_ADDRESS", answering.isEmpty() ? QByteArray("disabled:") : answering);
#else
    Q_UNUSED(limit);
#endif
}
