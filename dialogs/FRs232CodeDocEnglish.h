#pragma once

#include "dialogs/DocViewer.h"

// The processor's serial command codes, in English.
class TfmRs232CodeEnglish : public DocViewer {
public:
    explicit TfmRs232CodeEnglish(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmRs232CodeEnglish* fmRs232CodeEnglish;
