/*
 * Passes lines from a reading thread to the caller of Drain through a queue under one lock, and
 * runs them in the order they came.
 */
#include "app/ConsoleReader.h"

#include <iostream>

#include "engine/console/Console.h"

namespace app {

void ConsoleReader::Start() {
    _thread = std::thread([this] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(_mutex);
            _lines.push_back(std::move(line));
        }
        _closed = true;
    });
    _thread.detach();  // a blocking read cannot be interrupted; the process end reaps it
}

void ConsoleReader::Drain() {
    std::deque<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        // Swapped out so that commands run with the lock released and the reader can queue more
        // meanwhile.
        lines.swap(_lines);
    }
    for (const std::string& line : lines) {
        std::cout << engine::Console::Get().Execute(line) << '\n' << std::flush;
    }
}

ConsoleReader::~ConsoleReader() = default;

}  // namespace app
