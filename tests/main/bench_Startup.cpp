// Start-up time of the editor, from process start until it is ready for
// input, against the start of a window showing one line of text, both
// measured as child processes of this benchmark in the same run. Ready
// means every project window has been created and the main window's first
// paint is done. The child runs this same executable: for the editor it
// makes the application and starts the editor as its run does (the title,
// then every window in order), then leaves once the main window has been
// painted; the shipped program itself has no such exit.
//
// Drawing any text first loads the font configuration, which no window
// with words can skip, so the window with one line of text is the floor
// the editor is held against; a bare window is timed beside it.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "widgets/Timer.h"

extern char** environ;

namespace {

constexpr const char* kBareFlag = "--bare-window";
constexpr const char* kTextFlag = "--text-window";
constexpr const char* kEditorFlag = "--editor";

// The programs run until their window has been painted for the first time
// and then leave at once. The window is the one that `window` gives when
// the paint arrives; a paint of any other window does not count. A window's
// paint sends its widgets nothing but paint events, so the first other
// event after the window's first paint ends it. Until the filter is armed,
// a paint is noted but ends nothing.
class LeaveAfterFirstPaint : public QObject {
public:
    explicit LeaveAfterFirstPaint(std::function<QWidget*()> window, bool armed = true)
        : FWindow(std::move(window))
        , FArmed(armed)
    {
    }

    void Arm() { FArmed = true; }
    bool Painted() const { return FPainting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) {
            if (FPainting && FArmed) {
                std::_Exit(0);
            }
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && FWindow() && widget->window() == FWindow()) {
            FPainting = true;
        }
        return false;
    }

private:
    std::function<QWidget*()> FWindow;
    bool FArmed;
    bool FPainting = false;
};

// The reference: an application with one plain window of the editor's
// size; with `text`, the window shows one line of it.
int RunBareWindow(int argc, char** argv, const char* text)
{
    QApplication app(argc, argv);
    QWidget window;
    LeaveAfterFirstPaint timing([&window] { return &window; });
    app.installEventFilter(&timing);
    window.resize(1118, 700);
    if (text != nullptr) {
        auto* label = new QLabel(QString::fromUtf8(text), &window);
        label->move(10, 10);
    }
    window.show();
    return app.exec();
}

// The editor as the program starts it, leaving once every window exists
// and the main window has been painted: a paint while the windows are
// being created is noted, and it has ended when their creation returns.
int RunEditorUntilReady(int argc, char** argv)
{
    QApplication app(argc, argv);
    LeaveAfterFirstPaint timing([] { return static_cast<QWidget*>(fmMain); }, false);
    app.installEventFilter(&timing);
    InitApplication();
    CreateProjectForms();
    // What is timed is the start to the first paint; the port scan that
    // follows would probe the machine's serial ports.
    fmMain->tmStartConnect->SetEnabled(false);
    timing.Arm();
    if (timing.Painted()) {
        std::_Exit(0);
    }
    return app.exec();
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

// The text window's start, measured once per run.
double TextStart()
{
    static const double median = [] {
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            times.push_back(TimeProcess(SelfPath(), {kTextFlag}));
        }
        return Median(times);
    }();
    return median;
}

// Times one child per iteration; false, with the error set, when a child
// did not start and end cleanly.
bool TimeChildren(benchmark::State& state, const char* flag, std::vector<double>& times)
{
    for (auto _ : state) {
        const double t = TimeProcess(SelfPath(), {flag});
        if (t < 0) {
            state.SkipWithError("the child program did not start and end cleanly");
            return false;
        }
        times.push_back(t);
        state.SetIterationTime(t);
    }
    return true;
}

void BM_BareQtWindowStart(benchmark::State& state)
{
    const double text = TextStart();
    std::vector<double> times;
    if (TimeChildren(state, kBareFlag, times)) {
        state.counters["x_text"] = Median(times) / text;
    }
}

void BM_TextWindowStart(benchmark::State& state)
{
    std::vector<double> times;
    TimeChildren(state, kTextFlag, times);
}

// The goal: ready within four times the text window's start. The figures
// are reported, not judged.
void BM_EditorReady(benchmark::State& state)
{
    const double text = TextStart();
    std::vector<double> times;
    if (!TimeChildren(state, kEditorFlag, times)) {
        return;
    }
    state.counters["text_ms"] = text * 1000.0;
    state.counters["ready_ms"] = Median(times) * 1000.0;
    state.counters["x_text"] = Median(times) / text;
}

BENCHMARK(BM_BareQtWindowStart)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextWindowStart)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorReady)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) {
        return RunBareWindow(argc, argv, nullptr);
    }
    if (argc > 1 && std::strcmp(argv[1], kTextFlag) == 0) {
        return RunBareWindow(argc, argv, "Sorvanta 编辑器");
    }
    if (argc > 1 && std::strcmp(argv[1], kEditorFlag) == 0) {
        return RunEditorUntilReady(argc, argv);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
