#pragma once

#include "dialogs/DocViewer.h"

// The infrared code table of the remote control: one picture for every
// language; only the caption follows the language.
class TfmIrCode : public DocViewer {
public:
    explicit TfmIrCode(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmIrCode* fmIrCode;
