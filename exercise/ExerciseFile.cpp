#include "exercise/ExerciseFile.h"

#include "exercise/LineIndex.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>

#ifdef Q_OS_WIN

// Windows keeps others out through the share mode of the original open; QFile gives no
// say over it, which the program accepts on that system.
ExerciseFileText readExerciseFile(const QString &localPath, qint64 capacity, const QByteArray &held)
{
    Q_UNUSED(held);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return {ExerciseFileText::CannotOpen, {}};
    QByteArray bytes = file.read(std::min(file.size(), capacity) + 1);
    bytes.truncate(LineIndex::textLength(bytes.constData(), bytes.size()));
    if (bytes.size() > capacity)
        return {ExerciseFileText::TooLarge, {}};
    return {ExerciseFileText::Read, bytes};
}

#else

namespace {

// One open file, locked while it is held; both are given back however the read ends.
class LockedFile
{
public:
    explicit LockedFile(const QByteArray &path)
    {
        // Opening a device or a FIFO can block or have effects of its own, so only a
        // regular file is opened at all; fstat below settles a file swapped in between.
        struct stat before;
        if (::stat(path.constData(), &before) != 0 || !S_ISREG(before.st_mode))
            return;
        m_fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            return;
        struct stat info;
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) || !lock()) {
            closeFile();
            return;
        }
        m_locked = true;
        m_size = info.st_size;
    }

    ~LockedFile()
    {
        if (m_locked)
            ::flock(m_fd, LOCK_UN);
        closeFile();
    }

    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    bool isOpen() const { return m_locked; }
    qint64 size() const { return m_size; }
    int fd() const { return m_fd; }

private:
    // flock is the only sharing rule other programs on Linux can take part in: a lock
    // held elsewhere makes this open fail, as a file open without sharing would.
    bool lock()
    {
        int result;
        do {
            result = ::flock(m_fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    void closeFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    bool m_locked = false;
    qint64 m_size = 0;
};

// The file is read in pieces of this size, each searched for NUL while it is still in
// the cache, so a NUL early in a big file ends the read early.
constexpr qint64 ReadPiece = qint64(1) << 20;

// True when the open file, read from where it stands, holds exactly the text held.
bool holdsText(int fd, const QByteArray &held)
{
    QByteArray piece(ReadPiece, Qt::Uninitialized);
    qint64 matched = 0;
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), size_t(ReadPiece));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        const qsizetype text = LineIndex::textLength(piece.constData(), got);
        if (text > held.size() - matched
            || std::memcmp(held.constData() + matched, piece.constData(), size_t(text)) != 0)
            return false;
        matched += text;
        if (got == 0 || text < got)
            return matched == held.size();
    }
}

} // namespace

ExerciseFileText readExerciseFile(const QString &localPath, qint64 capacity, const QByteArray &held)
{
    LockedFile file(QFile::encodeName(localPath));
    if (!file.isOpen())
        return {ExerciseFileText::CannotOpen, {}};

    // The program reads the same file again at every answer, and while it reads, the text
    // before stays held in case the read fails: a second full copy, twice the memory of a
    // large file, for a text that is mostly the same (bench/run, row 4b: the peak of an
    // answer's load of 100 MB is the file's size plus 2 MiB this way, plus the whole file
    // again without it). A file that differs is read again from its start, the usual way.
    if (!held.isEmpty()) {
        if (holdsText(file.fd(), held))
            return {ExerciseFileText::Unchanged, {}};
        if (::lseek(file.fd(), 0, SEEK_SET) != 0)
            return {ExerciseFileText::CannotOpen, {}};
    }

    // The size is only a first guess: the file may shrink or grow while it is read, and
    // only the bytes that read() delivers count. Room for one byte past the capacity is
    // enough to tell that a text is too large, so nothing larger is ever allocated.
    const qint64 limit = capacity + 1;
    QByteArray buffer(std::min(file.size(), capacity) + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == buffer.size()) {
            if (used >= limit)
                return {ExerciseFileText::TooLarge, {}};
            buffer.resize(std::min(limit, std::max(used * 2, used + ReadPiece)));
                }
        const qint64 wanted = std::min(ReadPiece, buffer.size() - used);
        const ssize_t got = ::read(file.fd(), buffer.data() + used, size_t(wanted));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {ExerciseFileText::CannotOpen, {}};
        }
        if (got == 0)
            break;
        const qsizetype text = LineIndex::textLength(buffer.constData() + used, got);
        used += text;
        if (text < got)
            break;
    }

    if (used > capacity)
        return {ExerciseFileText::TooLarge, {}};
    if (buffer.size() - used > ReadPiece)
        buffer = QByteArray(buffer.constData(), used); // give back what a NUL left unused
    else
        buffer.truncate(used);
    return {ExerciseFileText::Read, buffer};
}

#endif
