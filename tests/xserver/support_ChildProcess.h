#pragma once
// A program that a test starts as a child process, with environment entries
// of the test's ahead of the inherited ones (so they win over a copy there);
// an entry that is a name alone ("DISPLAY") takes that variable out.
// It is ended when this goes out of scope, and when the test process dies.

#include <QString>

#include <string>
#include <utility>
#include <vector>

// A device folder of the child's own in place of the machine's /dev: the
// few devices any program opens (null, zero, full, random, urandom, a shm
// folder, the fd links) and the ports a test names, each a name in the
// folder and the device it stands for (a pseudo-terminal of the test's). No
// other device of the machine, serial ports above all, can be reached from
// it. The child gets it in a mount namespace of its own, through a user
// namespace when it does not run as root.
struct PrivateDevices {
    std::vector<std::pair<std::string, std::string>> ports;
};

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
    // Every later Start gives the child these devices as its /dev. A start
    // whose device folder cannot be made fails with the step and the
    // system's reason in Error(); it never falls back to the machine's.
    void UsePrivateDevices(PrivateDevices devices);
    // Every later Start runs the program as this user and group (and no
    // other group), in "/": its device folder is made first, as root. Only
    // root can start a program as another user.
    void RunAs(unsigned uid, unsigned gid);
    // True after a start that failed because the machine grants no
    // namespace to make the device folder in (a container without the
    // right, user namespaces switched off): a test then has nothing safe to
    // run and is skipped, saying why.
    bool PrivateDevicesRefused() const { return FPrivateRefused; }

    bool Started() const { return FPid > 0; }
    int Pid() const { return FPid; }
    const QString& Error() const { return FError; }

    // True while the process has not ended; an ended one is reaped.
    bool Running();
    // Waits until the process ends, for at most `milliseconds`; true when
    // it has ended.
    bool WaitForEnd(int milliseconds);
    // How the process ended, as a shell gives it: its exit code, or 128
    // plus the signal that ended it; -1 while it has not ended.
    int ExitCode() const;

    // Asks the process to end and waits for it; one that does not end
    // within a few seconds is killed.
    void Stop();

private:
    int FPid = -1;
    bool FPrivate = false;
    bool FAsUser = false;
    unsigned FUid = 0;
    unsigned FGid = 0;
    PrivateDevices FDevices;
    bool FPrivateRefused = false;
    bool FEnded = false;
    int FStatus = 0;
    QString FError;
};

// Asserts that `start`, a start of `child`, succeeded. Where the machine
// grants no namespace for the child's own /dev, the test is skipped with the
// reason instead: a child that would reach the machine's ports must not run.
#define ASSERT_CHILD_STARTED(child, start)                                                                   \
    do {                                                                                                     \
        const bool started = (start);                                                                        \
        if (!started && (child).PrivateDevicesRefused())                                                     \
            GTEST_SKIP() << (child).Error().toStdString();                                                   \
        ASSERT_TRUE(started) << (child).Error().toStdString();                                               \
    } while (false)
