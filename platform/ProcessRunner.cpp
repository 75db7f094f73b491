/*
 * Spawns a program with its three standard streams on pipes and serves them from one poll loop.
 * The loop feeds the input as the child takes it and collects both outputs until each reaches its
 * end or the time limit passes. Only then is the child reaped and its status turned into an exit
 * code or a signal. SIGPIPE stays blocked on the calling thread from before the first write until
 * after the reaping.
 */
#include "platform/ProcessRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

struct Pipe {
    int Read = -1;
    int Write = -1;
    bool Open() {
        int fds[2];
        // Close-on-exec leaves the child only the copies made on descriptors 0 to 2; an inherited
        // write end of its own input would keep it from ever seeing the end of that input.
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        Read = fds[0];
        Write = fds[1];
        return true;
    }
    static void Close(int& fd) {
        if (fd >= 0) close(fd);
        // The -1 makes a second Close do nothing and tells the poll loop that this end is
        // finished.
        fd = -1;
    }
    ~Pipe() {
        Close(Read);
        Close(Write);
    }
};

// Reads what is there; false at the end of the stream (or on an error).
bool Drain(int fd, std::string& into) {
    // Needs a non-blocking descriptor: EAGAIN is what ends the loop with true while the writer
    // still holds the pipe open.
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        return false;
    }
}

} // namespace

ProcessResult RunProcess(const ProcessRequest& request) {
    ProcessResult result;
    if (request.Program.empty()) {
        result.StartError = "no program to run";
        return result;
    }
    Pipe in, out, err;
    if (!in.Open() || !out.Open() || !err.Open()) {
        result.StartError = std::string("cannot make the pipes: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.Read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Write, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that the time limit ends what it started too.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which the kill below relies on.
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(request.Program.c_str()));
    for (const std::string& argument : request.Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, request.Program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        // posix_spawnp returns the error number, so errno is not read here.
        result.StartError = request.Program + ": " + std::strerror(spawned);
        return result;
    }
    result.Started = true;
    Pipe::Close(in.Read);
    // While this process held a write end, reading would never reach the end of the stream and the
    // loop below would not finish.
    Pipe::Close(out.Write);
    Pipe::Close(err.Write);
    fcntl(in.Write, F_SETFL, O_NONBLOCK);
    fcntl(out.Read, F_SETFL, O_NONBLOCK);
    fcntl(err.Read, F_SETFL, O_NONBLOCK);

    // A script that ends without reading its input must not end us: the
    // broken-pipe signal of a write is held on this thread and taken back.
    sigset_t pipeSignal, previousMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.TimeLimitMilliseconds);
    size_t written = 0;
    if (request.Input.empty()) Pipe::Close(in.Write);
    while (out.Read >= 0 || err.Read >= 0) {
        pollfd fds[3];
        int count = 0;
        int outAt = -1, errAt = -1, inAt = -1;
        if (out.Read >= 0) { fds[count] = {out.Read, POLLIN, 0}; outAt = count++; }
        if (err.Read >= 0) { fds[count] = {err.Read, POLLIN, 0}; errAt = count++; }
        if (in.Write >= 0) { fds[count] = {in.Write, POLLOUT, 0}; inAt = count++; }
        int wait = -1;
        if (request.TimeLimitMilliseconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.TimedOut = true;
                break;
            }
            // Worked out again on each round, so steady output cannot stretch the limit; without a
            // limit, -1 waits for the next event.
            wait = static_cast<int>(left.count());
        }
        const int ready = poll(fds, static_cast<nfds_t>(count), wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        // Any event leads to a read, a hang-up included, so bytes left in the pipe are collected
        // before it is closed.
        if (outAt >= 0 && fds[outAt].revents && !Drain(out.Read, result.Output)) Pipe::Close(out.Read);
        if (errAt >= 0 && fds[errAt].revents && !Drain(err.Read, result.Error)) Pipe::Close(err.Read);
        if (inAt >= 0 && fds[inAt].revents) {
            if (fds[inAt].revents & (POLLERR | POLLHUP)) {
                Pipe::Close(in.Write);
            } else {
                const ssize_t n = write(in.Write, request.Input.data() + written, request.Input.size() - written);
                // A write may take only part: if 65536 of 100000 bytes go in, the next round
                // offers the remaining 34464.
                if (n > 0) written += static_cast<size_t>(n);
                else if (n < 0 && errno != EAGAIN && errno != EINTR) Pipe::Close(in.Write);
                if (written == request.Input.size()) Pipe::Close(in.Write);
            }
        }
    }
    Pipe::Close(in.Write);
    // The negative pid addresses the whole group. It is sent before waitpid, while the unreaped
    // child still holds its pid.
    if (result.TimedOut) kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const timespec now{0, 0};
    // Takes back a pending SIGPIPE without waiting; restoring the mask first would deliver it to
    // this process.
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    return result;
}

} // namespace platform
