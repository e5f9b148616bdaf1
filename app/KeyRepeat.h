#pragma once

// The two things the program asks of the X server itself, beside what Qt asks.

// Has the display send a held key as repeated presses and one release at the end, where it
// can (X11), so that a repeat is never taken for a release. Call once the application exists.
void reportKeyRepeatAsPresses();

// Whether the X server the program draws on has gone: Qt notices only at its next look at
// the connection, and a request sent before that is lost with a warning. False where the
// program does not draw on X11.
bool displayGone();
