#pragma once

#include "exercise/LineStore.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// A file system that does not answer, as a network home does whose server has gone: every
// read waits inside it until the test releases it, then reads the disk. The reading thread
// may still be inside it when the test is over, so what it shares lives as long as needed;
// it is released at the latest when this object goes.
class StalledFileSystem
{
public:
    StalledFileSystem() = default;
    StalledFileSystem(const StalledFileSystem &) = delete;
    StalledFileSystem &operator=(const StalledFileSystem &) = delete;
    ~StalledFileSystem() { release(); }

    // meanwhile runs on the reading thread as each read begins to wait.
    LineStore::FileSystem fileSystem(std::function<void()> meanwhile = {}) const
    {
        return [shared = m_shared, meanwhile](const LineStore::FileRequest &request) {
            shared->reads += 1;
            if (meanwhile)
                meanwhile();
            std::unique_lock lock(shared->mutex);
            shared->released.wait(lock, [&] { return shared->open; });
            lock.unlock();
            return LineStore::readFromDisk(request);
        };
    }

    void release()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->open = true;
        m_shared->released.notify_all();
    }

    // How many reads have come to it so far.
    int reads() const { return m_shared->reads; }

private:
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
        std::atomic<int> reads = 0;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};
