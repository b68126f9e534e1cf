#pragma once
// The unlock dialog: shown by the connection sequence when the processor
// reports its operation lock engaged. It submits the password, waits up to
// about 3 seconds for the processor's verdict, and on acceptance lets the
// parameter read go on; Cancel or no verdict ends the link.

#include "dialogs/PasswordDialog.h"

#include <cstdint>

class BitmapButton;
class Timer;

class TfmLockPassWord : public PasswordDialog {
public:
    // FResult while the verdict is awaited.
    static constexpr uint8_t kWaiting = 255;
    // Check ticks (100 ms each) before the wait gives up.
    static constexpr int kCheckTicks = 30;

    explicit TfmLockPassWord(DialogHost& host, QWidget* parent = nullptr);

    // The processor's verdict on the last password: 0 wrong, 1 accepted.
    void SetResult(uint8_t result);
    uint8_t Result() const { return FResult; }

    void RzBmpButton1Click(QObject* Sender);
    void bnCancelClick(QObject* Sender);
    void tmCheckTimer(QObject* Sender);
    void tmCmdTimer(QObject* Sender);

    BitmapButton* bnCancel = nullptr;
    Timer* tmCheck = nullptr;
    Timer* tmCmd = nullptr;

protected:
    void FormShow() override;
    // Escape and the window system's close request mean Cancel.
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    // Shows a message over the dialog and waits until it is closed.
    void Message(const QString& text, bool information);

    uint8_t FResult = kWaiting;
    int8_t FTicks = 0;
};

extern TfmLockPassWord* fmLockPassWord;
