#include "dialogs/FLockSetup.h"
#include "dialogs/DialogColours.h"

#include "dialogs/DialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "link/CM_QVT.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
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
    : ModalForm(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("fmLockSetup"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(300, 150);

    lblLockPassword = new Label(this);
    lblLockPassword->setObjectName(QStringLiteral("lblLockPassword"));
    lblLockPassword->setGeometry(10, 18, 280, 24);
    lblLockPassword->setAlignment(Qt::AlignCenter);
    lblLockPassword->SetFontColor(QColor(0xE0, 0xE6, 0xF0));

    edName = new PasswordEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(90, 52, 120, 28);
    edName->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    // The user chooses the code that will lock the front panel, with no
    // second field to confirm it: shown in clear, a typo (or the default
    // left in place) is seen before it locks them out.
    edName->setEchoMode(QLineEdit::Normal);
    edName->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { edNameKeyDown(s, key, shift); };
    // The label over the field names it for assistive technology.
    lblLockPassword->setBuddy(edName);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(40, 102, 96, 32);
    btnOK->OnClick = [this](QObject* s) { RzBmpButton1Click(s); };
    btnExit = new BitmapButton(this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setGeometry(164, 102, 96, 32);
    btnExit->OnClick = [this](QObject* s) { btnExitClick(s); };

    tmClose = new Timer(this, kCloseDelayMs);
    tmClose->setObjectName(QStringLiteral("tmClose"));
    tmClose->OnTimer = [this](QObject* s) { tmCloseTimer(s); };

    SetColor(kDialogColour);
    CenterOnScreen();
}

void TfmLockSetup::FormShow()
{
    SetCaption(FHost.GetLangText(QStringLiteral("SID_LOCK_TITLE")));
    lblLockPassword->SetCaption(FHost.GetLangText(QStringLiteral("SID_LOCK_PASSWORD")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
    btnExit->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
    edName->SetTextSelected(DefaultLockText());
}

void TfmLockSetup::edNameKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        btnOK->Click();
    }
}

void TfmLockSetup::RzBmpButton1Click(QObject*)
{
    if (tmClose->Enabled())
        return; // the password is on its way and the link about to close
    PasswordEdit::Bytes password = edName->PasswordBytes();
    FHost.SendCommand(CM_QVT_SET_LOCK(static_cast<uint8_t>(FHost.GetDeviceAddress()), password.data()), true,
                        true);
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
