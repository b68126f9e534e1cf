#pragma once
// The recall list: the factory preset F01 (row 0, always "KTV1") and the
// user presets U01-U16 (row k holds Uk). Choosing a row opens the name
// dialog in recall mode.

#include "dialogs/PresetList.h"

class TfmRecallPreset : public PresetList {
public:
    TfmRecallPreset(DialogHost& host, PresetChoice& choice, QWidget* parent = nullptr);

protected:
    QString PresetTitle(int gridRow) const override;
    bool StoresPreset() const override { return false; }
};

extern TfmRecallPreset* fmRecallPreset;
