#pragma once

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
// The file is found and read on a thread of its own (ReadingThread) while the load waits
// as a modal box does (ModalWait): the window goes on painting and the ending signals work,
// but no click or key reaches it, so to its caller a load is one step like any other. A
// read that has not ended after readLimit fails the load as a file that cannot be opened.
class LineStore
{
public:
    static constexpr qint64 DefaultCapacity = qint64(1) << 30; // 1 GiB
    // Long enough for any file system that answers at all, short enough that a visitor
    // facing a frozen network home sees the error box before walking away.
    static constexpr std::chrono::milliseconds DefaultReadLimit{5000};

    // What a load asks of the file system: the file named the program's way (windowsPath)
    // or by its local path, read with the store's capacity and compared with the text held.
    struct FileRequest
    {
        QString windowsPath;
        std::optional<LocalPath> localPath;
        QString driveRoot;
        qint64 capacity = DefaultCapacity;
        QByteArray held;
    };
    using FileSystem = std::function<ExerciseFileText(const FileRequest &)>;
    // The system's own files: the path searched for, then the file read without sharing.
    static ExerciseFileText readFromDisk(const FileRequest &request);

    // An empty driveRoot stands for the user's home folder as the drive "c:".
    explicit LineStore(qint64 capacity = DefaultCapacity, QString driveRoot = QString());

    // Loads the file at a path as the program writes it, such as "c:\zarvento\Exer.txt".
    // Throws EFOpenError "Cannot open file <path>" with the path as given, or
    // EInvalidOperation "Text exceeds memo capacity".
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

    void setReadLimit(std::chrono::milliseconds limit) { m_readLimit = limit; }
    // Tests stand a file system of their own in, one that stalls for instance.
    void setFileSystem(FileSystem fileSystem) { m_fileSystem = std::move(fileSystem); }

private:
    // A failed load names the file as its caller did.
    void loadRequested(FileRequest request, const QString &named);
    ExerciseFileText readOffThread(FileRequest request) const;
    void take(QByteArray bytes, bool endedAtNul);

    qint64 m_capacity;
    QString m_driveRoot;
    LineIndex m_lines;
    bool m_endedAtNul = false;
    OpenFailure m_lastOpenFailure;
    std::chrono::milliseconds m_readLimit = DefaultReadLimit;
    FileSystem m_fileSystem = &LineStore::readFromDisk;
};
