#pragma once

// A program started with stdin, stdout or stderr closed would hand the first file it opens
// the missing number: the signals' socket, the X connection or the exercise file would then
// take a line meant for stderr. Each of the three that is closed is opened on /dev/null
// here; call it first thing in main, before anything opens a file.
void openMissingStandardStreams();
