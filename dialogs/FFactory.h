#pragma once
// The confirmation of the processor's factory reset. OK starts the reset,
// which reads the whole unit again once the processor acknowledges it;
// Cancel sends nothing.

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class GroupBox;
class Label;

class TfmFactory : public ModalForm {
public:
    explicit TfmFactory(DialogHost& host, QWidget* parent = nullptr);

    void btnOKClick(QObject* Sender);
    void bnCancelClick(QObject* Sender);

    GroupBox* GroupBox1 = nullptr;
    Label* lbMessage = nullptr;
    BitmapButton* btnOK = nullptr;
    BitmapButton* bnCancel = nullptr;

protected:
    void FormShow() override;

private:
    DialogHost& FHost;
};

extern TfmFactory* fmFactory;
