#pragma once

#include "base/BlockingWait.h"
#include "exercise/ExerciseFile.h"
#include "exercise/ExercisePath.h"
#include "exercise/LineIndex.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The invisible line store the program calls Memo1: the lines of the exercise file as of
// the last successful load. A load replaces them whole or, when it fails, not at all.
//
// To its caller a load is one step like any other, as if it read the file itself: the
// caller's thread blocks (BlockingWait), takes no event meanwhile, and only the ending
// signals end it early. The file is found and read on a thread of its own (ReadingThread),
// so that a file system that stops answering holds up that thread alone: once it has given
// nothing (no open, no byte) for `silence`, the load fails as a file that cannot be opened.
// A read that keeps delivering is read to its end, however long it takes.
class LineStore
{
public:
    static constexpr qint64 DefaultCapacity = qint64(1) << 30; // 1 GiB
    // A disk, or a network that answers at all, gives each piece of a read within a fraction
    // of a second even when busy; five seconds of nothing is a server that has gone. It is
    // also as long as a visitor bears a still window, and as long as Windows waits before it
    // calls a window that takes no messages "not responding".
    static constexpr std::chrono::milliseconds DefaultSilence{5000};

    // What a load asks of the file system: the file named the program's way (windowsPath)
    // or by its local path, read with the store's capacity and compared with the text held.
    // answered is called, on the reading thread, whenever the file system has given
    // something: the search's end, the open, each piece read.
    struct FileRequest
    {
        QString windowsPath;
        std::optional<LocalPath> localPath;
        QString driveRoot;
        qint64 capacity = DefaultCapacity;
        QByteArray held;
        std::function<void()> answered;
    };
    using FileSystem = std::function<ExerciseFileText(const FileRequest &)>;
    // The system's own files: the path searched for, then the file read without sharing.
    static ExerciseFileText readFromDisk(const FileRequest &request);

    // An empty driveRoot stands for the user's home folder as the drive "c:".
    explicit LineStore(qint64 capacity = DefaultCapacity, QString driveRoot = QString());

    // Loads the file at a path as the program writes it, such as "c:\zarvento\Exer.txt".
    // Throws EFOpenError "Cannot open file <path>" with the path as given (also when the
    // program is asked to end meanwhile), EInvalidOperation "Text exceeds memo capacity", or
    // EOutOfMemory when the system has no memory for the text.
    void load(const QString &path);
    // Loads a file named by its local path, as load() does once it has found the file.
    // Throws EFOpenError "Cannot open file <localPath>" or EInvalidOperation.
    void loadLocalFile(const LocalPath &localPath);
    // Takes bytes as a load takes the file's content: the text ends at the first NUL.
    // Throws EInvalidOperation "Text exceeds memo capacity".
    void loadBytes(QByteArray bytes);

    // A line without its break, decoded from Windows-1252 and cut to 4096 characters;
    // empty for a negative index or one past the last line.
    QString line(int index) const;
    int lineCount() const;
    // The lines held, for a look at their bytes.
    const LineIndex &lines() const { return m_lines; }
    // Whether the text held ended at a NUL byte with more of the file behind it.
    bool endedAtNul() const { return m_endedAtNul; }

    // Where and why the last load that failed to open its file stopped.
    struct OpenFailure
    {
        ExerciseFileText::Stage stage = ExerciseFileText::Stage::None;
        int error = 0;
    };
    const OpenFailure &lastOpenFailure() const { return m_lastOpenFailure; }

    // How long a load waits without an answer from the file system, on which clock; tests
    // give a clock of their own and move it on.
    void setWait(std::chrono::milliseconds silence, BlockingWait::Now now = {})
    {
        m_silence = silence;
        m_waitClock = std::move(now);
    }
    // Tests stand a file system of their own in, one that stalls for instance.
    void setFileSystem(FileSystem fileSystem) { m_fileSystem = std::move(fileSystem); }

private:
    // A failed load names the file as its caller did.
    void loadRequested(FileRequest request, const QString &named);
    // Empty when the program is to end.
    std::optional<ExerciseFileText> readOffThread(FileRequest request) const;
    void take(QByteArray bytes, bool endedAtNul);

    qint64 m_capacity;
    QString m_driveRoot;
    LineIndex m_lines;
    bool m_endedAtNul = false;
    bool m_holdsFileText = false; // not the design text, which no file is compared with
    OpenFailure m_lastOpenFailure;
    std::chrono::milliseconds m_silence = DefaultSilence;
    BlockingWait::Now m_waitClock;
    FileSystem m_fileSystem = &LineStore::readFromDisk;
};
