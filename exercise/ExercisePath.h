#pragma once

#include <QString>
#include <optional>

// The exercise file's fixed place. The two callers have always spelled it differently,
// and a failed load names the path as its caller wrote it.
inline const QString ExercisePathAtRegistration = QStringLiteral("c:\\zarvento\\Exer.txt");
inline const QString ExercisePathAtAnswers = QStringLiteral("c:\\Zarvento\\Exer.txt");

// Whether a path names a file on the drive "c:", the only drive resolveExercisePath finds.
bool isOnExerciseDrive(const QString &windowsPath);

// The program names its exercise file the Windows way, "c:\zarvento\Exer.txt", and
// file names there compare without regard to case. On other systems the drive "c:"
// stands for driveRoot (when empty: HOME, or without HOME the account's home folder)
// and each component is found as it is spelled, or else as the first name in sorted
// order that differs from it only in case. Gives no result when a component cannot be
// found or the path names another drive. On Windows the path is taken as it stands, and
// the system matches it without regard to case; a driveRoot given there stands for "c:"
// as well, the path folded the same way.
std::optional<QString> resolveExercisePath(const QString &windowsPath,
                                           const QString &driveRoot = QString());
