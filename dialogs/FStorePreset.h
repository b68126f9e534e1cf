#pragma once
// The store list: the user presets U01-U16 with their names (row k holds
// U(k + 1)). Choosing a row opens the name dialog in store mode.

#include "dialogs/PresetList.h"

class TfmStorePreset : public PresetList {
public:
    TfmStorePreset(DialogHost& host, PresetChoice& choice, QWidget* parent = nullptr);

protected:
    QString PresetTitle(int gridRow) const override;
    bool StoresPreset() const override { return true; }
};

extern TfmStorePreset* fmStorePreset;
