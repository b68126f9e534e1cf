#pragma once
// The About box: the product's name and version, the same in every
// language.

#include "widgets/ModalForm.h"

class BitmapButton;
class Label;

class TfmAbout : public ModalForm {
public:
    explicit TfmAbout(QWidget* parent = nullptr);

    void btnOKClick(QObject* Sender);

    Label* ProductName = nullptr;
    Label* Version = nullptr;
    Label* Processor = nullptr;
    BitmapButton* btnOK = nullptr;
};

extern TfmAbout* fmAbout;
