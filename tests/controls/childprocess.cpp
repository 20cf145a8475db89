/*
 * Runs a program through posix_spawn with its standard output on the write end of a pipe, and
 * gives the text back by line or whole. fill() appends each read to pending, from which readLine()
 * and readAll() both take, so the two can be mixed without losing bytes. wait() reaps the child
 * once and keeps its status; kill() and the destructor look at reaped first, because the system
 * may give a reaped pid to another process.
 */
#include "childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

constexpr int kSignalStatusBase = 128;
constexpr std::size_t kReadSize = 4096;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made on its
    // standard output does not inherit the flag.
    if (arguments.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read would never report the end of the output, even
    // after the child exits.
    close(pipeEnds[1]);
    output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    if (started() && !reaped) {
        kill();
        wait();
    }
    if (output >= 0) {
        close(output);
    }
}

bool ChildProcess::fill() {
    char buffer[kReadSize];
    for (;;) {
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
}

bool ChildProcess::readLine(std::string& line) {
    std::size_t end = pending.find('\n');
    while (end == std::string::npos) {
        if (!fill()) {
            // A last line without a line break stays in pending, where readAll() can still fetch
            // it.
            return false;
        }
        end = pending.find('\n');
    }
    line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return true;
}

std::string ChildProcess::readAll() {
    while (fill()) {
    }
    std::string all;
    all.swap(pending);
    return all;
}

void ChildProcess::kill() {
    if (started() && !reaped) {
        ::kill(pid, SIGKILL);
    }
}

int ChildProcess::wait() {
    if (!started() || reaped) {
        return status;
    }
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
    if (WIFEXITED(raw)) {
        status = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
        status = kSignalStatusBase + WTERMSIG(raw);
    }
    return status;
}
