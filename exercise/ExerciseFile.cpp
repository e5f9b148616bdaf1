#include "exercise/ExerciseFile.h"

#include "exercise/LineIndex.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#else
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>

namespace {

// The exercise file, open for reading and shared with nobody while this object lives; it
// is closed however the read ends. Only a file on disk is opened at all: a folder, device,
// pipe or console could block a read or never end.
class ExclusiveFile
{
public:
    explicit ExclusiveFile(const QString &localPath);
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile &) = delete;
    ExclusiveFile &operator=(const ExclusiveFile &) = delete;

    bool isOpen() const { return m_open; }
    // The size when opened: a first guess only, since the file may change while it is read.
    qint64 size() const { return m_size; }
    // Up to wanted bytes from where the file stands: the count read, 0 at its end, -1 on failure.
    qint64 read(char *into, qint64 wanted);
    bool rewind();

private:
#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
    bool m_open = false;
    qint64 m_size = 0;
};

#ifdef Q_OS_WIN

// Share mode 0: while another program has the file open, in any mode, the open fails, and
// while it is open here, nobody else can open it.
ExclusiveFile::ExclusiveFile(const QString &localPath)
{
    const std::wstring path = QDir::toNativeSeparators(localPath).toStdWString();
    m_handle = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE)
        return;
    LARGE_INTEGER size;
    if (::GetFileType(m_handle) != FILE_TYPE_DISK || !::GetFileSizeEx(m_handle, &size))
        return;
    m_size = size.QuadPart;
    m_open = true;
}

ExclusiveFile::~ExclusiveFile()
{
    if (m_handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_handle);
}

qint64 ExclusiveFile::read(char *into, qint64 wanted)
{
    DWORD got = 0;
    const DWORD piece = DWORD(std::min<qint64>(wanted, 1 << 30));
    if (!::ReadFile(m_handle, into, piece, &got, nullptr))
        return -1;
    return got;
}

bool ExclusiveFile::rewind()
{
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN) != 0;
}

#else

ExclusiveFile::ExclusiveFile(const QString &localPath)
{
    const QByteArray path = QFile::encodeName(localPath);
    // Opening a device or a FIFO can block or have effects of its own, so only a regular
    // file is opened at all; fstat below settles a file swapped in between.
    struct stat before;
    if (::stat(path.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return;
    m_fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0)
        return;
    struct stat info;
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // flock is the only sharing rule other programs on Linux can take part in: a lock held
    // elsewhere makes this open fail, as a file open without sharing would.
    int locked;
    do {
        locked = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return;
    m_size = info.st_size;
    m_open = true;
}

ExclusiveFile::~ExclusiveFile()
{
    if (m_open)
        ::flock(m_fd, LOCK_UN);
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 ExclusiveFile::read(char *into, qint64 wanted)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, into, size_t(wanted));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool ExclusiveFile::rewind()
{
    return ::lseek(m_fd, 0, SEEK_SET) == 0;
}

#endif

// The file is read in pieces of this size, each searched for NUL while it is still in
// the cache, so a NUL early in a big file ends the read early.
constexpr qint64 ReadPiece = qint64(1) << 20;

// A text of a hundred megabytes would spend most of its load faulting in fresh memory 4 KiB
// at a time; in 2 MiB pages the same memory comes in a small fraction of the time. A hint
// only: where the system does not take it, nothing changes.
void preferLargePages(QByteArray &buffer)
{
#ifdef MADV_HUGEPAGE
    constexpr quintptr Large = quintptr(2) << 20;
    const auto start = reinterpret_cast<quintptr>(buffer.data());
    const quintptr begin = (start + Large - 1) & ~(Large - 1);
    const quintptr end = (start + quintptr(buffer.size())) & ~(Large - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(buffer);
#endif
}

// True when the open file, read from where it stands, holds exactly the text held.
bool holdsText(ExclusiveFile &file, const QByteArray &held)
{
    QByteArray piece(ReadPiece, Qt::Uninitialized);
    qint64 matched = 0;
    for (;;) {
        const qint64 got = file.read(piece.data(), ReadPiece);
        if (got < 0)
            return false;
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
    ExclusiveFile file(localPath);
    if (!file.isOpen())
        return {ExerciseFileText::CannotOpen, {}};

    // The program reads the same file again at every answer, and while it reads, the text
    // before stays held in case the read fails: a second full copy, twice the memory of a
    // large file, for a text that is mostly the same. A file that differs is read again
    // from its start, the usual way.
    if (!held.isEmpty()) {
        if (holdsText(file, held))
            return {ExerciseFileText::Unchanged, {}};
        if (!file.rewind())
            return {ExerciseFileText::CannotOpen, {}};
    }

    // The size is only a first guess: the file may shrink or grow while it is read, and
    // only the bytes that a read delivers count. Room for one byte past the capacity is
    // enough to tell that a text is too large, so nothing larger is ever allocated.
    const qint64 limit = capacity + 1;
    QByteArray buffer(std::min(file.size(), capacity) + 1, Qt::Uninitialized);
    preferLargePages(buffer);
    qint64 used = 0;
    for (;;) {
        if (used == buffer.size()) {
            if (used >= limit)
                return {ExerciseFileText::TooLarge, {}};
            buffer.resize(std::min(limit, std::max(used * 2, used + ReadPiece)));
            preferLargePages(buffer);
        }
        const qint64 wanted = std::min(ReadPiece, buffer.size() - used);
        const qint64 got = file.read(buffer.data() + used, wanted);
        if (got < 0)
            return {ExerciseFileText::CannotOpen, {}};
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
