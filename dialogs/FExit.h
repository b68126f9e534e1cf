#pragma once
// The quit confirmation. The main window refuses to close until the user
// confirms here; OK lets it close, which ends the program.

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class GroupBox;
class Label;

class TfmExit : public ModalForm {
public:
    explicit TfmExit(DialogHost& host, QWidget* parent = nullptr);

    void btnOKClick(QObject* Sender);
    void btnExitClick(QObject* Sender);

protected:
    void FormShow() override;

private:
    GroupBox* GroupBox1;
    Label* lbExit;
    BitmapButton* btnOK;
    BitmapButton* btnCancel;
    DialogHost& FHost;
};

extern TfmExit* fmExit;
