// The processor's working status: what it keeps over a power cycle (the
// current settings, nothing, or preset U01). Chosen from the menu and loaded
// by the whole-window refresh.

#include "main/FMain.h"

#include "link/CM_QVT.h"
#include "link/LUnitControl.h"
#include "main/WindowControls.h"

namespace {

constexpr uint8_t kWorkStatusCommand = 106;

} // namespace

// "Working status : " and the status's name; an unknown status has none.
QString TfmMain::WorkStatusText(int mode) const
{
    static const char* const kStatusKeys[] = {"SID_MEMORIZE", "SID_FORGET", "SID_U01"};
    QString text = GetLangText(QStringLiteral("SID_WORK_STATUS")) + QStringLiteral(" : ");
    if (mode >= 0 && mode < 3) {
        text += GetLangText(QString::fromLatin1(kStatusKeys[mode]));
    }
    return text;
}

// Shows the status, stores it and tells the processor. The command goes
// straight to the send function whatever the suppress-send flag says, so a
// refresh passes the model's status on to a connected processor; without a
// link object the send function drops it.
void TfmMain::SetWorkStatus(int mode)
{
    if (auto* label = FindComponent(QStringLiteral("lbWorkingStatus"))) {
        SetCaption(label, WorkStatusText(mode));
    }
    const auto m = static_cast<uint8_t>(mode);
    if (FUnit) {
        FUnit->SetWorkStatus(m);
    }
    SendCommand(CM_QVT_CMD(GetDeviceAddress(), kWorkStatusCommand, m), true, true);
}
