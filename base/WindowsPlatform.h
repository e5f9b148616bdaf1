#pragma once

// The platform both programs start Qt on under Windows. The program file's manifest makes
// the process aware of each monitor's resolution before Qt loads; left to itself, Qt asks
// Windows for that again through a call that Wine refuses, and says so on stderr at every
// start. Told the awareness the manifest gave, Qt finds it in place and asks nothing.
inline constexpr char WindowsPlatform[] = "windows:dpiawareness=2";
