#pragma once
// A program started with pipes on its standard input and output (standard error goes to a
// file or nowhere), for benchmarks that time the real program from the outside.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class ChildProcess {
public:
    /// Starts `program` with `args`; `errorFile` empty sends its standard error to /dev/null.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& errorFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0; }
    /// Writes `line` and a newline to its standard input.
    bool WriteLine(const std::string& line);
    /// The next line of its standard output; false at its end or after `timeoutMs`.
    bool ReadLine(std::string& line, int timeoutMs);
    /// Closes its standard input and waits for it; its exit status, or -1 when it was killed.
    int Wait();

private:
    pid_t _pid = -1;
    int _in = -1, _out = -1;
    std::string _buffer;
};

}  // namespace bench
