#pragma once

#include "exercise/LineStore.h"
#include "exercise/ReadingThread.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

// A look at the file system that may never end (a home whose server has gone): run on the
// reading thread and waited for as long as a read may go without an answer. Empty when it has not ended by
// then; it may end later there, into nobody's hands, and the check ends without it.
template <typename Result>
std::optional<Result> inTime(std::function<Result()> look)
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    const auto shared = std::make_shared<Shared>();
    std::shared_ptr<ReadingThread::Job> job;
    try {
        job = ReadingThread::start([shared, look] {
            Result result = look();
            const std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
            shared->done.notify_all();
        });
    } catch (const std::system_error &) {
        return look();
    }
    std::unique_lock lock(shared->mutex);
    if (!shared->done.wait_for(lock, LineStore::DefaultSilence, [&] { return shared->result.has_value(); })) {
        lock.unlock();
        ReadingThread::forget(job);
        return std::nullopt;
    }
    return shared->result;
}

// Whether a path's file system answers a look at it in the time a read may take. A thread
// that waits on a FUSE or network file system for a name holds its whole process until the
// answer comes, however the process ends: so the look is taken by a child of this process,
// which this one does not wait for when it does not answer.
bool answersInTime(const QString &path);
