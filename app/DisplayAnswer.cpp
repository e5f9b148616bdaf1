/*
 * Makes one trial connection to the X server on a detached thread, while the caller waits on a
 * condition variable for the result, no longer than the limit.
 */
#include "app/DisplayAnswer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef ZARVENTO_X11
#include <xcb/xcb.h>
#endif

DisplayAnswer askDisplay(std::chrono::milliseconds limit)
{
#ifdef ZARVENTO_X11
    struct Asked
    {
        std::mutex mutex;
        std::condition_variable done;
        bool answered = false;
        DisplayAnswer answer = DisplayAnswer::Silent;
    };
    // The thread holds its own share, so the mutex and the result outlive a caller that has given
    // up and returned.
    const auto asked = std::make_shared<Asked>();
    try {
        std::thread([asked] {
            xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
            const bool connected = xcb_connection_has_error(connection) == 0;
            // xcb_connect gives an object even when it fails, so it is released either way, after
            // its error is read.
            xcb_disconnect(connection);
            const std::lock_guard lock(asked->mutex);
            asked->answered = true;
            asked->answer = connected ? DisplayAnswer::Answered : DisplayAnswer::Refused;
            asked->done.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return DisplayAnswer::Answered; // no thread to ask on: Qt asks, as it always did
    }
    std::unique_lock lock(asked->mutex);
    // The condition also catches an answer that came before the wait began; on a timeout the
    // initial Silent stands.
    asked->done.wait_for(lock, limit, [&] { return asked->answered; });
    return asked->answer;
#else
    (void)limit;
    return DisplayAnswer::Answered;
#endif
}
