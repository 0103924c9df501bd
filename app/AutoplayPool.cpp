/*
 * Turns a list of command lines into parsed results: worker threads take jobs off one shared
 * counter, and each job is a child process whose standard output is read to its end and split into
 * JSON objects. A job's lines and error are written by the one thread that took it, so only the
 * shared count and error need the mutex.
 */
#include "app/AutoplayPool.h"

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>

namespace app {

namespace {

// The shell splits `args` as they stand, so a path in them must arrive quoted. Output is parsed
// only after exit status 0, and one bad line fails the job.
bool RunOne(const std::filesystem::path& program, AutoplayJob& job) {
    const std::string cmd = "'" + program.string() + "' " + job.args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        job.error = "cannot start " + program.string();
        return false;
    }
    std::string all;
    char buf[65536];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    const int status = ::pclose(p);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        job.error = "the autoplay '" + job.args + "' failed (" +
                    (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status)) : std::string("killed")) + ")";
        return false;
    }
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            job.error = "the autoplay '" + job.args + "' printed a line that is not a JSON object: " + line.substr(0, 200);
            return false;
        }
        job.lines.push_back(std::move(parsed));
    }
    return true;
}

}  // namespace

bool RunAutoplays(const std::filesystem::path& program, std::vector<AutoplayJob>& jobs, int parallel, const std::string& what,
                  std::string& error) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    size_t done = 0;
    auto work = [&] {
        // An index is taken once, whatever the order of the threads. After a failure no new job
        // starts, while those already running go on to their end.
        for (size_t i = next++; i < jobs.size() && !failed; i = next++) {
            const bool ok = RunOne(program, jobs[i]);
            std::lock_guard lock(report);
            ++done;
            if (!ok && !failed.exchange(true)) error = jobs[i].error;
            std::fprintf(stderr, "balance: %s: %zu/%zu autoplays done\n", what.c_str(), done, jobs.size());
        }
    };
    std::vector<std::thread> workers;
    // An empty job list still gets one thread, which finds nothing to do.
    const int count = std::clamp(parallel, 1, static_cast<int>(std::max<size_t>(jobs.size(), 1)));
    for (int w = 0; w < count; ++w) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    return !failed;
}

}  // namespace app
