#pragma once

#include <QByteArrayView>
#include <QString>

// The exercise file is single-byte Windows-1252 text, and Qt 6.4 ships no codec for it.
// Every byte becomes exactly one UTF-16 unit, so a text keeps its length when decoded.
QString decodeWindows1252(QByteArrayView bytes);
