#pragma once

#include "dialogs/DocViewer.h"

// How to connect the PC to the processor, in Chinese.
class TfmLink : public DocViewer {
public:
    explicit TfmLink(LangTextFunction langText, QWidget* parent = nullptr);
};

extern TfmLink* fmLink;
