#include "base/OperatorLine.h"

#include "base/Printable.h"

#include <cstdio>

#ifndef Q_OS_WIN
#include <cerrno>
#include <unistd.h>
#endif

void tellOperator(const QString &line)
{
    const QByteArray bytes = printable(line).toUtf8() + '\n';
#ifndef Q_OS_WIN
    // One write for the whole line, so that no other writer's bytes land inside it.
    const char *rest = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest += written;
        left -= written;
    }
#else
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
#endif
}
