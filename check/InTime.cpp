#include "check/InTime.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

bool answersInTime(const QString &path)
{
#ifndef Q_OS_WIN
    const QByteArray name = QFile::encodeName(path);
    int answer[2];
    if (::pipe2(answer, O_CLOEXEC) != 0)
        return true; // no way to ask aside: the check looks itself, as it always did
    const pid_t child = ::fork();
    if (child == 0) {
        struct stat info;
        [[maybe_unused]] const int looked = ::stat(name.constData(), &info);
        const char done = 1;
        [[maybe_unused]] const ssize_t told = ::write(answer[1], &done, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    bool answered = child < 0;
    if (child > 0) {
        pollfd ready = {answer[0], POLLIN, 0};
        int result;
        do
            result = ::poll(&ready, 1, int(LineStore::DefaultSilence.count()));
        while (result < 0 && errno == EINTR);
        answered = result > 0;
        // A child that has answered has ended, or is about to; one that has not is left to
        // the system, which takes it once the file system answers.
        if (answered)
            ::waitpid(child, nullptr, 0);
    }
    ::close(answer[0]);
    return answered;
#else
    return inTime<bool>([path] { return QFileInfo::exists(path); }).has_value();
#endif
}
