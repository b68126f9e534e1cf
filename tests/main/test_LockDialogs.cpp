// The operation-lock dialogs and the factory-reset confirmation against the
// processor emulator over a pseudo-terminal: the exact frames of the unlock,
// of a wrong password, of cancel and of a verdict that never comes; the lock
// setup; the factory reset with OK and with Cancel.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "dialogs/FFactory.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/PasswordEdit.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "ProcessorRequests.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Timer.h"

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

QMessageBox* MessageBoxUp()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

bool UnlockWaitsForInput()
{
    return fmLockPassWord->isVisible() && MessageBoxUp() == nullptr && !fmLockPassWord->tmCheck->Enabled();
}

void Type(PasswordEdit* edit, const char* text)
{
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

// The frames of a test after the first `from`, without the status and idle
// polls, which run on their own timers.
std::vector<Bytes> FramesAfter(const ProcessorEmulator& unit, size_t from)
{
    std::vector<Bytes> frames;
    const std::vector<Bytes> all = unit.LoggedBytes();
    for (size_t i = from; i < all.size(); ++i) {
        const uint8_t code = all[i].size() > 5 ? all[i][5] : 0;
        if (code != QVT_POLL && code != QVT_COMP_ACTIVITY && code != QVT_INPUT_SIGNAL)
            frames.push_back(all[i]);
    }
    return frames;
}

std::vector<Bytes> Prefix(const std::vector<Bytes>& frames, size_t n)
{
    return {frames.begin(), frames.begin() + static_cast<long>(std::min(n, frames.size()))};
}

// The connection sequence with these password submissions after the lock
// status.
std::vector<Bytes> LockedSequence(std::initializer_list<const char*> passwords)
{
    std::vector<Bytes> frames = SequenceFrames(1);
    auto at = frames.begin() + 3;
    for (const char* password : passwords)
        at = frames.insert(at, ProcessorRequests::Password(1, 0, password)) + 1;
    return frames;
}

bool LinkClosed()
{
    return fmMain->GetLink() == nullptr && !fmMain->IsLinked();
}

void Trigger(const char* item)
{
    QTimer::singleShot(0, fmMain, [item] { fmMain->FindComponent<QAction>(QString::fromLatin1(item))->trigger(); });
}

using LockDialogs = ConnectionTest;

TEST_F(LockDialogs, RightPasswordUnlocksAndTheReadGoesOn)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.lockEngaged = 1; });
    QString caption, label, shownText;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    Pilot pilot({{[] { return fmLockPassWord->isVisible(); },
                  [&] {
                      caption = fmLockPassWord->Caption();
                      label = fmLockPassWord->lblLockPassword->Caption();
                      shownText = fmLockPassWord->edName->text();
                      echo = fmLockPassWord->edName->echoMode();
                      Type(fmLockPassWord->edName, "1234");
                      QTest::keyClick(fmLockPassWord->edName, Qt::Key_Return);
                  }}});
    StartConnect();
    ASSERT_TRUE(RunUntil(ReadDone, 30s)) << ScanState();
    EXPECT_TRUE(pilot.Done());
    EXPECT_EQ(caption, Text("SID_UNLOCK_TITLE"));
    EXPECT_EQ(label, Text("SID_UNLOCK_PASSWORD"));
    EXPECT_EQ(shownText, QStringLiteral("****"));
    EXPECT_EQ(echo, QLineEdit::Password) << "a password is never shown in clear";

    const std::vector<Bytes> expected = LockedSequence({"1234"});
    EXPECT_EQ(Prefix(FramesAfter(unit, 0), expected.size()), expected);
    EXPECT_FALSE(fmLockPassWord->isVisible());
    EXPECT_TRUE(fmLockPassWord->edName->text().isEmpty()) << "the password stays no longer than the dialog";
}

// A wrong password: the message, the field back to "****", nothing sent
// until the next try, which counts its ticks afresh. The first try is typed
// in lower case and has two characters.
TEST_F(LockDialogs, WrongPasswordKeepsTheUnitLockedUntilTheRightOne)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.lockEngaged = 1; });
    QString message, fieldAfter;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    size_t framesAtRetry = 0;
    Pilot pilot({
        {UnlockWaitsForInput,
         [] {
             Type(fmLockPassWord->edName, "ab");
             fmLockPassWord->btnOK->Click();
         }},
        {[] { return MessageBoxUp() != nullptr; },
         [&] {
             QMessageBox* box = MessageBoxUp();
             message = box->text();
             icon = box->icon();
             box->button(QMessageBox::Ok)->click();
         }},
        {UnlockWaitsForInput,
         [&] {
             fieldAfter = fmLockPassWord->edName->text();
             framesAtRetry = unit.LoggedBytes().size();
             Type(fmLockPassWord->edName, "1234");
             fmLockPassWord->btnOK->Click();
         }},
    });
    StartConnect();
    ASSERT_TRUE(RunUntil(ReadDone, 30s)) << ScanState();
    EXPECT_TRUE(pilot.Done());
    EXPECT_EQ(message, QStringLiteral("Password Error!!"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(fieldAfter, QStringLiteral("****"));
    EXPECT_EQ(framesAtRetry, 4u) << "nothing follows a wrong password";

    const std::vector<Bytes> expected = LockedSequence({"AB", "1234"});
    const std::vector<Bytes> sent = FramesAfter(unit, 0);
    EXPECT_EQ(Prefix(sent, expected.size()), expected);
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[3], (Bytes{0x10, 0x02, 0x00, 0x01, 0x06, 0x2D, 0x00, 'A', 'B', 0x00, 0x00, 0x10, 0x03,
                              static_cast<uint8_t>(0x10 ^ 0x02 ^ 0x01 ^ 0x06 ^ 0x2D ^ 'A' ^ 'B' ^ 0x10 ^ 0x03)}));
}

TEST_F(LockDialogs, CancelEndsTheLinkAndSendsNoPassword)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.lockEngaged = 1; });
    Pilot pilot({{UnlockWaitsForInput, [] { fmLockPassWord->bnCancel->Click(); }}});
    StartConnect();
    ASSERT_TRUE(RunUntil([&] { return pilot.Done() && LinkClosed() && !fmLockPassWord->isVisible(); }, 30s))
        << ScanState();
    // The port is closed: what the editor wrote before is all in the log
    // once the processor has read it.
    ASSERT_TRUE(unit.WaitForInputRead(30s));
    std::vector<Bytes> sent = FramesAfter(unit, 0);
    // Letting go of the unit may reach the wire before the port closes.
    std::erase(sent, ProcessorRequests::Command(ProcessorRequests::kEveryUnit, ProcessorRequests::Code::kRelease));
    EXPECT_EQ(sent, Prefix(SequenceFrames(1), 3));
    EXPECT_FALSE(fmMain->IsConnected());
}

// No verdict: "Check Time Out!" about 3.1 s after OK, then the link ends.
TEST_F(LockDialogs, NoVerdictTimesOutAndEndsTheLink)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.lockEngaged = 1; });
    unit.SetReply({QVT_PASS_SUBMIT, ProcessorEmulator::kNoReply, [](ProcessorState&, auto) { return Bytes{}; }});
    QElapsedTimer clock;
    qint64 waited = 0;
    QString message;
    QMessageBox::Icon icon = QMessageBox::Information;
    Pilot pilot({
        {UnlockWaitsForInput,
         [&] {
             Type(fmLockPassWord->edName, "1234");
             clock.start();
             fmLockPassWord->btnOK->Click();
         }},
        {[] { return MessageBoxUp() != nullptr; },
         [&] {
             waited = clock.elapsed();
             message = MessageBoxUp()->text();
             icon = MessageBoxUp()->icon();
             MessageBoxUp()->button(QMessageBox::Ok)->click();
         }},
    });
    StartConnect();
    ASSERT_TRUE(RunUntil([&] { return pilot.Done() && LinkClosed() && !fmLockPassWord->isVisible(); }, 60s))
        << ScanState();
    EXPECT_EQ(message, QStringLiteral("Check Time Out!"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    // 31 checks 100 ms apart; a loaded machine only makes it later, and the
    // wait above bounds it from above.
    EXPECT_GE(waited, 2900);
    const std::vector<Bytes> expected = LockedSequence({"1234"});
    EXPECT_EQ(Prefix(FramesAfter(unit, 0), 4), Prefix(expected, 4));
}

// A verdict is acted on only as the answer to a submitted password, with
// its selector and verdict bytes. One in place of a status poll's answer is
// passed over; that answer never comes, and the link ends once the link's
// own wait for it is over.
TEST_F(LockDialogs, VerdictWithoutASubmissionIsABadFrame)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    fmLockPassWord->SetResult(TfmLockPassWord::kWaiting);
    // The emulator answers a request that the program never sent.
    unit.SetReply({QVT_COMP_ACTIVITY, QVT_REPLY_PASSWORD, [](ProcessorState&, auto) { return Bytes{0, 1}; }});
    ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr; }, 60s)) << ScanState();
    EXPECT_EQ(fmLockPassWord->Result(), TfmLockPassWord::kWaiting);
}

TEST_F(LockDialogs, LockSetupSendsTheNewPasswordThenEndsTheLink)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();

    // Cancel sends nothing and keeps the link.
    size_t before = unit.LoggedBytes().size();
    QString shownText;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString caption;
    Pilot cancel({{[] { return fmLockSetup->isVisible(); },
                   [&] {
                       shownText = fmLockSetup->edName->text();
                       echo = fmLockSetup->edName->echoMode();
                       caption = fmLockSetup->Caption();
                       fmLockSetup->btnExit->Click();
                   }}});
    Trigger("LockSetup");
    ASSERT_TRUE(RunUntil([&] { return cancel.Done() && !fmLockSetup->isVisible(); }));
    EXPECT_EQ(shownText, QStringLiteral("0735"));
    EXPECT_EQ(echo, QLineEdit::Normal) << "the new code is shown in clear";
    EXPECT_EQ(caption, Text("SID_LOCK_TITLE"));
    EXPECT_TRUE(SettledRequests(unit, before).empty());
    EXPECT_TRUE(fmMain->IsLinked());

    // OK sends the password, upper-cased and padded, and 100 ms later the
    // link ends.
    before = unit.LoggedBytes().size();
    Pilot ok({{[] { return fmLockSetup->isVisible(); },
               [] {
                   Type(fmLockSetup->edName, "x9");
                   QTest::keyClick(fmLockSetup->edName, Qt::Key_Enter);
               }}});
    Trigger("LockSetup");
    ASSERT_TRUE(RunUntil([&] { return ok.Done() && LinkClosed() && !fmLockSetup->isVisible(); })) << ScanState();
    ASSERT_TRUE(unit.WaitForInputRead(30s));
    std::vector<Bytes> sent = FramesAfter(unit, before);
    std::erase(sent, ProcessorRequests::Command(ProcessorRequests::kEveryUnit, ProcessorRequests::Code::kRelease));
    EXPECT_EQ(sent, std::vector<Bytes>{ProcessorRequests::SetLock(1, "X9")});
    std::array<uint8_t, 4> password{};
    unit.UpdateState([&](ProcessorState& s) { password = s.password; });
    EXPECT_EQ(password, (std::array<uint8_t, 4>{'X', '9', 0, 0}));
    EXPECT_TRUE(fmLockSetup->edName->text().isEmpty());
}

TEST_F(LockDialogs, FactoryResetCancelSendsNothingOkResetsAndReadsAgain)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) {
        s.image[1] = 'L'; // a preset name that the reset replaces
        s.currentPreset = 3;
    });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    EXPECT_EQ(fmMain->GetCurPreset(), 3);

    size_t before = unit.LoggedBytes().size();
    QString caption, message;
    Pilot cancel({{[] { return fmFactory->isVisible(); },
                   [&] {
                       caption = fmFactory->Caption();
                       message = fmFactory->lbMessage->Caption();
                       fmFactory->bnCancel->Click();
                   }}});
    Trigger("FactoryDefault");
    ASSERT_TRUE(RunUntil([&] { return cancel.Done() && !fmFactory->isVisible(); }));
    EXPECT_EQ(caption, Text("SID_INFO_TITLE"));
    EXPECT_EQ(message, Text("SID_FACTORY_DEFAULT"));
    EXPECT_TRUE(SettledRequests(unit, before).empty());

    before = unit.LoggedBytes().size();
    Pilot ok({{[] { return fmFactory->isVisible(); }, [] { fmFactory->btnOK->Click(); }}});
    Trigger("FactoryDefault");
    ASSERT_TRUE(RunUntil([&] {
        return ok.Done() && FramesAfter(unit, before).size() >= 29 && ReadDone();
    }, 30s)) << ScanState();
    std::vector<Bytes> expected = {ProcessorRequests::Command(1, ProcessorRequests::Code::kReset)};
    const std::vector<Bytes> read = SequenceFrames(1);
    expected.insert(expected.end(), read.begin() + 3, read.end());
    // The refresh after the read sends the working status.
    expected.push_back(ProcessorRequests::Command(1, ProcessorRequests::Code::kWorkStatus, {static_cast<uint8_t>(fmMain->GetUnit()->GetWorkStatus())}));
    EXPECT_EQ(FramesAfter(unit, before), expected);
    EXPECT_EQ(fmMain->GetCurPreset(), 0);
    LUnitControl factory;
    const auto image = ProcessorState::FactoryImage();
    for (uint8_t n = 0; n < 9; ++n) {
        BSTM block{n};
        const size_t from = n * 40u;
        block.insert(block.end(), image.begin() + static_cast<long>(from),
                     image.begin() + static_cast<long>(std::min<size_t>(from + 40, image.size())));
        factory.ReceiveUploadBlock(ParseImageBlock(block).value());
    }
    EXPECT_TRUE(std::equal(factory.GetParams().begin(), factory.GetParams().end(),
                           fmMain->GetUnit()->GetParams().begin()));
}

} // namespace
