// The preset lists and the name dialog on their own, with a stand-in for
// the main window: what a chosen row hands to the name dialog, what the
// name dialog's OK asks of the lists and of the main window, and the
// program's own way between the three windows.

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "dialogs/PresetChoice.h"
#include "support_DialogHost.h"
#include "support_QtApp.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/ValueBox.h"
#include "widgets/ValueListEditor.h"

namespace {

// Records what the lists and the name dialog ask of each other.
class RecordingChoice : public PresetChoice {
public:
    void Choose(bool store, int slot, const std::string& name, const QString& title) override
    {
        calls.push_back("Choose " + std::to_string(store) + ' ' + std::to_string(slot) + " [" + name + "] "
                        + title.toStdString());
    }
    void HideList(bool store) override { calls.push_back("HideList " + std::to_string(store)); }
    void EndList(bool store) override { calls.push_back("EndList " + std::to_string(store)); }
    void ShowStoredName(int slot, const std::string& name) override
    {
        calls.push_back("ShowStoredName " + std::to_string(slot) + " [" + name + "]");
    }
    std::vector<std::string> calls;
};

class PresetDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    StandInHost host;
    RecordingChoice choice;
};

TEST_F(PresetDialogs, AChosenRowGoesToTheNameDialogWithItsSlotNameAndTitle)
{
    struct Case {
        bool store;
        int gridRow;
        const char* expected;
    };
    const Case cases[] = {
        {true, 3, "Choose 1 2 [USER03 ] U03 : "},
        {false, 1, "Choose 0 0 [KTV1   ] F01 : "},
        {false, 4, "Choose 0 3 [USER03 ] U03 : "},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PresetList> list;
        if (c.store) {
            list = std::make_unique<TfmStorePreset>(host, choice);
        } else {
            list = std::make_unique<TfmRecallPreset>(host, choice);
        }
        list->SetPresetName(c.store ? 2 : 3, "USER03 ");
        choice.calls.clear();
        bool canSelect = false;
        list->vledPresetNameSelectCell(list->vledPresetName, 1, c.gridRow, canSelect);
        EXPECT_TRUE(canSelect);
        ASSERT_EQ(choice.calls.size(), 1u) << c.expected;
        EXPECT_EQ(choice.calls.front(), c.expected);
    }
}

// OK ends the list the choice came from (hidden at once while connected),
// then stores or recalls; a stored name shows in the lists only when the
// main window says it may.
TEST_F(PresetDialogs, OkEndsTheListThenStoresOrRecalls)
{
    struct Case {
        const char* name;
        bool store;
        bool connected;
        bool showsName;
        std::vector<std::string> choiceCalls;
        std::vector<std::string> hostCalls;
    };
    const Case cases[] = {
        {"StoreConnected", true, true, true, {"HideList 1", "EndList 1", "ShowStoredName 4 [Club   ]"},
         {"StorePreset 4 Club   "}},
        {"StoreRefused", true, true, false, {"HideList 1", "EndList 1"}, {"StorePreset 4 Club   "}},
        {"StoreAlone", true, false, true, {"EndList 1", "ShowStoredName 4 [Club   ]"}, {"StorePreset 4 Club   "}},
        {"RecallConnected", false, true, true, {"HideList 0", "EndList 0"}, {"RecallPreset 4"}},
        {"RecallAlone", false, false, true, {"EndList 0"}, {"RecallPreset 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetConnected(c.connected);
        host.SetStoreShowsName(c.showsName);
        host.ClearCalls();
        choice.calls.clear();
        TfmStoreName dialog(host, choice);
        dialog.SetPresetIndex(4);
        dialog.SetStoreMode(c.store);
        dialog.edName->SetText(QStringLiteral("Club"));
        dialog.btnOKClick(dialog.btnOK);
        EXPECT_EQ(choice.calls, c.choiceCalls);
        EXPECT_EQ(host.Calls(), c.hostCalls);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// The program's way between the windows: a row chosen in the store list
// fills the name dialog, and the stored name shows in both lists, in the
// recall list one row lower, under the factory preset.
TEST_F(PresetDialogs, TheProgramsWayShowsAStoredNameInBothLists)
{
    fmStorePreset = new TfmStorePreset(host, ProjectPresetChoice());
    fmRecallPreset = new TfmRecallPreset(host, ProjectPresetChoice());
    fmStoreName = new TfmStoreName(host, ProjectPresetChoice());
    fmStorePreset->SetPresetName(5, "USER06 ");

    bool canSelect = false;
    fmStorePreset->vledPresetNameSelectCell(fmStorePreset->vledPresetName, 1, 6, canSelect);
    EXPECT_TRUE(fmStoreName->isVisible());
    EXPECT_TRUE(fmStoreName->StoreMode());
    EXPECT_EQ(fmStoreName->PresetIndex(), 5);
    EXPECT_EQ(fmStoreName->edName->Text(), QStringLiteral("USER06"));
    EXPECT_EQ(fmStoreName->lTitle->Caption(), QStringLiteral("U06 : "));

    fmStoreName->edName->SetText(QStringLiteral("Jazz"));
    fmStoreName->btnOKClick(fmStoreName->btnOK);
    EXPECT_EQ(host.Calls(), std::vector<std::string>{"StorePreset 5 Jazz   "});
    EXPECT_EQ(fmStorePreset->PresetName(5), QByteArray("Jazz   "));
    EXPECT_EQ(fmRecallPreset->PresetName(6), QByteArray("Jazz   "));
    EXPECT_FALSE(fmStoreName->isVisible());

    delete fmStoreName;
    fmStoreName = nullptr;
    delete fmRecallPreset;
    fmRecallPreset = nullptr;
    delete fmStorePreset;
    fmStorePreset = nullptr;
}

} // namespace
