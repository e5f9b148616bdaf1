#pragma once

#include <QString>

// An error number in the system's own words: errno's on Linux (strerror), GetLastError's on
// Windows (FormatMessageW), never one system's number read as the other's.
QString systemError(int error);

// The same words with the number's own name beside them, which a search finds: "Input/output
// error (EIO)" on Linux, "… (erro 5 do Windows)" there.
QString namedSystemError(int error);
