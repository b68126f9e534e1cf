#pragma once
// How the preset lists and the name dialog reach each other: a list hands
// the chosen row to the name dialog, and the name dialog's OK ends the list
// it came from and shows a stored name in both lists. Each of them knows
// only this interface, so none of the three includes another's class; the
// program's own implementation works on their global instances.

#include <string>

class QString;

class PresetChoice {
public:
    virtual ~PresetChoice() = default;

    // A row chosen in the store list (`store`) or the recall list: the name
    // dialog shows user preset `slot` (0-15; in the recall list 0 is F01)
    // with its 7-byte name under `title`, in store or recall mode, modeless
    // above the list.
    virtual void Choose(bool store, int slot, const std::string& name, const QString& title) = 0;
    // The name dialog's OK: the list that the choice came from is hidden at
    // once, or ends its modal showing with OK.
    virtual void HideList(bool store) = 0;
    virtual void EndList(bool store) = 0;
    // The name that user preset `slot` (0-15) now holds, in both lists.
    virtual void ShowStoredName(int slot, const std::string& name) = 0;
};

// The program's: the lists fmStorePreset and fmRecallPreset and the name
// dialog fmStoreName, each skipped while it does not exist.
PresetChoice& ProjectPresetChoice();
