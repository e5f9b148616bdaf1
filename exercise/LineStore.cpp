#include "exercise/LineStore.h"

#include "base/Failure.h"
#include "exercise/ExerciseFile.h"
#include "exercise/ExercisePath.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>

namespace {

[[noreturn]] void throwTooLarge()
{
    throw EInvalidOperation(QStringLiteral("Text exceeds memo capacity"));
}

} // namespace

LineStore::LineStore(qint64 capacity, QString driveRoot)
    // The reader asks for one byte past the capacity, which must not overflow.
    : m_capacity(std::clamp<qint64>(capacity, 0, std::numeric_limits<qint64>::max() - 1)),
      m_driveRoot(std::move(driveRoot)),
      m_lines(QByteArrayLiteral("Memo1")) // the design text, which nothing reads
{
}

void LineStore::load(const QString &path)
{
    loadFound(resolveExercisePath(path, m_driveRoot), path);
}

void LineStore::loadLocalFile(const QString &localPath)
{
    loadFound(localPath, localPath);
}

void LineStore::loadFound(const std::optional<QString> &localPath, const QString &named)
{
    ExerciseFileText file;
    if (localPath)
        file = readExerciseFile(*localPath, m_capacity, m_lines.text());

    switch (file.status) {
    case ExerciseFileText::Read:
        loadBytes(std::move(file.text));
        return;
    case ExerciseFileText::Unchanged:
        // The same text splits into the same lines. Only the design text can be held over
        // a capacity smaller than it, and a file that repeats it is refused as any text is.
        if (m_lines.normalisedLength() > m_capacity)
            throwTooLarge();
        return;
    case ExerciseFileText::TooLarge:
        throwTooLarge();
    case ExerciseFileText::CannotOpen:
        break;
    }
    throw EFOpenError(QStringLiteral("Cannot open file ") + named);
}

void LineStore::loadBytes(QByteArray bytes)
{
    LineIndex lines(std::move(bytes));
    // Every lone CR or LF becomes CR LF in the store, so the text is measured against the
    // capacity with its breaks counted; it is never shorter than the bytes before the NUL.
    if (lines.normalisedLength() > m_capacity)
        throwTooLarge();
    m_lines = std::move(lines);
}

QString LineStore::line(int index) const
{
    return m_lines.line(index);
}

int LineStore::lineCount() const
{
    return int(std::min<qint64>(m_lines.lineCount(), INT_MAX));
}
