#pragma once
// Shared by the preset-file and unit-transfer tests: file dialogs answered
// from a table, operations run from the event loop (so that the message box
// and the progress window they show run inside RunUntil), and the request
// frames of a transfer without the polls around them.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/BSTM.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "ProcessorEmulator.h"

// Answers the window's file dialogs: each dialog kind returns its entry (or
// a cancel when it has none) and is counted.
class DialogAnswers {
public:
    DialogAnswers();
    ~DialogAnswers();
    void Answer(TfmMain::TFileDialog kind, std::optional<std::string> path);
    int Asked(TfmMain::TFileDialog kind) const;
    // Runs when a dialog is asked, before it answers.
    std::function<void(TfmMain::TFileDialog)> onAsk;

private:
    std::vector<std::pair<TfmMain::TFileDialog, std::optional<std::string>>> FAnswers;
    std::vector<TfmMain::TFileDialog> FAsked;
};

// Runs `action` from the event loop and waits until the message box shows
// the text of `key` (alone, or followed by a line that says why); the box is
// then closed. False when it does not show.
bool ShowsMessage(const std::function<void()>& action, const char* key);
// Runs `action` from the event loop and returns the message box's whole
// text, once it shows; empty when it does not show.
QString MessageShownBy(const std::function<void()>& action);
// The same while a thread stands by the FIFO at `fifo`: should the message
// not show within a few seconds, the thread opens the FIFO's other end,
// which frees an open that waits on the FIFO, and `waited` is set. The
// test run goes on either way.
QString MessageShownBesideFifo(const std::function<void()>& action, const QString& fifo, bool& waited);
// Runs `action` from the event loop until it has returned and `until` holds;
// each question box shown meanwhile is answered (accepted or not) and its
// text returned, in order. The first box is saved as screenshot `shot`
// when one is named.
QStringList QuestionsAnswered(const std::function<void()>& action, bool accept,
                              const std::function<bool()>& until = [] { return true; }, const QString& shot = {});
// Runs `action` from the event loop and waits until it has returned (the
// modal windows it shows closed as soon as `until` holds).
bool RunAction(const std::function<void()>& action, const std::function<bool()>& until = [] { return true; });

// The frames that the emulator received, without the status and idle polls.
std::vector<BSTM> TransferFrames(const ProcessorEmulator& unit);

BSTM ReadBytes(const QString& path);
void WriteBytes(const QString& path, const BSTM& bytes);

// Runs `body` with the process's file size limit at `bytes` (SIGXFSZ
// ignored), so that writes past it fail as on a full disk.
void WithFileSizeLimit(std::size_t bytes, const std::function<void()>& body);

// The connection fixture with a temporary folder for the files and the
// file dialogs answered from a table.
class FileTransferTest : public ConnectionTest {
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        answers = std::make_unique<DialogAnswers>();
    }
    void TearDown() override
    {
        answers.reset();
        ConnectionTest::TearDown();
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    std::string PathStd(const char* name) const { return QFile::encodeName(Path(name)).toStdString(); }

    QTemporaryDir dir;
    std::unique_ptr<DialogAnswers> answers;
};
