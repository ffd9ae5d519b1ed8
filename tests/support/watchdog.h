#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace tq::test {

// Ends the test program with a failure when the step it guards has not returned within its
// time: a step that blocks for good (opening a FIFO, reading a device) then fails the test
// with a message instead of hanging it. Not a timing assertion: the limit is far above any
// normal duration.
class Watchdog {
public:
    explicit Watchdog(std::string what, int seconds = 30)
        : _what(std::move(what)), _thread([this, seconds] {
              std::unique_lock lock(_mutex);
              if (!_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return _over; })) {
                  std::fprintf(stderr, "FAIL!  : watchdog: %s did not return within %d s\n",
                               _what.c_str(), seconds);
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(_mutex);
            _over = true;
        }
        _done.notify_one();
        _thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string _what;
    std::mutex _mutex;
    std::condition_variable _done;
    bool _over = false;
    std::thread _thread; // last: starts once the members above exist
};

} // namespace tq::test
