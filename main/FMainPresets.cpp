// Storing the current parameters as a user preset of the processor and
// recalling a preset, both as short command chains that the acknowledgement
// handler continues (FMainReplies.cpp), and the request of one stored preset
// for a unit upload. The rows of the two preset lists follow the names the
// model reports.

#include "main/FMain.h"

#include <algorithm>
#include <cstring>

#include <QTimer>

#include "dialogs/FProcess.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStorePreset.h"
#include "link/CM_QVT.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"
#include "widgets/Timer.h"

namespace {

constexpr int kTransferTimeoutMs = 5000;
constexpr std::size_t kNameBytes = 7;
constexpr int kStoreSteps = 2;
constexpr int kParamBlocks = 9;
constexpr int kStartPollMs = 1;
constexpr int kLastStoredSlot = LUnitControl::UserPresets + 1;

} // namespace

bool TfmMain::PresetLinkReady() const
{
    if (!FConnected || FComm == nullptr)
        return false;
    // An acknowledgement that another transfer waits for must not be taken
    // as the answer to this one, nor this one's as the other's.
    return FSeqState == SEQ_IDLE && !FParamRead;
}

// The first request goes out once the link has no request of its own in
// flight or queued: the acknowledgement that continues the chain must
// answer this request, not one sent before it (a setter, the working
// status). The progress window runs modally meanwhile; an error reply or a
// lost link closes it with the rest of the sequence (EndSequence), and the
// operation returns.
void TfmMain::RunPresetChain(int state, const std::function<void()>& sendFirst, const char* statusKey, int steps)
{
    if (fmProcess == nullptr) {
        FSeqState = state;
        sendFirst();
        return;
    }
    fmProcess->SetStatusText(GetLangText(QString::fromLatin1(statusKey)));
    fmProcess->ProgressBar->SetPosition(0);
    fmProcess->ProgressBar->SetMax(steps);
    QTimer watch;
    watch.setInterval(kStartPollMs);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (FConnected && FComm != nullptr && !FComm->IsBusy()) {
            FSeqState = state;
            sendFirst();
            watch.stop();
        }
    });
    watch.start();
    fmProcess->ShowModal();
}

bool TfmMain::StorePreset(int slot, const char* name)
{
    if (slot < 0 || slot >= LUnitControl::UserPresets || name == nullptr)
        return false;
    // The name field is 7 bytes; a shorter text is filled with blanks.
    BSTM bytes(kNameBytes, ' ');
    std::copy_n(name, strnlen(name, kNameBytes), bytes.begin());
    // Without a processor nothing is sent and nothing is shown, and the
    // lists take the name. With one, they take it only once the processor
    // has stored it: a refused or lost store keeps the rows as they were.
    if (!FConnected || FComm == nullptr)
        return true;
    if (!PresetLinkReady())
        return false;

    tmInLevelDet->SetEnabled(false);
    FCurPreset = slot + 1;
    FUnit->SetPresetFlag(slot);
    FUnit->SetPresetName(bytes);
    if (auto* label = FindComponent<Label>(QStringLiteral("lbPstNum")))
        label->SetCaption(PresetNumberText(FCurPreset));
    if (auto* label = FindComponent<Label>(QStringLiteral("lbPstName")))
        label->SetCaption(LangTable::AnsiToWide(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));

    FPresetStored = false;
    FComm->SetTimeout(kTransferTimeoutMs);
    RunPresetChain(
        SEQ_STORE_NAME,
        [this] {
            SendCommand(CM_QVT_PRESETNAME(static_cast<uint8_t>(FDeviceAddress), FUnit->GetPresetName()), true, true);
        },
        "SID_STORE_PRESET", kStoreSteps);
    return FPresetStored;
}

QString TfmMain::PresetNumberText(int preset)
{
    return preset >= 1 ? QString::asprintf("U%02d", preset) : QString::asprintf("F%02d", preset + 1);
}

void TfmMain::RecallPreset(int preset)
{
    if (preset < 0 || preset > LUnitControl::UserPresets || !PresetLinkReady())
        return;
    tmInLevelDet->SetEnabled(false);
    FComm->SetTimeout(kTransferTimeoutMs);
    FCurPreset = preset;
    RunPresetChain(
        SEQ_RECALL,
        [this, preset] {
            SendCommand(
                CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_RECALL_PRESET, static_cast<uint8_t>(preset)),
                true, true);
        },
        "SID_LOAD_PRESET", kParamBlocks);
}

void TfmMain::RequestPreset(int slot)
{
    if (slot < 1 || slot > kLastStoredSlot || FComm == nullptr)
        return;
    FSeqState = SEQ_PRESET_READ;
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_READ_PRESET, static_cast<uint8_t>(slot)), true,
                true);
}

void TfmMain::SetRecallPresetName(int row, const std::string& name)
{
    if (fmRecallPreset != nullptr)
        fmRecallPreset->SetPresetName(row, name);
}

void TfmMain::SetStorePresetName(int row, const std::string& name)
{
    if (fmStorePreset != nullptr)
        fmStorePreset->SetPresetName(row, name);
}
