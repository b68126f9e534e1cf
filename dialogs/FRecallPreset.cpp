/*
 * Sets up the recall list on PresetList with seventeen numbers, F01 then U01 to U16, and fills row
 * 0's name once from the factory parameter record. PresetTitle turns a grid row back into the same
 * number.
 */
#include "dialogs/FRecallPreset.h"

#include "link/DefaultParams.h"
#include "link/ParamLayout.h"

TfmRecallPreset* fmRecallPreset = nullptr;

namespace {

QStringList AllNumbers()
{
    QStringList numbers{QStringLiteral("F01")};
    for (int n = 1; n <= 16; ++n)
        numbers << QString::asprintf("U%02d", n);
    return numbers;
}

} // namespace

TfmRecallPreset::TfmRecallPreset(DialogHost& host, PresetChoice& choice, QWidget* parent)
    : PresetList(host, choice, "fmRecallPreset", "SID_RECALL_PRESET", 250, 316, AllNumbers(), 75, 80, parent)
{
    // The factory preset keeps the name of the factory record.
    const auto name = DefaultParams.begin() + ParamLayout::PresetName;
    SetPresetName(0, std::string(name, name + ParamLayout::PresetNameSize));
}

QString TfmRecallPreset::PresetTitle(int gridRow) const
{
    // Grid rows count from 1, so row 1 is F01 and row 4 gives U03.
    if (gridRow == 1)
        return QStringLiteral("F") + QString::asprintf("%02d", 1) + QStringLiteral(" : ");
    return QStringLiteral("U") + QString::asprintf("%02d", gridRow - 1) + QStringLiteral(" : ");
}
