#include "database/AccessProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/HelperProgram.h"

extern char** environ;

namespace {

constexpr const char* ReaderName = "tetrad-access-reader";

}  // namespace

std::string AccessProcess::ReaderPath() {
    return HelperProgramPath(ReaderName);
}

// posix_spawn, which makes the process without copying this one's threads' state, and runs
// nothing of this program in it before the reader starts: the safe form of fork and exec in
// a threaded process.
AccessProcess::AccessProcess(const std::vector<std::string>& arguments) {
    const std::string reader = ReaderPath();
    if (reader.empty()) throw accesspipe::BadOutput();
    std::vector<char*> argv = {const_cast<char*>(reader.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw accesspipe::BadOutput();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    // The library writes warnings without end on some damaged files.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        ::posix_spawn(&pid_, reader.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        pid_ = -1;
        throw accesspipe::BadOutput();
    }
    output_ = pipe[0];
}

AccessProcess::~AccessProcess() {
    if (output_ >= 0) ::close(output_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

std::size_t AccessProcess::read(char* buffer, std::size_t count) {
    for (;;) {
        if (waited_ >= TimeLimit) throw accesspipe::BadOutput();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(TimeLimit - waited_);
        pollfd ready{output_, POLLIN, 0};
        const auto started = std::chrono::steady_clock::now();
        const int polled = ::poll(&ready, 1, int(left.count()) + 1);
        waited_ += std::chrono::steady_clock::now() - started;
        if (polled < 0 && errno != EINTR) throw accesspipe::BadOutput();
        if (polled <= 0) continue;
        const ssize_t got = ::read(output_, buffer, std::min<std::size_t>(count, SSIZE_MAX));
        if (got >= 0) return std::size_t(got);
        if (errno != EINTR && errno != EAGAIN) throw accesspipe::BadOutput();
    }
}

void AccessProcess::finish() {
    for (;;) {
        int status = 0;
        const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
        if (reaped < 0 && errno == EINTR) continue;
        if (reaped == pid_) {
            pid_ = -1;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw accesspipe::BadOutput();
            return;
        }
        if (reaped < 0 || waited_ >= TimeLimit) throw accesspipe::BadOutput();
        constexpr auto Pause = std::chrono::milliseconds(2);
        ::usleep(std::chrono::microseconds(Pause).count());
        waited_ += Pause;
    }
}
