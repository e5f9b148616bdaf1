#include "exercise/LineStore.h"

#include "base/Failure.h"
#include "base/OperatorTexts.h"
#include "base/Texts.h"
#include "exercise/ReadingThread.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <limits>
#include <memory>
#include <new>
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
        if (request.answered)
            request.answered();
        if (!search.found)
            return ExerciseFileText::failed(Stage::Missing, search.error);
        localPath = search.found;
    }
    return readExerciseFile(*localPath, request.capacity, request.held, request.answered);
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
    if (m_holdsFileText)
        request.held = m_lines.text();
    const std::optional<ExerciseFileText> read = readOffThread(std::move(request));
    if (!read) // the program is ending, and shows nothing more
        throw EFOpenError(text(Text::CannotOpenFile, named));
    const ExerciseFileText &file = *read;

    switch (file.status) {
    case ExerciseFileText::Read:
        take(file.text, file.endedAtNul);
        return;
    case ExerciseFileText::Unchanged:
        m_endedAtNul = file.endedAtNul; // the same text splits into the same lines
        return;
    case ExerciseFileText::TooLarge:
        throwTooLarge();
    case ExerciseFileText::CannotOpen:
        break;
    }
    m_lastOpenFailure = {file.stage, file.error};
    // The box names every failure to open alike; the log says when it was a file system
    // that went silent.
    QString detail;
    if (file.stage == Stage::NoAnswer)
        detail = operatorText(OperatorText::FileSystemSilent, {{u"seconds", QString::number(m_silence.count() / 1000.0)}});
    throw EFOpenError(text(Text::CannotOpenFile, named), detail);
}

std::optional<ExerciseFileText> LineStore::readOffThread(FileRequest request) const
{
    // The reading thread shares the wait and the outcome with this side: when the wait gives
    // up, the read may still end some day, and writes where nobody looks any more.
    struct Outcome
    {
        ExerciseFileText file;
        std::exception_ptr failure;
    };
    auto outcome = std::make_shared<Outcome>();
    auto wait = std::make_shared<BlockingWait>(m_silence, m_waitClock);
    request.answered = [wait] { wait->answered(); };
    std::shared_ptr<ReadingThread::Job> job;
    try {
        job = ReadingThread::start([outcome, wait, request = std::move(request), read = m_fileSystem] {
            try {
                outcome->file = read(request);
            } catch (...) {
                outcome->failure = std::current_exception(); // told on the waiting side
            }
            wait->finish();
        });
    } catch (const std::system_error &failure) {
        return ExerciseFileText::failed(Stage::Open, failure.code().value());
    }
    const BlockingWait::Outcome waited = wait->run();
    ReadingThread::forget(job); // a read still waiting its turn never starts
    switch (waited) {
    case BlockingWait::Outcome::Done:
        break;
    case BlockingWait::Outcome::Silent:
        return ExerciseFileText::failed(Stage::NoAnswer);
    case BlockingWait::Outcome::Ending:
        return std::nullopt;
    }
    if (outcome->failure) {
        try {
            std::rethrow_exception(outcome->failure);
        } catch (const std::bad_alloc &) {
            throw EOutOfMemory(text(Text::OutOfMemory));
        }
    }
    return std::move(outcome->file);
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
    m_holdsFileText = true;
}

QString LineStore::line(int index) const
{
    return m_lines.line(index);
}

int LineStore::lineCount() const
{
    return int(std::min<qint64>(m_lines.lineCount(), INT_MAX));
}
