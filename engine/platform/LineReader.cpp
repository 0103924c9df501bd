/*
 * Serves lines from a buffer and reads more only when it holds no complete line, sleeping in poll
 * until input or the quit descriptor wakes it. Complete lines already buffered are therefore still
 * returned after a quit signal.
 */
#include "engine/platform/LineReader.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "engine/platform/QuitSignals.h"

namespace engine {

bool LineReader::ReadLine(std::string& line) {
    for (;;) {
        const size_t newline = _buffer.find('\n', _start);
        if (newline != std::string::npos) {
            line.assign(_buffer, _start, newline - _start);
            _start = newline + 1;
            // Dropping what was read keeps the buffer the size of a few lines.
            if (_start > 65536) {
                _buffer.erase(0, _start);
                _start = 0;
            }
            return true;
        }
        if (_ended) {
            // With "a\nb" as the whole input, "b" is returned here once; moving the start to the
            // end makes the next call return false.
            if (_start >= _buffer.size()) return false;
            line.assign(_buffer, _start, std::string::npos);
            _start = _buffer.size();
            return true;
        }
        if (QuitSignals::received()) return false;
        pollfd watch[2] = {{_fd, POLLIN, 0}, {QuitSignals::wakeFd(), POLLIN, 0}};
        const nfds_t count = watch[1].fd >= 0 ? 2 : 1;
        if (::poll(watch, count, -1) < 0) {
            if (errno == EINTR) continue;
            _ended = true;
            continue;
        }
        if (count == 2 && (watch[1].revents & POLLIN)) return false;
        // Hang-ups and errors also go on to read, whose result then ends the input.
        if (!(watch[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        char chunk[65536];
        const ssize_t n = ::read(_fd, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            _ended = true;
            continue;
        }
        _buffer.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace engine
