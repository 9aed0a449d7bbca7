/*
 * Runs a list of command lines as child processes, a limited number at once, and collects what
 * each prints. Start gives a child a pipe as its standard output; Run polls the pipes from a
 * single thread, gathers the text and takes the end of a pipe as the end of its worker; Finish
 * then reaps the process and builds the result for the callback. Where the needed system calls are
 * not compiled in, ThisProgram returns an empty path and Run fails with a reason.
 */
#include "autoplay/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define KICKVALE_WORKERS 1
extern char** environ;
#endif

namespace kickvale {

std::string WorkerPool::ThisProgram() {
#ifdef KICKVALE_WORKERS
    char path[4096];
    // readlink adds no terminating null, so the string is built from the length it returns.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) return std::string(path, static_cast<std::size_t>(length));
#endif
    return {};
}

int WorkerPool::Cores() {
    // hardware_concurrency may return 0 when the number is not known.
    return std::max(1u, std::thread::hardware_concurrency());
}

#ifdef KICKVALE_WORKERS
namespace {

struct Running {
    std::size_t job = 0;
    pid_t pid = -1;
    int output = -1;
    std::string text;
    std::chrono::steady_clock::time_point started;
};

bool Start(const std::string& program, const std::vector<std::string>& args, Running& worker,
           std::string& error) {
    int pipeEnds[2];
    // Close-on-exec keeps later workers from inheriting this pipe; a stray copy of the write end
    // would hold back its end of file until they exit too. The copy made by dup2 below does not
    // have the flag and so stays open in the child.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = "no pipe for a worker";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // The argument array is made of pointers into argv's strings, so argv must not change from
    // here to the spawn, and it has to end with a null.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its own write end at once, or reading would not reach the end of the
    // file after the worker exits.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        error = "could not start " + program;
        return false;
    }
    worker.pid = pid;
    worker.output = pipeEnds[0];
    worker.started = std::chrono::steady_clock::now();
    return true;
}

// Waits for the process so that no zombie is left, trying again when a signal interrupts the wait.
// A worker that did not exit normally, for instance one killed by a signal, gets the exit code -1.
WorkerPool::Result Finish(Running& worker) {
    WorkerPool::Result result;
    close(worker.output);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = std::move(worker.text);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - worker.started).count();
    return result;
}

}  // namespace

bool WorkerPool::Run(const std::string& program, const std::vector<std::vector<std::string>>& jobs,
                     int parallel, const std::function<void(std::size_t, const Result&)>& done,
                     std::string& error) {
    std::vector<Running> running;
    std::size_t next = 0;
    bool ok = true;
    parallel = std::max(1, parallel);
    while (next < jobs.size() || !running.empty()) {
        while (ok && next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            Running worker;
            worker.job = next;
            if (!Start(program, jobs[next], worker, error)) {
                ok = false;
                break;
            }
            running.push_back(std::move(worker));
            ++next;
        }
        // After a failed start the remaining jobs are given up, but workers already running are
        // still read to their end and reported through done.
        if (!ok) next = jobs.size();
        if (running.empty()) break;
        std::vector<pollfd> waiting;
        for (const Running& worker : running) waiting.push_back({worker.output, POLLIN, 0});
        if (poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) continue;
            // Nothing to wait with: read each to its end in turn.
            error = "could not wait for the workers";
            ok = false;
            next = jobs.size();
            for (pollfd& entry : waiting) entry.revents = POLLIN;
        }
        // Goes backwards so that an erase moves only entries already handled: removing index 1 of
        // 3 shifts the old 2, and index 0 still matches waiting[0].
        for (std::size_t i = running.size(); i-- > 0;) {
            // Any event counts, not just POLLIN, because a pipe closed with nothing left to read
            // may report only a hang-up.
            if (waiting[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(running[i].output, buffer, sizeof buffer);
            if (got > 0) {
                running[i].text.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            // Reached at the end of the pipe or on a read error. The job number is copied first,
            // since the entry is erased before done is called.
            const std::size_t job = running[i].job;
            const Result result = Finish(running[i]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            done(job, result);
        }
    }
    return ok;
}
#else
bool WorkerPool::Run(const std::string&, const std::vector<std::vector<std::string>>&, int,
                     const std::function<void(std::size_t, const Result&)>&, std::string& error) {
    error = "this build cannot start workers";
    return false;
}
#endif

}  // namespace kickvale
