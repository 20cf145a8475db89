// A program a test starts, with its standard output in a pipe that the test
// reads: the test waits on what the program says, never on the clock.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
public:
    // The first argument is the program's path; no shell is involved.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    // A child still running is killed and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    // The next line the child wrote, without its line break; false once the
    // child has closed its output.
    bool readLine(std::string& line);
    // Everything the child writes until it closes its output.
    std::string readAll();
    void kill();
    // The exit status, or 128 plus the signal that ended the child.
    int wait();

private:
    bool fill();

    pid_t pid = -1;
    int output = -1;
    std::string pending;
    bool reaped = false;
    int status = -1;
};
