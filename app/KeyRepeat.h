#pragma once

// Has the display send a held key as repeated presses and one release at the end, where it
// can (X11), so that a repeat is never taken for a release. Call once the application exists.
void reportKeyRepeatAsPresses();
