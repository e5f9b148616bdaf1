#include "exercise/ReadingThread.h"

#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#ifndef Q_OS_WIN
#include <csignal>
#include <pthread.h>
#endif

namespace ReadingThread {

class Job
{
public:
    std::function<void()> work;
    std::function<void()> whenDone;
    bool done = false;
};

namespace {

struct Shared
{
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::shared_ptr<Job>> waiting;
    bool started = false;
};

// Never destroyed: at the end of the program the thread may still be inside a read, and
// when that read returns it must find its mutex where it left it.
Shared &shared()
{
    static Shared *const made = new Shared;
    return *made;
}

void serve(Shared &s)
{
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.ready.wait(lock, [&] { return !s.waiting.empty(); });
        const std::shared_ptr<Job> job = s.waiting.front();
        s.waiting.pop_front();
        std::function<void()> work = std::move(job->work);
        lock.unlock();
        try {
            work();
        } catch (...) {
            // The work reports its own failures; nothing may end the thread.
        }
        work = nullptr; // lets go of what it held, such as the text it compared against
        lock.lock();
        job->done = true;
        if (job->whenDone)
            std::exchange(job->whenDone, nullptr)();
    }
}

void startThread(Shared &s)
{
#ifndef Q_OS_WIN
    // The ending signals go to the event loop's thread. Taken by this one while it sits in a
    // read that does not end, a signal could wait there with it.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    struct Restore
    {
        sigset_t mask;
        ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{previous};
#endif
    std::thread(serve, std::ref(s)).detach();
    s.started = true;
}

} // namespace

std::shared_ptr<Job> start(std::function<void()> work)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    Shared &s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.started)
        startThread(s);
    s.waiting.push_back(job);
    s.ready.notify_one();
    return job;
}

void whenDone(const std::shared_ptr<Job> &job, std::function<void()> whenDone)
{
    Shared &s = shared();
    std::unique_lock lock(s.mutex);
    if (!job->done) {
        job->whenDone = std::move(whenDone);
        return;
    }
    lock.unlock();
    whenDone();
}

void forget(const std::shared_ptr<Job> &job)
{
    Shared &s = shared();
    std::lock_guard lock(s.mutex);
    job->whenDone = nullptr;
    s.waiting.erase(std::remove(s.waiting.begin(), s.waiting.end(), job), s.waiting.end());
}

bool isDone(const std::shared_ptr<Job> &job)
{
    std::lock_guard lock(shared().mutex);
    return job->done;
}

} // namespace ReadingThread
