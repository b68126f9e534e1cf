#include "dialogs/FLockSetup.h"

#include "dialogs/DialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "link/CM_QVT.h"
#include "widgets/BitmapButton.h"
#include "widgets/Timer.h"

#include <QSettings>

TfmLockSetup* fmLockSetup = nullptr;

namespace {

constexpr int kCloseDelayMs = 100;

} // namespace

QString TfmLockSetup::DefaultLockText()
{
    // Read only: the program writes no settings.
    const QSettings settings(QStringLiteral("Sorvanta"), QStringLiteral("Karaoke Editor"));
    return settings.value(QStringLiteral("LockSetup/DefaultPassword"), QStringLiteral("0735")).toString();
}

TfmLockSetup::TfmLockSetup(DialogHost& host, QWidget* parent)
    : PasswordDialog(host, "fmLockSetup", "btnExit", "SID_LOCK_TITLE", "SID_LOCK_PASSWORD", parent)
{
    edName->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    // The user chooses the code that will lock the front panel, with no
    // second field to confirm it: shown in clear, a typo (or the default
    // left in place) is seen before it locks them out.
    edName->setEchoMode(QLineEdit::Normal);
    btnOK->OnClick = [this](QObject* s) { RzBmpButton1Click(s); };
    btnExit = FCancel;
    btnExit->OnClick = [this](QObject* s) { btnExitClick(s); };

    tmClose = new Timer(this, kCloseDelayMs);
    tmClose->setObjectName(QStringLiteral("tmClose"));
    tmClose->OnTimer = [this](QObject* s) { tmCloseTimer(s); };
}

void TfmLockSetup::FormShow()
{
    ShowTexts(DefaultLockText());
}

void TfmLockSetup::RzBmpButton1Click(QObject*)
{
    if (tmClose->Enabled())
        return; // the password is on its way and the link about to close
    PasswordEdit::Bytes password = edName->PasswordBytes();
    FHost.SendCommand(CM_QVT_SET_LOCK(FHost.GetDeviceAddress(), password.data()), true, true);
    PasswordEdit::Wipe(password);
    edName->clear();
    tmClose->SetEnabled(true);
}

void TfmLockSetup::tmCloseTimer(QObject*)
{
    tmClose->SetEnabled(false);
    FHost.Disconnect();
    SetModalResult(mrOk);
}

void TfmLockSetup::btnExitClick(QObject*)
{
    SetModalResult(mrCancel);
}

void TfmLockSetup::reject()
{
    if (!tmClose->Enabled())
        btnExitClick(btnExit);
}

void TfmLockSetup::hideEvent(QHideEvent* event)
{
    // Hidden by anything but its own timer after a password was sent, the
    // dialog still ends the link, as the processor has taken a new lock.
    if (tmClose->Enabled()) {
        tmClose->SetEnabled(false);
        FHost.Disconnect();
    }
    edName->clear();
    ModalForm::hideEvent(event);
}
