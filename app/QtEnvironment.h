#pragma once

// What of the caller's environment reaches Qt and the libraries under it: the variables by
// which Qt would lay the window out otherwise than the program does, end it at a warning of
// its own, or look for files in the home from the window's thread, are dropped or set to
// the program's own values. Call before the application object exists.
void setQtEnvironment();
