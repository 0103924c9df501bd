#pragma once
// Lines from a file descriptor (the console's standard input), waiting for the next one until
// input ends or a quit signal arrives, whichever thread the signal was delivered to.
#include <string>

namespace engine {

class LineReader {
public:
    explicit LineReader(int fd = 0) : _fd(fd) {}
    /// The next line without its newline; the last one may lack it. False at the end of input
    /// or once a quit signal arrived.
    bool ReadLine(std::string& line);

private:
    int _fd;
    std::string _buffer;
    size_t _start = 0;
    bool _ended = false;
};

}  // namespace engine
