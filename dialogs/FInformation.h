#pragma once
// The message box: the caller puts the text of a key into lbMessage and
// shows the window modally. It has no caption buttons; its OK button (or
// Escape, which means the same for a box with one button) closes it.

#include "widgets/ModalForm.h"

class BitmapButton;
class GroupBox;
class Label;

class TfmInformation : public ModalForm {
public:
    explicit TfmInformation(QWidget* parent = nullptr);

    void btnOKClick(QObject* Sender);

    GroupBox* GroupBox1 = nullptr;
    Label* lbMessage = nullptr;
    BitmapButton* btnOK = nullptr;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
};

extern TfmInformation* fmInformation;
