#include "support_ChildProcess.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// What a child reports when it cannot start: the step that failed (0 for
// the start of the program itself) and the system's error.
struct StartFailure {
    int step = 0;
    int error = 0;
};

// The steps of making a child's own device folder, by number, and their
// names for the message of a failed start.
enum DeviceStep : int {
    kExec,
    kUser,
    kUserNamespace,
    kSetGroups,
    kUidMap,
    kGidMap,
    kMountNamespace,
    kPrivateMounts,
    kOpenDevice,
    kDevFolder,
    kDeviceNode,
    kBindDevice,
    kShmFolder,
    kFdLinks,
    kStepCount
};
const char* const kDeviceSteps[] = {
    "exec",
    "become the user it runs as",
    "unshare a user and a mount namespace",
    "write /proc/self/setgroups",
    "write /proc/self/uid_map",
    "write /proc/self/gid_map",
    "unshare a mount namespace",
    "keep the child's mounts to itself",
    "open a device to take over",
    "mount a tmpfs on /dev",
    "make a device's node in /dev",
    "bind a device into /dev",
    "mount a tmpfs on /dev/shm",
    "link /dev/fd and /dev/std*",
};
static_assert(std::size(kDeviceSteps) == kStepCount);

// The devices every program may open, taken over from the machine's /dev.
const char* const kCommonDevices[] = {"null", "zero", "full", "random", "urandom"};

// Everything the child writes while it makes its device folder, prepared
// before the fork: between fork and exec the child may only make system
// calls.
struct DevicePlan {
    bool asRoot = false;
    std::string uidMap;
    std::string gidMap;
    std::vector<std::string> sources; // what stands behind each node
    std::vector<std::string> nodes;   // the node in the child's /dev
    std::vector<int> fds;             // the sources, opened by the child
    std::vector<std::array<char, 32>> fdPaths;
};

bool WriteFile(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    const int error = errno;
    close(fd);
    errno = error;
    return written;
}

// "/proc/self/fd/N", written without the C library's formatting.
void FdPath(int fd, std::array<char, 32>& out)
{
    static const char prefix[] = "/proc/self/fd/";
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + fd % 10);
        fd /= 10;
    } while (fd > 0 && n < 11);
    std::size_t at = 0;
    for (const char* p = prefix; *p != 0; ++p) {
        out[at++] = *p;
    }
    while (n > 0) {
        out[at++] = digits[--n];
    }
    out[at] = 0;
}

// Gives the calling (forked) process the planned /dev; 0, or the errno of
// the step it names.
int MakeDeviceFolder(DevicePlan& plan, int& step)
{
    if (plan.asRoot) {
        step = kMountNamespace;
        if (unshare(CLONE_NEWNS) != 0) {
            return errno;
        }
    } else {
        step = kUserNamespace;
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return errno;
        }
        step = kSetGroups;
        if (!WriteFile("/proc/self/setgroups", "deny")) {
            return errno;
        }
        step = kUidMap;
        if (!WriteFile("/proc/self/uid_map", plan.uidMap)) {
            return errno;
        }
        step = kGidMap;
        if (!WriteFile("/proc/self/gid_map", plan.gidMap)) {
            return errno;
        }
    }
    // Without this the mounts below would reach the machine's own /dev
    // wherever its mounts are shared.
    step = kPrivateMounts;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return errno;
    }
    // Opened while the machine's /dev is still in view, bound from the open
    // files once it is covered.
    step = kOpenDevice;
    for (std::size_t i = 0; i < plan.sources.size(); ++i) {
        plan.fds[i] = open(plan.sources[i].c_str(), O_PATH | O_CLOEXEC);
        if (plan.fds[i] < 0) {
            return errno;
        }
        FdPath(plan.fds[i], plan.fdPaths[i]);
    }
    step = kDevFolder;
    if (mount("tmpfs", "/dev", "tmpfs", MS_NOSUID | MS_NOEXEC, "mode=0755,size=64k") != 0) {
        return errno;
    }
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        step = kDeviceNode;
        const int node = open(plan.nodes[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (node < 0) {
            return errno;
        }
        close(node);
        step = kBindDevice;
        if (mount(plan.fdPaths[i].data(), plan.nodes[i].c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return errno;
        }
        close(plan.fds[i]);
    }
    step = kShmFolder;
    if (mkdir("/dev/shm", 0755) != 0
        || mount("tmpfs", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
        return errno;
    }
    step = kFdLinks;
    if (symlink("/proc/self/fd", "/dev/fd") != 0 || symlink("/proc/self/fd/0", "/dev/stdin") != 0
        || symlink("/proc/self/fd/1", "/dev/stdout") != 0 || symlink("/proc/self/fd/2", "/dev/stderr") != 0) {
        return errno;
    }
    step = kExec;
    return 0;
}

} // namespace

void ChildProcess::RunAs(unsigned uid, unsigned gid)
{
    FAsUser = true;
    FUid = uid;
    FGid = gid;
}

void ChildProcess::UsePrivateDevices(PrivateDevices devices)
{
    FPrivate = true;
    FDevices = std::move(devices);
}

bool ChildProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
    const QString& log)
{
    Stop();
    FError.clear();
    FPrivateRefused = false;
    FEnded = false;
    // An entry of a name alone takes that variable out.
    std::vector<std::string> entries;
    std::vector<std::string> removed;
    for (const std::string& entry : extraEnvironment) {
        (entry.find('=') == std::string::npos ? removed : entries).push_back(entry);
    }
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (std::find(removed.begin(), removed.end(), name) == removed.end()) {
            entries.emplace_back(entry);
        }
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

    DevicePlan plan;
    if (FPrivate) {
        plan.asRoot = geteuid() == 0;
        plan.uidMap = std::to_string(geteuid()) + " " + std::to_string(geteuid()) + " 1";
        plan.gidMap = std::to_string(getegid()) + " " + std::to_string(getegid()) + " 1";
        for (const char* device : kCommonDevices) {
            plan.sources.push_back(std::string("/dev/") + device);
            plan.nodes.push_back(std::string("/dev/") + device);
        }
        for (const auto& [name, device] : FDevices.ports) {
            plan.sources.push_back(device);
            plan.nodes.push_back("/dev/" + name);
        }
        plan.fds.assign(plan.sources.size(), -1);
        plan.fdPaths.resize(plan.sources.size());
    }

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
        StartFailure failure{kExec, getppid() == parent ? 0 : ECHILD};
        if (failure.error == 0 && toLog) {
            const int fd = open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
                failure.error = errno;
            }
        }
        if (failure.error == 0 && FPrivate) {
            failure.error = MakeDeviceFolder(plan, failure.step);
        }
        if (failure.error == 0 && FAsUser) {
            failure.step = kUser;
            // A change of user clears the signal on the parent's death: set
            // again.
            if (setgroups(0, nullptr) != 0 || setgid(FGid) != 0 || setuid(FUid) != 0 || chdir("/") != 0
                || prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) {
                failure.error = errno;
            } else {
                failure.step = kExec;
            }
        }
        if (failure.error == 0) {
            execvpe(argv[0], argv.data(), env.data());
            failure.error = errno;
        }
        [[maybe_unused]] const ssize_t n = write(report[1], &failure, sizeof failure);
        _exit(127);
    }
    close(report[1]);
    StartFailure failure{kExec, pid < 0 ? forkError : 0};
    if (pid > 0) {
        while (read(report[0], &failure, sizeof failure) < 0 && errno == EINTR) {
        }
        if (failure.error != 0) {
            waitpid(pid, nullptr, 0);
        }
    }
    close(report[0]);
    // The namespaces themselves are the machine's to grant; every later
    // step failing is a fault of the folder's making.
    FPrivateRefused = failure.step >= kUserNamespace && failure.step <= kPrivateMounts
        && (failure.error == EPERM || failure.error == EACCES || failure.error == EINVAL || failure.error == ENOSPC
            || failure.error == ENOSYS || failure.error == EUSERS);
    if (failure.error != 0 && failure.step == kUser) {
        FError = QStringLiteral("cannot start %1 as user %2: %3")
                     .arg(QString::fromStdString(args[0]), QString::number(FUid),
                         QString::fromLocal8Bit(std::strerror(failure.error)));
        return false;
    }
    if (failure.error != 0 && failure.step > kUser && failure.step < kStepCount) {
        FError = QStringLiteral("cannot give %1 a device folder of its own: %2: %3 (as root a mount namespace is "
                                "needed, else a user namespace: kernel.unprivileged_userns_clone)")
                     .arg(QString::fromStdString(args[0]), QString::fromLatin1(kDeviceSteps[failure.step]),
                         QString::fromLocal8Bit(std::strerror(failure.error)));
        return false;
    }
    if (failure.error != 0) {
        FError = QStringLiteral("cannot start %1: %2 (tools/test-packages.txt lists the packages the tests need)")
                     .arg(QString::fromStdString(args[0]), QString::fromLocal8Bit(std::strerror(failure.error)));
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
    if (waitpid(FPid, &FStatus, WNOHANG) == FPid) {
        FEnded = true;
    }
    return !FEnded;
}

bool ChildProcess::WaitForEnd(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return FEnded;
}

int ChildProcess::ExitCode() const
{
    if (!FEnded) {
        return -1;
    }
    return WIFSIGNALED(FStatus) ? 128 + WTERMSIG(FStatus) : WEXITSTATUS(FStatus);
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
