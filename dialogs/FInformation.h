#pragma once
// The message box: the caller puts the text of a key into lbMessage and
// shows the window modally. It carries every error the program reports, so
// it reads as the other small windows do, light text on the dark dialog
// colour. It has no caption buttons and only its OK button closes it.

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class GroupBox;
class Label;

class TfmInformation : public ModalForm {
public:
    explicit TfmInformation(DialogHost& host, QWidget* parent = nullptr);

    void btnOKClick(QObject* Sender);

    GroupBox* GroupBox1 = nullptr;
    Label* lbMessage = nullptr;
    BitmapButton* btnOK = nullptr;

protected:
    void FormShow() override;

private:
    void FitMessage();
    DialogHost& FHost;
};

extern TfmInformation* fmInformation;
