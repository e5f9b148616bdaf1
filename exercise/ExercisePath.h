#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The exercise file's fixed place. The two callers have always spelled it differently,
// and a failed load names the path as its caller wrote it.
inline const QString ExercisePathAtRegistration = QStringLiteral("c:\\zarvento\\Exer.txt");
inline const QString ExercisePathAtAnswers = QStringLiteral("c:\\Zarvento\\Exer.txt");

// A file's name as the system hands it over. On Linux that is bytes: a name may hold any
// byte but "/" and NUL, UTF-8 or not (a home folder /home/h\xe9me), and only the bytes as
// they came name the same file again. On Windows it is UTF-16 text.
#ifdef Q_OS_WIN
using LocalPath = QString;
#else
using LocalPath = QByteArray;
#endif

// A path written as text, as the system spells it (UTF-8 on Linux).
LocalPath toLocalPath(const QString &path);
// A local path as text for a message; on Linux bytes that are no UTF-8 become U+FFFD.
QString pathText(const LocalPath &path);

// Whether a path names a file on the drive "c:", the only drive the search below finds.
bool isOnExerciseDrive(const QString &windowsPath);

// Where the search for a path ended.
struct ExerciseSearch
{
    std::optional<LocalPath> found;
    // When nothing was found: the part of the path that no folder held, the folders it was
    // looked for in (in the order tried), and the system's error number where one of those
    // folders could not be listed (0 when each could).
    QString missing;
    QList<LocalPath> searched;
    int error = 0;
};

// The program names its exercise file the Windows way, "c:\zarvento\Exer.txt", and file
// names there compare without regard to case. On other systems the drive "c:" stands for
// driveRoot (when empty: HOME as its bytes, or without HOME the account's home folder),
// and each part of the path is matched against the names in its folder without regard to
// case. Where several names match (~/zarvento and ~/Zarvento), they are tried in the order
// of their bytes, capitals before small letters, and the first through which the rest of
// the path leads to a name that exists is taken. The rule never looks at how the caller
// spelt the path, so every spelling leads to the same file. Finds nothing when the path
// names another drive. On Windows the path is taken as it stands, and the system matches
// it without regard to case; a driveRoot given there stands for "c:" as well, the path
// folded the same way.
ExerciseSearch searchExercisePath(const QString &windowsPath, const QString &driveRoot = QString());

// Every path the search could have taken, in the order it tries them: the first is the
// one it takes. More than one means two files answer to the same name (both ~/zarvento
// and ~/Zarvento hold an Exer.txt), of which the program reads only the first.
QList<LocalPath> everyExercisePath(const QString &windowsPath, const QString &driveRoot = QString());
