#pragma once

#include <QString>

// The title every box carries: the program file's name cut at its first ".", its first
// character as it is and the rest in lower case.
QString applicationTitleFor(const QString &programFileName);

// The title of this running program.
QString applicationTitle();

// The error box's text: the message with a full stop, unless it already ends in a
// character that sorts at or before ".".
QString withFullStop(const QString &message);
