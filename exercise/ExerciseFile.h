#pragma once

#include <QByteArray>
#include <QString>

// Reads the text of the exercise file at a local path: read-only, an existing file on disk
// only, and shared with nobody for as long as the read lasts (on Windows through the open's
// share mode, elsewhere through an exclusive lock). The text ends at the first NUL byte.
struct ExerciseFileText
{
    enum Status {
        Read,        // text holds the bytes before the first NUL, or the whole file
        CannotOpen,  // missing, not a file on disk, unreadable, or held open by another program
        TooLarge,    // the text has more than capacity bytes
        Unchanged,   // the text is byte for byte the one held already; text stays empty
    };

    Status status = CannotOpen;
    QByteArray text;
};

// held is the text of the last read, if any: a file that still holds exactly that text is
// only compared with it, a piece at a time, so reading it again takes no second copy.
ExerciseFileText readExerciseFile(const QString &localPath, qint64 capacity, const QByteArray &held = {});
