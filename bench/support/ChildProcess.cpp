/*
 * Runs a program as a child and talks to it line by line over two pipes, one to its standard input
 * and one from its standard output. The constructor spawns it, WriteLine and ReadLine carry the
 * conversation, and Wait closes the input and collects the exit status. A positive _pid means a
 * child that has not been reaped yet, and the other methods depend on it being set back to -1 once
 * it has. Output that arrives beyond the current line stays in _buffer for the next ReadLine.
 */
#include "bench/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& errorFile) {
    int in[2], out[2];
    // Close-on-exec keeps the original pipe ends out of the child, which gets only the copies made
    // by dup2. If the child inherited the write end of its own input, it would never see end of
    // file there.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The path is used as given, without a PATH search. The argv pointers refer to the caller's
    // strings, which only have to live until this call returns.
    if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    _in = in[1];
    _out = out[0];
    // A program that died early must not kill the benchmark with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    // The kill comes first, because Wait would otherwise block on a child that ignores the end of
    // its input.
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        Wait();
    }
    if (_out >= 0) ::close(_out);
}

bool ChildProcess::WriteLine(const std::string& line) {
    if (_in < 0) return false;
    const std::string all = line + "\n";
    size_t done = 0;
    // A pipe may accept only part of the data, so writing goes on from where the last call
    // stopped.
    while (done < all.size()) {
        const ssize_t n = ::write(_in, all.data() + done, all.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs) {
    for (;;) {
        // The buffer is searched before reading, since one read can bring several lines: from
        // "a\nb\n" this call returns "a" and the next returns "b" without touching the pipe.
        if (const size_t nl = _buffer.find('\n'); nl != std::string::npos) {
            line = _buffer.substr(0, nl);
            _buffer.erase(0, nl + 1);
            return true;
        }
        if (_out < 0) return false;
        pollfd p{_out, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n <= 0) return false;
        _buffer.append(chunk, static_cast<size_t>(n));
    }
}

int ChildProcess::Wait() {
    if (_in >= 0) {
        ::close(_in);
        _in = -1;
    }
    if (_pid <= 0) return -1;
    int status = 0;
    // Clearing _pid first means a second Wait, or the destructor, does not wait for the same
    // process again.
    const pid_t pid = std::exchange(_pid, -1);
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
