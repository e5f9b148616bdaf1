#pragma once

#include "exercise/LineIndex.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The invisible line store the program calls Memo1: the lines of the exercise file as of
// the last successful load. A load replaces them whole or, when it fails, not at all.
class LineStore
{
public:
    static constexpr qint64 DefaultCapacity = qint64(1) << 30; // 1 GiB

    // An empty driveRoot stands for the user's home folder as the drive "c:".
    explicit LineStore(qint64 capacity = DefaultCapacity, QString driveRoot = QString());

    // Loads the file at a path as the program writes it, such as "c:\zarvento\Exer.txt".
    // Throws EFOpenError "Cannot open file <path>" with the path as given, or
    // EInvalidOperation "Text exceeds memo capacity".
    void load(const QString &path);
    // Loads a file named by its local path, as load() does once it has found the file.
    // Throws EFOpenError "Cannot open file <localPath>" or EInvalidOperation.
    void loadLocalFile(const QString &localPath);
    // Takes bytes as a load takes the file's content: the text ends at the first NUL.
    // Throws EInvalidOperation "Text exceeds memo capacity".
    void loadBytes(QByteArray bytes);

    // A line without its break, decoded from Windows-1252 and cut to 4096 characters;
    // empty for a negative index or one past the last line.
    QString line(int index) const;
    int lineCount() const;
    // The lines held, for a look at their bytes.
    const LineIndex &lines() const { return m_lines; }

private:
    // A failed load names the file as its caller did.
    void loadFound(const std::optional<QString> &localPath, const QString &named);

    qint64 m_capacity;
    QString m_driveRoot;
    LineIndex m_lines;
};
