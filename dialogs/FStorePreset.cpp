/*
 * Sets up the store list on PresetList with the sixteen user numbers U01 to U16 and no factory
 * row.
 */
#include "dialogs/FStorePreset.h"

TfmStorePreset* fmStorePreset = nullptr;

namespace {

QStringList UserNumbers()
{
    QStringList numbers;
    for (int n = 1; n <= 16; ++n)
        numbers << QString::asprintf("U%02d", n);
    return numbers;
}

} // namespace

TfmStorePreset::TfmStorePreset(DialogHost& host, PresetChoice& choice, QWidget* parent)
    : PresetList(host, choice, "fmStorePreset", "SID_SAVE_PRESET", 248, 319, UserNumbers(), 69, 86, parent)
{
}

QString TfmStorePreset::PresetTitle(int gridRow) const
{
    // Grid rows count from 1, so row 5 gives "U05 : ".
    return QStringLiteral("U") + QString::asprintf("%02d", gridRow) + QStringLiteral(" : ");
}
