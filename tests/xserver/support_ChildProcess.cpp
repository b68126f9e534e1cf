#include "support_ChildProcess.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool ChildProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
    const QString& log)
{
    Stop();
    FError.clear();
    FEnded = false;
    std::vector<std::string> entries(extraEnvironment);
    for (char** e = environ; *e != nullptr; ++e) {
        entries.emplace_back(*e);
    }
    std::vector<char*> env;
    for (std::string& entry : entries) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);
    std::vector<std::string> argStore(args);
    std::vector<char*> argv;
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const QByteArray logPath = QFile::encodeName(log);
    const bool toLog = !logPath.isEmpty();
    // The child reports a failed start through this pipe, which closes
    // unread when the program starts.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        FError = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    const int forkError = errno;
    if (pid == 0) {
        // Only async-signal-safe calls from here on. A test process that
        // dies (a crash, a test run's time limit) takes its children with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int error = getppid() == parent ? 0 : ECHILD;
        if (error == 0 && toLog) {
            const int fd = open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
                error = errno;
            }
        }
        if (error == 0) {
            execvpe(argv[0], argv.data(), env.data());
            error = errno;
        }
        [[maybe_unused]] const ssize_t n = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = pid < 0 ? forkError : 0;
    if (pid > 0) {
        while (read(report[0], &error, sizeof error) < 0 && errno == EINTR) {
        }
        if (error != 0) {
            waitpid(pid, nullptr, 0);
        }
    }
    close(report[0]);
    if (error != 0) {
        FError = QStringLiteral("cannot start %1: %2 (tools/test-packages.txt lists the packages the tests need)")
                     .arg(QString::fromStdString(args[0]), QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    FPid = pid;
    return true;
}

bool ChildProcess::Running()
{
    if (FPid <= 0 || FEnded) {
        return false;
    }
    if (waitpid(FPid, nullptr, WNOHANG) == FPid) {
        FEnded = true;
    }
    return !FEnded;
}

void ChildProcess::Stop()
{
    if (Running()) {
        // An X server ended this way removes its lock file and socket.
        kill(FPid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Running() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (Running()) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }
    FPid = -1;
    FEnded = false;
}
