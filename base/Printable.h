#pragma once

#include <QByteArray>
#include <QString>

// Text from outside (a file's lines, a file's name, a home folder, an argument) as a terminal
// or a journal can show it, every character visible, so that it can neither act on the
// terminal nor pass for a line of the program's own.

// Control characters, which a terminal would act on, as their pictures from U+2400 on (C0
// and DEL) or as "<0x81>" (C1); characters that are invisible or turn the text around it
// (the bidirectional controls U+202A to U+202E and U+2066 to U+2069, U+200B, U+00AD and the
// other format characters, U+2028, U+2029) as "<U+202E>". Tabs stay, as a label shows them.
QString printable(const QString &text);

// A file name or a link's target as the system gives it, shown the same way: on Linux its
// bytes, where those that are no UTF-8 show as "<0xE9>"; on Windows its UTF-16 name. A tab
// shows as its picture.
QString printablePath(const QByteArray &path);
QString printablePath(const QString &path);
