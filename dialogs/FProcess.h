#pragma once
// The progress window of a multi-step transfer. It has no button and
// cannot be closed by the user: the transfer that shows it sets its status
// text, maximum and position, and closes it when done.

#include "widgets/ModalForm.h"

class DialogHost;
class ProgressBar;
class QStatusBar;

class TfmProcess : public ModalForm {
public:
    explicit TfmProcess(DialogHost& host, QWidget* parent = nullptr);

    // The status bar's one simple panel.
    void SetStatusText(const QString& text);
    QString StatusText() const;
    // Closes the window, modal or not; nothing when it is not up.
    void Close();
    // Shows the window and returns at once; while it is up, the keys and
    // the mouse of the program's other windows go nowhere, as under a modal
    // window, and their controls keep their state.
    void ShowHoldingInput();

    ::ProgressBar* ProgressBar = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    void FormShow() override;
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    DialogHost& FHost;
    bool FHoldsInput = false;
};

extern TfmProcess* fmProcess;
