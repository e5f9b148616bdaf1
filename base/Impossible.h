#pragma once

// A number the program's own logic keeps between first and last, such as an argument 1 to
// 5. Outside, something upstream is wrong: a debug build stops there; a shipped build, which
// must go on for the next visitor, writes one line to the log (stderr, the journal) and goes
// on with the nearest number that is in range.
int withinRange(int n, int first, int last, const char *what);
