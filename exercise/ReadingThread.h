#pragma once

#include <functional>
#include <memory>

// The one thread on which the exercise file is found and read, so that a file system that
// stops answering (a network home, a FUSE mount) holds up that thread and never the window.
// It is made at the first read and lives as long as the process; nothing waits for it at
// the end, so the program ends at once even while a read hangs. Work handed over while a
// read hangs waits its turn behind it: however often that happens, there is one thread,
// one piece of work running and at most one waiting.
namespace ReadingThread {

class Job;

// Hands work over. Throws std::system_error when no thread can be made.
std::shared_ptr<Job> start(std::function<void()> work);

// Calls whenDone on the reading thread once the work has run, or at once, here, when it
// has run already. whenDone must be quick: it only tells the one who waits.
void whenDone(const std::shared_ptr<Job> &job, std::function<void()> whenDone);

// Nobody waits for the job any more: it never starts if it has not, and whenDone is not
// called from now on. Call it before whatever whenDone touches goes away.
void forget(const std::shared_ptr<Job> &job);

bool isDone(const std::shared_ptr<Job> &job);

} // namespace ReadingThread
