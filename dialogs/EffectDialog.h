#pragma once
// What the compressor, BBE and exciter dialogs share: the main window that
// they store and send their values through, and the loading flag. The
// main window sets the flag while it writes the model's values into a
// dialog's sliders, and the BBE and exciter dialogs set it while their
// reference buttons move the sliders: the slider handlers then only
// rewrite their value boxes.

#include <cstdint>

#include "widgets/ModalForm.h"

class DialogHost;

class EffectDialog : public ModalForm {
public:
    void SetLoading(uint8_t flag) { FLoading = flag; }
    bool Loading() const { return FLoading != 0; }

protected:
    EffectDialog(DialogHost& host, QWidget* parent);

    DialogHost& FHost;

private:
    uint8_t FLoading = 0;
};
