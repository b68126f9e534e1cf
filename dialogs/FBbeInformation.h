#pragma once
// The small message box that explains the BBE auto mode.

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class GroupBox;
class Label;

class TfmBbeInformation : public ModalForm {
public:
    explicit TfmBbeInformation(DialogHost& host, QWidget* parent = nullptr);

    void btnOKClick(QObject* Sender);

    GroupBox* GroupBox1;
    Label* lbMessage;
    BitmapButton* btnOK;

protected:
    void FormShow() override;

private:
    DialogHost& FHost;
};

extern TfmBbeInformation* fmBbeInformation;
