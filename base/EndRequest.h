#pragma once

// Ending on request (SIGTERM, SIGINT, SIGHUP): every event loop is told to end, an open
// box closes as if confirmed, its handler runs on, and any further box closes at once.
namespace EndRequest {

// Routes the three signals into the event loop. Call once, after the application object exists.
void install();

bool requested();

// What a signal does once it reaches the loop; tests call it directly.
void request();

} // namespace EndRequest
