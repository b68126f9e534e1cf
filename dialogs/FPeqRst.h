#pragma once
// The confirmation of an equaliser reset of one channel. OK resets every
// band of the channel to its default and sends them; Cancel closes.

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class GroupBox;
class Label;

class TfmPeqRst : public ModalForm {
public:
    explicit TfmPeqRst(DialogHost& host, QWidget* parent = nullptr);

    // The channel (0 InA, 1 InB, 2-6 Out1-Out5) whose equaliser OK resets.
    void SetChannel(int channel) { FChannel = channel; }
    int Channel() const { return FChannel; }

    void btnOKClick(QObject* Sender);
    void btnExitClick(QObject* Sender);

protected:
    void FormShow() override;

private:
    int FChannel = 0;
    GroupBox* GroupBox1;
    Label* lbReset;
    BitmapButton* btnOK;
    BitmapButton* btnCancel;
    DialogHost& FHost;
};

extern TfmPeqRst* fmPeqRst;
