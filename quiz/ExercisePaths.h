#pragma once

#include <QString>

// The exercise file's fixed place. The two callers have always spelled it differently,
// and a failed load names the path as its caller wrote it.
inline const QString ExercisePathAtRegistration = QStringLiteral("c:\\zarvento\\Exer.txt");
inline const QString ExercisePathAtAnswers = QStringLiteral("c:\\Zarvento\\Exer.txt");
