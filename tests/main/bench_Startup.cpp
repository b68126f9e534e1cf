// Start-up time of the editor, from process start until its main window is
// first painted, against the start of a bare Qt window of the same size, both
// measured as child processes of this benchmark. The child runs this same
// executable: for the editor it makes the application and calls the editor's
// own run, as the program's entry does, with a filter that leaves after the
// first paint; the shipped program itself has no such exit.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "main/ProjectForms.h"

extern char** environ;

namespace {

constexpr const char* kBareFlag = "--bare-window";
constexpr const char* kEditorFlag = "--editor";

// Both programs run until their window has been painted for the first time
// and then leave at once.
class LeaveAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FLeaving) {
            FLeaving = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool FLeaving = false;
};

// The reference: an application with one plain window of the editor's size.
int RunBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    LeaveAfterFirstPaint timing;
    app.installEventFilter(&timing);
    QWidget window;
    window.resize(1118, 700);
    window.show();
    return app.exec();
}

// The editor as the program starts it, leaving after its first paint.
int RunEditorUntilPainted(int argc, char** argv)
{
    QApplication app(argc, argv);
    LeaveAfterFirstPaint timing;
    app.installEventFilter(&timing);
    return RunEditor(app);
}

std::string SelfPath()
{
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

// Runs the program to its end and returns the wall time in seconds; a
// negative value when it could not be started or did not end cleanly.
double TimeProcess(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bare window's start, measured once per run.
double BareStart()
{
    static const double median = [] {
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            times.push_back(TimeProcess(SelfPath(), {kBareFlag}));
        }
        return Median(times);
    }();
    return median;
}

void BM_BareQtWindowStart(benchmark::State& state)
{
    for (auto _ : state) {
        const double t = TimeProcess(SelfPath(), {kBareFlag});
        if (t < 0) {
            state.SkipWithError("the bare window did not run");
            return;
        }
        state.SetIterationTime(t);
    }
}

void BM_EditorStart(benchmark::State& state)
{
    const double bare = BareStart();
    std::vector<double> times;
    for (auto _ : state) {
        const double t = TimeProcess(SelfPath(), {kEditorFlag});
        if (t < 0) {
            state.SkipWithError("the editor did not start and end cleanly");
            return;
        }
        times.push_back(t);
        state.SetIterationTime(t);
    }
    // The target: within one and a half times the bare window's start.
    state.counters["bare_ms"] = bare * 1000.0;
    state.counters["x_bare"] = Median(times) / bare;
    if (Median(times) > 1.5 * bare) {
        static std::string message;
        message = "the editor starts more than one and a half times slower than a bare Qt window: " +
                  std::to_string(Median(times) * 1000) + " ms against " + std::to_string(bare * 1000) + " ms";
        state.SkipWithError(message.c_str());
    }
}

BENCHMARK(BM_BareQtWindowStart)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorStart)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) {
        return RunBareWindow(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], kEditorFlag) == 0) {
        return RunEditorUntilPainted(argc, argv);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
