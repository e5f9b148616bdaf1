#include "exercise/LineStore.h"

#include "base/Failure.h"
#include "base/ModalWait.h"
#include "base/Texts.h"
#include "exercise/ReadingThread.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <memory>
#include <system_error>

namespace {

using Stage = ExerciseFileText::Stage;

[[noreturn]] void throwTooLarge()
{
    throw EInvalidOperation(text(Text::TextExceedsCapacity));
}

} // namespace

ExerciseFileText LineStore::readFromDisk(const FileRequest &request)
{
    std::optional<LocalPath> localPath = request.localPath;
    if (!localPath) {
        const ExerciseSearch search = searchExercisePath(request.windowsPath, request.driveRoot);
        if (!search.found)
            return ExerciseFileText::failed(Stage::Missing, search.error);
        localPath = search.found;
    }
    return readExerciseFile(*localPath, request.capacity, request.held);
}

LineStore::LineStore(qint64 capacity, QString driveRoot)
    // The reader asks for one byte past the capacity, which must not overflow.
    : m_capacity(std::clamp<qint64>(capacity, 0, std::numeric_limits<qint64>::max() - 1)),
      m_driveRoot(std::move(driveRoot)),
      m_lines(QByteArrayLiteral("Memo1")) // the design text, which nothing reads
{
}

void LineStore::load(const QString &path)
{
    FileRequest request;
    request.windowsPath = path;
    loadRequested(std::move(request), path);
}

void LineStore::loadLocalFile(const LocalPath &localPath)
{
    FileRequest request;
    request.localPath = localPath;
    loadRequested(std::move(request), pathText(localPath));
}

void LineStore::loadRequested(FileRequest request, const QString &named)
{
    request.driveRoot = m_driveRoot;
    request.capacity = m_capacity;
    request.held = m_lines.text();
    const ExerciseFileText file = readOffThread(std::move(request));

    switch (file.status) {
    case ExerciseFileText::Read:
        take(file.text, file.endedAtNul);
        return;
    case ExerciseFileText::Unchanged:
        // The same text splits into the same lines. Only the design text can be held over
        // a capacity smaller than it, and a file that repeats it is refused as any text is.
        if (m_lines.normalisedLength() > m_capacity)
            throwTooLarge();
        m_endedAtNul = file.endedAtNul;
        return;
    case ExerciseFileText::TooLarge:
        throwTooLarge();
    case ExerciseFileText::CannotOpen:
        break;
    }
    m_lastOpenFailure = {file.stage, file.error};
    throw EFOpenError(text(Text::CannotOpenFile, named));
}

ExerciseFileText LineStore::readOffThread(FileRequest request) const
{
    // Both the reading thread and this side hold the outcome: when the wait gives up, the
    // read may still end some day, and writes where nobody looks any more.
    auto outcome = std::make_shared<ExerciseFileText>();
    std::shared_ptr<ReadingThread::Job> job;
    try {
        job = ReadingThread::start([outcome, request = std::move(request), read = m_fileSystem] {
            *outcome = read(request);
        });
    } catch (const std::system_error &failure) {
        return ExerciseFileText::failed(Stage::Open, failure.code().value());
    }
    ModalWait wait;
    ReadingThread::whenDone(job, [&wait] { wait.wake(); });
    const bool done = wait.run(m_readLimit);
    ReadingThread::forget(job);
    if (!done)
        return ExerciseFileText::failed(Stage::NoAnswer);
    return std::move(*outcome);
}

void LineStore::loadBytes(QByteArray bytes)
{
    const bool nul = bytes.contains('\0');
    take(std::move(bytes), nul);
}

void LineStore::take(QByteArray bytes, bool endedAtNul)
{
    LineIndex lines(std::move(bytes));
    // Every lone CR or LF becomes CR LF in the store, so the text is measured against the
    // capacity with its breaks counted; it is never shorter than the bytes before the NUL.
    if (lines.normalisedLength() > m_capacity)
        throwTooLarge();
    m_lines = std::move(lines);
    m_endedAtNul = endedAtNul;
}

QString LineStore::line(int index) const
{
    return m_lines.line(index);
}

int LineStore::lineCount() const
{
    return int(std::min<qint64>(m_lines.lineCount(), INT_MAX));
}
