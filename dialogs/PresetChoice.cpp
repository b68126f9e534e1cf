#include "dialogs/PresetChoice.h"

#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "widgets/Label.h"

namespace {

class ProjectPresets final : public PresetChoice {
public:
    void Choose(bool store, int slot, const std::string& name, const QString& title) override
    {
        if (fmStoreName == nullptr)
            return;
        fmStoreName->SetName(name);
        fmStoreName->SetPresetIndex(slot);
        fmStoreName->lTitle->SetCaption(title);
        fmStoreName->SetStoreMode(store);
        fmStoreName->DescribeChoice();
        // Shown while the list is the modal window, the name dialog belongs
        // to it: it stays usable above the list, and the list beneath it.
        fmStoreName->show();
        fmStoreName->raise();
        fmStoreName->activateWindow();
    }

    void HideList(bool store) override
    {
        if (PresetList* list = List(store))
            list->hide();
    }

    void EndList(bool store) override
    {
        if (PresetList* list = List(store))
            list->SetModalResult(ModalForm::mrOk);
    }

    void ShowStoredName(int slot, const std::string& name) override
    {
        // The recall list's first row is the factory preset.
        if (fmRecallPreset != nullptr)
            fmRecallPreset->SetPresetName(slot + 1, name);
        if (fmStorePreset != nullptr)
            fmStorePreset->SetPresetName(slot, name);
    }

private:
    static PresetList* List(bool store)
    {
        return store ? static_cast<PresetList*>(fmStorePreset) : static_cast<PresetList*>(fmRecallPreset);
    }
};

} // namespace

PresetChoice& ProjectPresetChoice()
{
    static ProjectPresets presets;
    return presets;
}
