#include "dialogs/FLockPassWord.h"
#include "dialogs/DialogColours.h"

#include "dialogs/DialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "link/CM_QVT.h"
#include "link/QvtCodes.h"
#include "resources/ProgramName.h"
#include "widgets/BitmapButton.h"
#include "widgets/DialogOwner.h"
#include "widgets/Label.h"
#include "widgets/Timer.h"

#include <QMessageBox>

TfmLockPassWord* fmLockPassWord = nullptr;

namespace {

constexpr int kTimerMs = 100;
constexpr uint8_t kOperationLock = 0;
const QString kMaskedText = QStringLiteral("****");

} // namespace

TfmLockPassWord::TfmLockPassWord(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("fmLockPassWord"));
    // No caption buttons: only OK and Cancel end the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(300, 150);

    lblLockPassword = new Label(this);
    lblLockPassword->setObjectName(QStringLiteral("lblLockPassword"));
    lblLockPassword->setGeometry(10, 18, 280, 24);
    lblLockPassword->setAlignment(Qt::AlignCenter);
    lblLockPassword->SetFontColor(kDialogTextColour);

    edName = new PasswordEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(90, 52, 120, 28);
    edName->setText(kMaskedText);
    edName->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { edNameKeyDown(s, key, shift); };
    // The label over the field names it for assistive technology.
    lblLockPassword->setBuddy(edName);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(40, 102, 96, 32);
    btnOK->OnClick = [this](QObject* s) { RzBmpButton1Click(s); };
    bnCancel = new BitmapButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setGeometry(164, 102, 96, 32);
    bnCancel->OnClick = [this](QObject* s) { bnCancelClick(s); };

    tmCheck = new Timer(this, kTimerMs);
    tmCheck->setObjectName(QStringLiteral("tmCheck"));
    tmCheck->OnTimer = [this](QObject* s) { tmCheckTimer(s); };
    tmCmd = new Timer(this, kTimerMs);
    tmCmd->setObjectName(QStringLiteral("tmCmd"));
    tmCmd->OnTimer = [this](QObject* s) { tmCmdTimer(s); };

    SetColor(kDialogColour);
    CenterOnScreen();
}

void TfmLockPassWord::SetResult(uint8_t result)
{
    FResult = result;
}

void TfmLockPassWord::FormShow()
{
    SetCaption(FHost.GetLangText(QStringLiteral("SID_UNLOCK_TITLE")));
    lblLockPassword->SetCaption(FHost.GetLangText(QStringLiteral("SID_UNLOCK_PASSWORD")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
    bnCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
    edName->SetTextSelected(kMaskedText);
}

void TfmLockPassWord::edNameKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        btnOK->Click();
    }
}

void TfmLockPassWord::RzBmpButton1Click(QObject*)
{
    // One password at a time: a second submission before the verdict would
    // be answered by a verdict that nobody asked for.
    if (tmCheck->Enabled() || tmCmd->Enabled())
        return;
    FTicks = 0;
    FResult = kWaiting;
    PasswordEdit::Bytes password = edName->PasswordBytes();
    FHost.SendCommand(CM_QVT_PASS_SUBMIT(static_cast<uint8_t>(FHost.GetDeviceAddress()), kOperationLock,
                                           password.data()),
                        true, true);
    PasswordEdit::Wipe(password);
    tmCheck->SetEnabled(true);
}

void TfmLockPassWord::tmCheckTimer(QObject*)
{
    ++FTicks;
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
        if (FTicks <= kCheckTicks) {
            tmCheck->SetEnabled(true);
        } else {
            Message(QStringLiteral("Check Time Out!"), false);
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
    FHost.SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FHost.GetDeviceAddress()), QVT_PRESET_FLAGS), false, true);
    SetModalResult(mrOk);
}

void TfmLockPassWord::bnCancelClick(QObject*)
{
    FHost.Disconnect();
    SetModalResult(mrCancel);
}

void TfmLockPassWord::reject()
{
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
