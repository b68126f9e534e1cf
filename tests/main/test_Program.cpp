// The shipped program as a user starts it. It takes nothing from the
// environment of its own: a variable that once made it leave after its first
// paint is ignored, and the program keeps running until it is ended.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The editor started as a child process with extra environment entries; it
// is ended when this goes out of scope.
class EditorProcess {
public:
    explicit EditorProcess(const std::vector<std::string>& extraEnvironment)
    {
        std::vector<std::string> entries(extraEnvironment);
        for (char** e = environ; *e != nullptr; ++e) {
            entries.emplace_back(*e);
        }
        std::vector<char*> env;
        for (std::string& entry : entries) {
            env.push_back(entry.data());
        }
        env.push_back(nullptr);
        std::string path = SORVANTA_EDITOR_EXE;
        char* argv[] = {path.data(), nullptr};
        if (posix_spawn(&FPid, path.c_str(), nullptr, nullptr, argv, env.data()) != 0) {
            FPid = -1;
        }
    }

    ~EditorProcess()
    {
        if (Running()) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }

    bool Started() const { return FPid > 0; }

    // True while the process has not ended; an ended one is reaped.
    bool Running()
    {
        if (FPid <= 0 || FEnded) {
            return false;
        }
        if (waitpid(FPid, nullptr, WNOHANG) == FPid) {
            FEnded = true;
        }
        return !FEnded;
    }

private:
    pid_t FPid = -1;
    bool FEnded = false;
};

TEST(ShippedProgram, IgnoresTheQuitAfterShowVariable)
{
    // The variable comes first, so it wins over any copy in the environment.
    EditorProcess editor({"SORVANTA_QUIT_AFTER_SHOW=1", "QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(editor.Started());
    // The editor paints its window within a fraction of a second; watch it
    // well past that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (editor.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(editor.Running());
}

} // namespace
