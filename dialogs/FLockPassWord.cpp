/*
 * Asks for the unlock password and waits for the processor's verdict. OK sends the password and
 * starts tmCheck. Another part of the program reports the verdict through SetResult. tmCheck polls
 * it every 100 ms: on 1 it hands over to tmCmd, which sends the preset-flags command and closes
 * with mrOk. On 0 it reports the error, and when no verdict comes in time it presses Cancel, which
 * ends the link.
 */
#include "dialogs/FLockPassWord.h"

#include "dialogs/DialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "link/CM_QVT.h"
#include "link/QvtCodes.h"
#include "resources/ProgramName.h"
#include "widgets/BitmapButton.h"
#include "widgets/DialogOwner.h"
#include "widgets/Timer.h"

#include <QMessageBox>

TfmLockPassWord* fmLockPassWord = nullptr;

namespace {

constexpr int kTimerMs = 100;
// The operation selector sent with the password.
constexpr uint8_t kOperationLock = 0;
// The starting text of the field, and the text it goes back to after a wrong password.
const QString kMaskedText = QStringLiteral("****");

} // namespace

TfmLockPassWord::TfmLockPassWord(DialogHost& host, QWidget* parent)
    : PasswordDialog(host, "fmLockPassWord", "bnCancel", "SID_UNLOCK_TITLE", "SID_UNLOCK_PASSWORD", parent)
{
    edName->setText(kMaskedText);
    // The base dialog's OK button is wired here.
    btnOK->OnClick = [this](QObject* s) { RzBmpButton1Click(s); };
    // The base dialog's Cancel button is kept as bnCancel.
    bnCancel = FCancel;
    bnCancel->OnClick = [this](QObject* s) { bnCancelClick(s); };

    tmCheck = new Timer(this, kTimerMs);
    tmCheck->setObjectName(QStringLiteral("tmCheck"));
    tmCheck->OnTimer = [this](QObject* s) { tmCheckTimer(s); };
    tmCmd = new Timer(this, kTimerMs);
    tmCmd->setObjectName(QStringLiteral("tmCmd"));
    tmCmd->OnTimer = [this](QObject* s) { tmCmdTimer(s); };
}

void TfmLockPassWord::SetResult(uint8_t result)
{
    FResult = result;
}

void TfmLockPassWord::FormShow()
{
    ShowTexts(kMaskedText);
}

void TfmLockPassWord::RzBmpButton1Click(QObject*)
{
    // One password at a time: a second submission before the verdict would
    // be answered by a verdict that nobody asked for.
    if (tmCheck->Enabled() || tmCmd->Enabled())
        return;
    // The verdict is reset before sending, so a verdict left from an earlier try is not taken as
    // the answer to this one.
    FTicks = 0;
    FResult = kWaiting;
    PasswordEdit::Bytes password = edName->PasswordBytes();
    FHost.SendCommand(CM_QVT_PASS_SUBMIT(FHost.GetDeviceAddress(), kOperationLock, password.data()), true, true);
    // The byte copy of the password is wiped once the command has taken it.
    PasswordEdit::Wipe(password);
    tmCheck->SetEnabled(true);
}

void TfmLockPassWord::tmCheckTimer(QObject*)
{
    ++FTicks;
    // The timer is stopped at once and started again only while the verdict is still awaited, so
    // each tick runs by itself.
    tmCheck->SetEnabled(false);
    switch (FResult) {
    case 0:
        Message(QStringLiteral("Password Error!!"), true);
        edName->SetTextSelected(kMaskedText);
        break;
    case 1:
        tmCmd->SetEnabled(true);
        break;
    case kWaiting:
        // FTicks counts ticks: ticks 1 to 30 start the timer again, and tick 31 gives up, about
        // 3.1 s after OK.
        if (FTicks <= kCheckTicks) {
            tmCheck->SetEnabled(true);
        } else {
            Message(QStringLiteral("Check Time Out!"), false);
            // The timeout takes the Cancel path, so the link ends just as when the user cancels.
            bnCancel->Click();
        }
        break;
    default:
        break; // an unknown verdict: the user tries again or cancels
    }
}

void TfmLockPassWord::tmCmdTimer(QObject*)
{
    tmCmd->SetEnabled(false);
    // The processor is unlocked: the connection sequence goes on with the
    // preset flags.
    FHost.SendCommand(CM_QVT_CMD(FHost.GetDeviceAddress(), QVT_PRESET_FLAGS), false, true);
    SetModalResult(mrOk);
}

void TfmLockPassWord::bnCancelClick(QObject*)
{
    FHost.Disconnect();
    SetModalResult(mrCancel);
}

void TfmLockPassWord::reject()
{
    // Escape takes the same path as Cancel, so it too disconnects.
    bnCancelClick(bnCancel);
}

void TfmLockPassWord::hideEvent(QHideEvent* event)
{
    // Nothing of this showing may act later, and the typed password goes
    // with the window.
    tmCheck->SetEnabled(false);
    tmCmd->SetEnabled(false);
    edName->clear();
    ModalForm::hideEvent(event);
}

void TfmLockPassWord::Message(const QString& text, bool information)
{
    QMessageBox box(information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok, this);
    DialogOwner::Exec(box);
}
