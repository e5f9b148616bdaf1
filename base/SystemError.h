#pragma once

#include <QString>

// An error number in the system's own words: errno's on Linux (strerror), GetLastError's on
// Windows (FormatMessageW), never one system's number read as the other's.
QString systemError(int error);

// The number's own name, which a search finds: "EIO" on Linux, or the number where the system
// has no name for it; empty on Windows, whose numbers have none.
QString systemErrorName(int error);
