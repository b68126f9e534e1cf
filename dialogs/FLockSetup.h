#pragma once
// The operation-lock setup: sends a new lock password to the processor and
// ends the connection 100 ms later; the user reconnects with the link
// button. Cancel sends nothing.

#include "dialogs/PasswordDialog.h"

class BitmapButton;
class Timer;

class TfmLockSetup : public PasswordDialog {
public:
    explicit TfmLockSetup(DialogHost& host, QWidget* parent = nullptr);

    // The text the field starts with: the setting "LockSetup/DefaultPassword",
    // "0735" when it is not set.
    static QString DefaultLockText();

    void RzBmpButton1Click(QObject* Sender);
    void btnExitClick(QObject* Sender);
    void tmCloseTimer(QObject* Sender);

    BitmapButton* btnExit = nullptr;
    Timer* tmClose = nullptr;

protected:
    void FormShow() override;
    // Escape and the window system's close request mean Cancel; once the
    // password is sent, the dialog ends only with the link.
    void reject() override;
    void hideEvent(QHideEvent* event) override;
};

extern TfmLockSetup* fmLockSetup;
