#pragma once

#include "dialogs/DocViewer.h"

// How to connect the PC to the processor, in English.
class TfmLinkEnglish : public DocViewer {
public:
    explicit TfmLinkEnglish(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmLinkEnglish* fmLinkEnglish;
