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
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using Stage = ExerciseFileText::Stage;

// The exercise file, open for reading and shared with nobody while this object lives; it
// is closed however the read ends. Only a file on disk is opened at all: a folder, device,
// pipe or console could block a read or never end.
class ExclusiveFile : public ExerciseSource
{
public:
    explicit ExclusiveFile(const LocalPath &localPath);
    ~ExclusiveFile() override;
    ExclusiveFile(const ExclusiveFile &) = delete;
    ExclusiveFile &operator=(const ExclusiveFile &) = delete;

    bool isOpen() const { return m_open; }
    // Why it is not open: the stage and the system's error number.
    const ExerciseFileText &failure() const { return m_failure; }
    qint64 size() const override { return m_size; }
    qint64 read(char *into, qint64 wanted) override;
    bool rewind() override;
    int error() const override { return m_error; }

private:
    void fail(Stage stage, int error) { m_failure = ExerciseFileText::failed(stage, error); }

#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
    bool m_locked = false;
#endif
    bool m_open = false;
    qint64 m_size = 0;
    int m_error = 0;
    ExerciseFileText m_failure;
};

#ifdef Q_OS_WIN

// Share mode 0: while another program has the file open, in any mode, the open fails, and
// while it is open here, nobody else can open it.
ExclusiveFile::ExclusiveFile(const LocalPath &localPath)
{
    const std::wstring path = QDir::toNativeSeparators(localPath).toStdWString();
    m_handle = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        fail(error == ERROR_SHARING_VIOLATION ? Stage::Locked : Stage::Open, int(error));
        return;
    }
    if (::GetFileType(m_handle) != FILE_TYPE_DISK) {
        fail(Stage::NotAFile, 0);
        return;
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_handle, &size)) {
        fail(Stage::Open, int(::GetLastError()));
        return;
    }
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
    if (!::ReadFile(m_handle, into, piece, &got, nullptr)) {
        m_error = int(::GetLastError());
        return -1;
    }
    return got;
}

bool ExclusiveFile::rewind()
{
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN) != 0)
        return true;
    m_error = int(::GetLastError());
    return false;
}

#else

ExclusiveFile::ExclusiveFile(const LocalPath &localPath)
{
    const QByteArray &path = localPath;
    // Opening a device or a FIFO can block or have effects of its own, so only a regular
    // file is opened at all; fstat below settles a file swapped in between.
    struct stat before;
    if (::stat(path.constData(), &before) != 0) {
        fail(Stage::Open, errno);
        return;
    }
    if (!S_ISREG(before.st_mode)) {
        fail(Stage::NotAFile, 0);
        return;
    }
    m_fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        fail(Stage::Open, errno);
        return;
    }
    struct stat info;
    if (::fstat(m_fd, &info) != 0) {
        fail(Stage::Open, errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(Stage::NotAFile, 0);
        return;
    }
    // flock is the only sharing rule other programs on Linux can take part in: a lock held
    // elsewhere makes this open fail, as a file open without sharing would. Where the file
    // system takes no lock at all (NFS refuses flock on a file open for reading only, with
    // EBADF; ENOLCK without a lock manager; EOPNOTSUPP), the file is read unlocked: nobody
    // can lock it there, so nobody is kept out, and a read is better than none.
    int locked;
    do {
        locked = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno == EWOULDBLOCK) {
        fail(Stage::Locked, EWOULDBLOCK);
        return;
    }
    m_locked = locked == 0;
    m_size = info.st_size;
    m_open = true;
}

ExclusiveFile::~ExclusiveFile()
{
    if (m_locked)
        ::flock(m_fd, LOCK_UN);
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 ExclusiveFile::read(char *into, qint64 wanted)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, into, size_t(wanted));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            m_error = errno;
            return -1;
        }
    }
}

bool ExclusiveFile::rewind()
{
    if (::lseek(m_fd, 0, SEEK_SET) == 0)
        return true;
    m_error = errno;
    return false;
}

#endif

// The file is read in pieces of this size, each searched for NUL while it is still in
// the cache, so a NUL early in a big file ends the read early.
constexpr qint64 ReadPiece = qint64(1) << 20;

// How the open file, read from where it stands, compares with the text held.
struct Comparison
{
    bool same = false;       // it holds exactly that text, up to its end or its first NUL
    bool endedAtNul = false; // ... and it goes on past a NUL
    int error = 0;           // reading failed with this error number
};

// Whether the file can hold the text at all: a shorter one cannot. The size is a first guess
// (the file may change while it is read); a wrong guess costs only a comparison or a copy.
bool couldHold(const ExerciseSource &file, const QByteArray &held)
{
    return !held.isEmpty() && file.size() >= held.size();
}

Comparison compareWithHeld(ExerciseSource &file, const QByteArray &held, const std::function<void()> &answered)
{
    QByteArray piece(ReadPiece, Qt::Uninitialized);
    qint64 matched = 0;
    for (;;) {
        const qint64 got = file.read(piece.data(), ReadPiece);
        if (got < 0)
            return {false, false, file.error()};
        answered();
        const qsizetype text = LineIndex::textLength(piece.constData(), got);
        if (text > held.size() - matched
            || std::memcmp(held.constData() + matched, piece.constData(), size_t(text)) != 0)
            return {};
        matched += text;
        if (got == 0 || text < got)
            return {matched == held.size(), text < got, 0};
    }
}

// The length of the text of a file that says it is larger than the capacity, read a piece
// at a time and kept nowhere: such a file fits only if a NUL ends its text in time, and a
// refusal then costs one piece of memory, not a capacity's worth. Empty when the text is
// too large; the error number when a read failed.
struct Measure
{
    std::optional<qint64> length;
    int error = 0;
};

Measure measureText(ExerciseSource &file, qint64 capacity, const std::function<void()> &answered)
{
    QByteArray piece(ReadPiece, Qt::Uninitialized);
    qint64 length = 0;
    for (;;) {
        const qint64 got = file.read(piece.data(), ReadPiece);
        if (got < 0)
            return {std::nullopt, file.error()};
        answered();
        const qsizetype text = LineIndex::textLength(piece.constData(), got);
        length += text;
        if (length > capacity)
            return {};
        if (got == 0 || text < got)
            return {length, 0};
    }
}

} // namespace

ExerciseFileText readExerciseFile(const LocalPath &localPath, qint64 capacity, const QByteArray &held,
                                  const std::function<void()> &answered)
{
    ExclusiveFile file(localPath);
    if (answered)
        answered();
    if (!file.isOpen())
        return file.failure();
    return readExerciseText(file, capacity, held, answered);
}

ExerciseFileText readExerciseText(ExerciseSource &file, qint64 capacity, const QByteArray &held,
                                  const std::function<void()> &answeredOrNot)
{
    const std::function<void()> answered = answeredOrNot ? answeredOrNot : [] {};
    ExerciseFileText result;
    // The program reads the same file again at every answer, and while it reads, the text
    // before stays held in case the read fails: a second full copy, twice the memory of a
    // large file, for a text that is mostly the same (bench/run, row 4b: the peak of an
    // answer's load of 100 MB is the file's size plus 2 MiB this way, plus the whole file
    // again without it). A file that differs is read again from its start, the usual way.
    if (couldHold(file, held)) {
        const Comparison comparison = compareWithHeld(file, held, answered);
        if (comparison.error != 0)
            return ExerciseFileText::failed(Stage::Read, comparison.error);
        if (comparison.same) {
            result.status = ExerciseFileText::Unchanged;
            result.endedAtNul = comparison.endedAtNul;
            return result;
        }
        if (!file.rewind())
            return ExerciseFileText::failed(Stage::Read, file.error());
    }

    qint64 expected = file.size();
    if (expected > capacity) {
        const Measure measured = measureText(file, capacity, answered);
        if (measured.error != 0)
            return ExerciseFileText::failed(Stage::Read, measured.error);
        if (!measured.length) {
            result.status = ExerciseFileText::TooLarge;
            return result;
        }
        if (!file.rewind())
            return ExerciseFileText::failed(Stage::Read, file.error());
        expected = *measured.length;
    }

    // The size is only a first guess: the file may shrink or grow while it is read, and
    // only the bytes that a read delivers count. Room for one byte past the capacity is
    // enough to tell that a text is too large, so nothing larger is ever allocated.
    const qint64 limit = capacity + 1;
    QByteArray buffer(std::min(expected, capacity) + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == buffer.size()) {
            if (used >= limit) {
                result.status = ExerciseFileText::TooLarge;
                return result;
            }
            buffer.resize(std::min(limit, std::max(used * 2, used + ReadPiece)));
        }
        const qint64 wanted = std::min(ReadPiece, buffer.size() - used);
        const qint64 got = file.read(buffer.data() + used, wanted);
        if (got < 0)
            return ExerciseFileText::failed(Stage::Read, file.error());
        answered();
        if (got == 0)
            break;
        const qsizetype text = LineIndex::textLength(buffer.constData() + used, got);
        used += text;
        if (text < got) {
            result.endedAtNul = true;
            break;
        }
    }

    if (used > capacity) {
        result.status = ExerciseFileText::TooLarge;
        return result;
    }
    if (buffer.size() - used > ReadPiece)
        buffer = QByteArray(buffer.constData(), used); // give back what a NUL left unused
    else
        buffer.truncate(used);
    result.status = ExerciseFileText::Read;
    result.text = buffer;
    return result;
}

// Only what the system says of the name: opening the file, even shared, would be a contact
// with the programs that use it, which only a load may have.
ExerciseFileText probeExerciseFile(const LocalPath &localPath)
{
#ifdef Q_OS_WIN
    const std::wstring path = QDir::toNativeSeparators(localPath).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ExerciseFileText::failed(Stage::Open, int(::GetLastError()));
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return ExerciseFileText::failed(Stage::NotAFile);
#else
    const QByteArray &path = localPath;
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return ExerciseFileText::failed(Stage::Open, errno);
    if (!S_ISREG(info.st_mode))
        return ExerciseFileText::failed(Stage::NotAFile);
    if (::access(path.constData(), R_OK) != 0)
        return ExerciseFileText::failed(Stage::Open, errno);
#endif
    ExerciseFileText result;
    result.status = ExerciseFileText::Read;
    return result;
}
