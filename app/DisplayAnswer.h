#pragma once

#include <chrono>

// Whether the X server named by DISPLAY answers a connection within `limit`. A server that
// has stopped (or a display forwarded to a machine that has gone) accepts the connection and
// never answers it, and Qt, connecting on the window's thread, would wait for ever: so the
// program asks first, on a thread of its own that is left behind when it does not answer.
enum class DisplayAnswer { Answered, Refused, Silent };
DisplayAnswer askDisplay(std::chrono::milliseconds limit);
