#pragma once

#include "dialogs/DocViewer.h"

// The processor's serial command codes, in Chinese.
class TfmRs232Code : public DocViewer {
public:
    explicit TfmRs232Code(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmRs232Code* fmRs232Code;
