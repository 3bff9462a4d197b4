#pragma once

#include <QProcess>

#include <chrono>
#include <string>
#include <vector>

#include "database/AccessFrames.h"

// One run of the Access reader program, tetrad-access-reader, in a process of its own: the
// library it uses crashes and loops on damaged files, which must not take the program with it.
// The reader is looked for beside the running executable, then in ../libexec/tetrad/ from
// there (where it is installed). It limits its own memory and processor time; the time this
// side waits for it is limited too, and a reader that runs past that is killed.
class AccessProcess : public accesspipe::ByteSource {
public:
    // How long this side waits for the reader unless the caller gives another limit.
    static constexpr std::chrono::milliseconds TimeLimit{10000};

    // Starts the reader with `arguments` (its mode, the file, a table), waited for `timeLimit`
    // in all. Raises accesspipe::BadOutput when it cannot be started.
    explicit AccessProcess(const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeLimit = TimeLimit);
    // Kills the reader when it is still running, and waits for it.
    ~AccessProcess() override;
    AccessProcess(const AccessProcess&) = delete;
    AccessProcess& operator=(const AccessProcess&) = delete;

    // Reads from the reader's output; accesspipe::BadOutput once the time limit has run out.
    std::size_t read(char* buffer, std::size_t count) override;
    // Waits, within the time limit, for the reader to end; accesspipe::BadOutput unless it ended
    // of itself with status 0.
    void finish();

    // Where the reader program is; empty when it is nowhere to be found.
    static std::string ReaderPath();

private:
    // Runs `wait` (a QProcess wait given the milliseconds left) and counts the time it took.
    template <typename Wait>
    bool timed(Wait wait);

    QProcess process_;
    std::chrono::milliseconds timeLimit_;
    std::chrono::steady_clock::duration waited_{};
};
