#pragma once
// A program that a test starts as a child process, with environment entries
// of the test's ahead of the inherited ones (so they win over a copy there).
// It is ended when this goes out of scope, and when the test process dies.

#include <QString>

#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts args[0] (a path, or a name looked up on the PATH); its output
    // goes to `log` when one is named, else to the test's own. False with
    // the system's reason in Error() when it cannot start.
    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {},
        const QString& log = {});

    bool Started() const { return FPid > 0; }
    const QString& Error() const { return FError; }

    // True while the process has not ended; an ended one is reaped.
    bool Running();

    // Asks the process to end and waits for it; one that does not end
    // within a few seconds is killed.
    void Stop();

private:
    int FPid = -1;
    bool FEnded = false;
    QString FError;
};
