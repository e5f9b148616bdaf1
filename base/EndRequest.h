#pragma once

// Ending on request (SIGTERM, SIGINT, SIGHUP; on Windows, the end of the session at logoff
// or shutdown): every event loop is told to end, an open box closes as if confirmed, its
// handler runs on, and any further box closes at once.
namespace EndRequest {

// Catches the three signals from here on, and ignores SIGPIPE. Call first thing in main,
// before anything that takes time: a signal that comes before the event loop runs ends the
// process there and then, with code 0, whatever start-up waits for.
void catchSignals();

// Routes the signals into the event loop, those that came already included (on Windows,
// the session's end). Call once, after the application object exists; it catches the
// signals itself if nobody did.
void install();

// A signal has come, whether or not the event loop has taken it yet.
bool signalled();

// The loop has taken a signal: the program is ending.
bool requested();

// What a signal does once it reaches the loop.
void request();

// The descriptor that becomes readable when a signal has come, for a wait that blocks the
// event loop's thread to watch; -1 where there is none (on Windows, or before
// catchSignals).
int signalDescriptor();

} // namespace EndRequest
