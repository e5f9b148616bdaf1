#pragma once

#include "exercise/ExercisePath.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Reads the text of the exercise file at a local path: read-only, an existing file on disk
// only, and shared with nobody for as long as the read lasts (on Windows through the open's
// share mode, elsewhere through an exclusive lock, where the file system can take one). The
// text ends at the first NUL byte. It may wait on the file system for as long as that takes.
struct ExerciseFileText
{
    enum Status {
        Read,        // text holds the bytes before the first NUL, or the whole file
        CannotOpen,  // missing, not a file on disk, unreadable, or held open by another program
        TooLarge,    // the text has more than capacity bytes
        Unchanged,   // the text is byte for byte the one held already; text stays empty
    };

    // Where a load that could not open the file stopped, so that zarvento-check can say why.
    enum class Stage {
        None,
        Missing,  // no file by that name: the search for the path found none
        Open,     // the system refused to find or open it; error says why
        NotAFile, // a folder, a FIFO, a device
        Locked,   // another program holds the lock (on Windows: has the file open)
        Read,     // the system failed while reading it; error says why
        NoAnswer, // the read did not end in time: the file system does not answer
    };

    Status status = CannotOpen;
    QByteArray text;
    bool endedAtNul = false; // the file goes on past a NUL byte, where the text ends
    Stage stage = Stage::None;
    int error = 0;           // the system's error number at that stage (errno; on Windows
                             // GetLastError), or 0

    static ExerciseFileText failed(Stage stage, int error = 0)
    {
        ExerciseFileText result;
        result.stage = stage;
        result.error = error;
        return result;
    }
};

// An open file as the reader takes it: the exercise file on disk, or a stand-in of a test.
class ExerciseSource
{
public:
    virtual ~ExerciseSource() = default;
    // The size when opened: a first guess only, since the file may change while it is read.
    virtual qint64 size() const = 0;
    // Up to wanted bytes from where the file stands: the count read, 0 at its end, -1 on
    // failure, with the system's error number in error().
    virtual qint64 read(char *into, qint64 wanted) = 0;
    // Back to the start; false on failure, with the error in error().
    virtual bool rewind() = 0;
    virtual int error() const = 0;
};

// held is the text of the last read, if any: a file that still holds exactly that text is
// only compared with it, a piece at a time, so reading it again takes no second copy.
// answered is called each time the file system has given something: the open, each piece.
ExerciseFileText readExerciseFile(const LocalPath &localPath, qint64 capacity, const QByteArray &held = {},
                                  const std::function<void()> &answered = {});
// The same read, from a file already open.
ExerciseFileText readExerciseText(ExerciseSource &file, qint64 capacity, const QByteArray &held = {},
                                  const std::function<void()> &answered = {});

// Whether the file looks readable, as a first look at start-up: what the system says of its
// name (stat and access; on Windows its attributes), without opening it. status is Read
// when it does, with nothing read.
ExerciseFileText probeExerciseFile(const LocalPath &localPath);
