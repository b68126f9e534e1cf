/*
 * Drives the main window's file operations from tests. DialogAnswers hooks fmMain's file dialogs
 * to record each kind asked and return a stored path or a cancel. The run helpers post an action
 * to the event loop with a zero timer, so RunUntil can watch the modal windows it opens and close
 * them. MessageShownBesideFifo adds a thread that opens a FIFO's write end when no message shows.
 * TransferFrames drops poll and status frames from an emulator's log.
 */
#include "support_FileTransfers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "dialogs/FInformation.h"
#include "link/QvtCodes.h"
#include "support_ConnectionRig.h"
#include "support_MainWindow.h"
#include "widgets/Label.h"

using namespace std::chrono_literals;

DialogAnswers::DialogAnswers()
{
    // The hook captures this, so the destructor removes it before the object goes.
    fmMain->SetFileDialogHook([this](TfmMain::TFileDialog kind) -> std::optional<std::string> {
        FAsked.push_back(kind);
        if (onAsk)
            onAsk(kind);
        // Answer keeps at most one entry per kind; a kind without one returns nullopt, a cancel.
        for (const auto& [k, path] : FAnswers) {
            if (k == kind)
                return path;
        }
        return std::nullopt;
    });
}

DialogAnswers::~DialogAnswers()
{
    if (fmMain != nullptr)
        fmMain->SetFileDialogHook(nullptr);
}

void DialogAnswers::Answer(TfmMain::TFileDialog kind, std::optional<std::string> path)
{
    // Replaces any earlier answer for the same kind, so the latest call wins.
    std::erase_if(FAnswers, [kind](const auto& a) { return a.first == kind; });
    FAnswers.emplace_back(kind, std::move(path));
}

int DialogAnswers::Asked(TfmMain::TFileDialog kind) const
{
    return static_cast<int>(std::count(FAsked.begin(), FAsked.end(), kind));
}

bool RunAction(const std::function<void()>& action, const std::function<bool()>& until)
{
    bool returned = false;
    // A zero timer defers the action until RunUntil spins the loop; called directly, a modal
    // window it opens would block here before any wait began.
    QTimer::singleShot(0, fmMain, [&] {
        action();
        returned = true;
    });
    // The condition is polled while the action may still sit in a modal loop; only after it holds
    // is the return awaited.
    const bool met = RunUntil([&] { return until(); }, 60s);
    // The action returns once the modal windows it opened are closed.
    return RunUntil([&] { return returned; }, 60s) && met;
}

bool ShowsMessage(const std::function<void()>& action, const char* key)
{
    // Only the first line is compared, so a second line giving the reason does not break the
    // match.
    return MessageShownBy(action).split(QLatin1Char('\n')).first() == Text(key);
}

QString MessageShownBy(const std::function<void()>& action)
{
    QString shown;
    const bool ran = RunAction(action, [&] {
        if (fmInformation->isVisible())
            shown = fmInformation->lbMessage->Caption();
        return !shown.isEmpty();
    });
    // On a timeout the result is empty even if a text was read.
    return ran ? shown : QString();
}

QString MessageShownBesideFifo(const std::function<void()>& action, const QString& fifo, bool& waited)
{
    std::atomic<bool> shown{false};
    std::atomic<bool> freed{false};
    const QByteArray path = QFile::encodeName(fifo);
    std::thread watch([&] {
        const auto patience = std::chrono::steady_clock::now() + 60s;
        // The first phase waits up to 60 s for the message; only if none shows does the second try
        // the write end every 10 ms.
        while (!shown && std::chrono::steady_clock::now() < patience)
            std::this_thread::sleep_for(10ms);
        // A writer frees a reader that waits in its open; with no reader
        // there the open fails, and the watch gives up in the end.
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!shown && std::chrono::steady_clock::now() < giveUp) {
            // O_NONBLOCK makes the open fail at once when no reader waits, instead of blocking the
            // thread; only the open matters, so the descriptor is closed straight away.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                freed = true;
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    QString text;
    RunAction(action, [&] {
        if (fmInformation->isVisible()) {
            text = fmInformation->lbMessage->Caption();
            shown = true;
        }
        return shown.load();
    });
    // Set again so the watch stops even when RunAction timed out without a message.
    shown = true;
    // The thread uses these locals, so it must finish before freed is read and the function
    // returns.
    watch.join();
    waited = freed;
    return text;
}

QStringList QuestionsAnswered(const std::function<void()>& action, bool accept, const std::function<bool()>& until,
                              const QString& shot)
{
    QStringList asked;
    bool returned = false;
    QTimer::singleShot(0, fmMain, [&] {
        action();
        returned = true;
    });
    RunUntil(
        [&] {
            // Each poll answers at most one box, through the first button with the wanted role; a
            // following box is seen on a later poll.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                if (asked.isEmpty() && !shot.isEmpty())
                    SaveScreenshot(box, shot);
                asked << box->text();
                for (QAbstractButton* button : box->buttons()) {
                    const QMessageBox::ButtonRole role = box->buttonRole(button);
                    if (role == (accept ? QMessageBox::AcceptRole : QMessageBox::RejectRole)) {
                        button->click();
                        break;
                    }
                }
            }
            return returned && until();
        }, 60s);
    return asked;
}

std::vector<BSTM> TransferFrames(const ProcessorEmulator& unit)
{
    std::vector<BSTM> frames;
    for (const BSTM& f : unit.LoggedBytes()) {
        // Byte 5 holds the code in the request layout; frames of five bytes or fewer count as code
        // 0 and are kept.
        const uint8_t code = f.size() > 5 ? f[5] : 0;
        if (code != QVT_POLL && code != QVT_COMP_ACTIVITY && code != QVT_INPUT_SIGNAL)
            frames.push_back(f);
    }
    return frames;
}

BSTM ReadBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty buffer, just as an empty file does.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return BSTM(bytes.begin(), bytes.end());
}

void WriteBytes(const QString& path, const BSTM& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
}

void WithFileSizeLimit(std::size_t bytes, const std::function<void()>& body)
{
    // Ignoring SIGXFSZ makes a write over the limit fail with an error instead of ending the
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered.
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    body();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}
