#pragma once

#include "dialogs/DocViewer.h"

// What the three working-status choices mean, in English.
class TfmWorkingStatusEnglish : public DocViewer {
public:
    static constexpr int TextWidth = 600;

    explicit TfmWorkingStatusEnglish(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmWorkingStatusEnglish* fmWorkingStatusEnglish;
