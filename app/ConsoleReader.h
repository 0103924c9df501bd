#pragma once
// Reads console commands from standard input on a thread of its own, so the window's frame
// loop can take them between frames without blocking.
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace app {

class ConsoleReader {
public:
    void Start();
    /// Runs every command that arrived, printing each answer; called between frames.
    void Drain();
    bool inputClosed() const { return _closed; }
    ~ConsoleReader();

private:
    std::thread _thread;
    std::mutex _mutex;
    std::deque<std::string> _lines;
    std::atomic<bool> _closed{false};
};

}  // namespace app
