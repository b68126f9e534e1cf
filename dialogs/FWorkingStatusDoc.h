#pragma once

#include "dialogs/DocViewer.h"

// What the three working-status choices mean, in Chinese.
class TfmWorkingStatus : public DocViewer {
public:
    static constexpr int TextWidth = 600;

    explicit TfmWorkingStatus(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmWorkingStatus* fmWorkingStatus;
