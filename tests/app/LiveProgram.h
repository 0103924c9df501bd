#pragma once
// The real program as a live child: its standard input is written while it runs, its answers
// are read as they come (each with the moment it arrived), and it can be killed at any moment.
// Standard error goes to a file the caller names, complete once the program has ended (Wait).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace program_test {

class LiveProgram {
public:
    using Clock = std::chrono::steady_clock;

    /// `prefix` runs in front of the program (prlimit, setpriv), each of which execs it in turn,
    /// so the child's id is the program's own.
    LiveProgram(const std::string& args, const std::filesystem::path& errors, const std::string& prefix = {}) {
        // A killed child must not take the test down through a write to its closed input.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        const std::string script = (prefix.empty() ? std::string("exec ") : "exec " + prefix + " ") +
                                   SPIREWARDEN_BINARY + " " + args;
        // The log goes through a pipe to a writer of its own, so that a file-size limit set on
        // the program does not cut it short.
        _logger = ::fork();
        if (_logger == 0) {
            const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ::dup2(err[0], STDIN_FILENO);
            ::dup2(file, STDOUT_FILENO);
            ::execlp("cat", "cat", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[0]);
        _pid = ::fork();
        if (_pid == 0) {
            // A full disk is then a failed write the game can report, not the end of it.
            std::signal(SIGXFSZ, SIG_IGN);
            std::signal(SIGPIPE, SIG_DFL);
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        _in = in[1];
        _out = out[0];
        _started = Clock::now();
    }

    ~LiveProgram() {
        CloseInput();
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) ::close(_out);
    }

    LiveProgram(const LiveProgram&) = delete;
    LiveProgram& operator=(const LiveProgram&) = delete;

    bool started() const { return _pid > 0 && _in >= 0; }
    pid_t pid() const { return _pid; }
    Clock::time_point startedAt() const { return _started; }

    /// Writes all of `text`, or as much as the child takes before it goes away.
    bool Send(std::string_view text) {
        while (!text.empty() && _in >= 0) {
            const ssize_t n = ::write(_in, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            text.remove_prefix(static_cast<size_t>(n));
        }
        return text.empty();
    }

    void CloseInput() {
        if (_in >= 0) ::close(_in);
        _in = -1;
    }

    /// Reads until `count` whole lines have come in all, the output ends, or `deadline` passes.
    /// Returns the number of whole lines read so far.
    size_t ReadLines(size_t count, Clock::time_point deadline) {
        while (_lines.size() < count && !_ended) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline) break;
            // Rounded up: a wait cut to whole milliseconds must not end before the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            pollfd watch{_out, POLLIN, 0};
            const int ready = ::poll(&watch, 1, static_cast<int>(std::min<long long>(left, 60'000)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) break;
            if (ready == 0) continue;
            ReadChunk();
        }
        return _lines.size();
    }

    /// Reads everything the child wrote up to its end (after a kill: what it wrote before).
    void ReadToEnd() {
        while (!_ended) ReadChunk();
    }

    void Kill() {
        if (_pid > 0 && !_reaped) ::kill(_pid, SIGKILL);
    }

    /// The exit status, or 128 + the signal that ended the child.
    int Wait() {
        if (_pid <= 0) return -1;
        if (!_reaped) {
            int st = 0;
            while (::waitpid(_pid, &st, 0) < 0 && errno == EINTR) {
            }
            _status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
            _reaped = true;
            // With the program gone its log pipe ends, and the whole log is in the file.
            while (_logger > 0 && ::waitpid(_logger, &st, 0) < 0 && errno == EINTR) {
            }
            _logger = -1;
        }
        return _status;
    }

    const std::vector<std::string>& lines() const { return _lines; }
    const std::vector<Clock::time_point>& arrivals() const { return _arrivals; }
    /// Bytes after the last newline: a line cut short by the end of the child.
    const std::string& partial() const { return _partial; }

private:
    void ReadChunk() {
        char buffer[65536];
        const ssize_t n = ::read(_out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return;
        if (n <= 0) {
            _ended = true;
            return;
        }
        const Clock::time_point now = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                _partial.push_back(buffer[i]);
                continue;
            }
            _lines.push_back(std::move(_partial));
            _arrivals.push_back(now);
            _partial.clear();
        }
    }

    pid_t _pid = -1;
    pid_t _logger = -1;
    int _in = -1;
    int _out = -1;
    bool _ended = false;
    bool _reaped = false;
    int _status = -1;
    Clock::time_point _started;
    std::vector<std::string> _lines;
    std::vector<Clock::time_point> _arrivals;
    std::string _partial;
};

}  // namespace program_test
