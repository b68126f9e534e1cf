// Reply dispatch: every reply frame that the link delivers is parsed here
// and handed to the handler of its code. A reply is acted on only when a
// request of the program asked for it (with the index that was asked);
// one that nothing asked for is passed over, a sign of life and nothing
// more, unless the answer that was awaited then never comes. An asked reply
// that lacks the bytes its handler reads, or that its handler refuses, is a
// bad frame. The acknowledgement's meaning comes from the transfer sequence
// state.

#include "main/FMain.h"

#include "dialogs/FLockPassWord.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "link/CM_QVT.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "link/Replies.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"
#include "widgets/Timer.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

constexpr int kTransferTimeoutMs = 5000;
constexpr int16_t kAnyIndex = -1;

// The requests whose answers the dispatcher checks against what was asked.
constexpr uint8_t kAnsweredRequests[] = {QVT_PROBE, QVT_IDENTIFY, QVT_CURRENT_PRESET, QVT_PRESET_FLAGS,
                                         QVT_READ_PARAM_BLOCK, QVT_PRESET_NAME, QVT_LOCK_STATUS,
                                         QVT_PASS_SUBMIT, QVT_READ_EEPROM, QVT_READ_PRESET_BLOCK, QVT_DOWNLOAD,
                                         QVT_COMP_ACTIVITY, QVT_INPUT_SIGNAL};

// A row's one typed step: the payload read into its reply's type by
// `Parse`, then the handler `On` given that value (and the reply's address
// when it takes one). A payload that does not read as its type is a bad
// frame, as is a reply that its handler refuses: the step returns false.
template <auto Parse, auto On>
bool Step(TfmMain& w, uint8_t address, const BSTM& payload)
{
    const auto reply = Parse(payload);
    if (!reply)
        return false;
    if constexpr (std::is_invocable_v<decltype(On), TfmMain&, uint8_t, decltype(*reply)>)
        return std::invoke(On, w, address, *reply);
    else
        return std::invoke(On, w, *reply);
}

} // namespace

void TfmMain::NoteRequest(const LCmd& cmd)
{
    const uint8_t code = cmd.GetCode();
    if (std::find(std::begin(kAnsweredRequests), std::end(kAnsweredRequests), code) == std::end(kAnsweredRequests))
        return;
    const std::optional<ReplyIndex> asked = ParseReplyIndex(cmd.GetPayload());
    FAwaited[code] = asked ? asked->index : kAnyIndex;
}

void TfmMain::OnReply(const BSTM& frame, uint32_t)
{
    // One row per reply code with a handler: the request it answers,
    // whether byte 0 must repeat the request's index, and the step that
    // reads the payload and hands it to the handler.
    struct ReplyRow {
        uint8_t reply;
        uint8_t request;
        bool indexed;
        bool (*step)(TfmMain& w, uint8_t address, const BSTM& payload);
    };
    static const ReplyRow kRows[] = {
        // The probe's answer says only that a unit at that address is there.
        {QVT_REPLY_PROBE, QVT_PROBE, false, [](TfmMain& w, uint8_t a, const BSTM&) { return w.OnProbeReply(a); }},
        {QVT_REPLY_IDENTIFY, QVT_IDENTIFY, false,
         Step<ParseIdentity, [](TfmMain& w, const Identity& identity) {
             // The scan dialog learns that a unit answered before its
             // identity is compared; a refused identity then hides it.
             if (fmNetwork != nullptr)
                 fmNetwork->ConnectResult(1);
             return w.OnIdentifyReply(identity);
         }>},
        {QVT_REPLY_CURRENT_PRESET, QVT_CURRENT_PRESET, false, Step<ParseCurrentPreset, &TfmMain::OnCurrentPresetReply>},
        {QVT_REPLY_PRESET_FLAGS, QVT_PRESET_FLAGS, false, Step<ParsePresetFlags, &TfmMain::OnPresetFlagsReply>},
        {QVT_REPLY_PARAM_BLOCK, QVT_READ_PARAM_BLOCK, true, Step<ParseImageBlock, &TfmMain::OnParamBlockReply>},
        {QVT_REPLY_PRESET_NAME, QVT_PRESET_NAME, true, Step<ParsePresetName, &TfmMain::OnPresetNameReply>},
        {QVT_REPLY_LOCK_STATUS, QVT_LOCK_STATUS, false, Step<ParseLockStatus, &TfmMain::OnLockStatusReply>},
        {QVT_REPLY_PASSWORD, QVT_PASS_SUBMIT, true,
         Step<ParsePasswordResult, [](TfmMain&, const PasswordResult& answer) {
             // Selector 0 is the operation lock.
             if (answer.selector == 0 && fmLockPassWord != nullptr)
                 fmLockPassWord->SetResult(answer.result);
             return true;
         }>},
        // The transfers' replies: one that was asked for but comes while its
        // upload or download does not wait for it, or too short, is a bad
        // frame.
        {QVT_REPLY_DEVICE_INFO, QVT_READ_EEPROM, false, Step<ParseDeviceInfo, &TfmMain::OnDeviceInfoReply>},
        {QVT_REPLY_PRESET_BLOCK, QVT_READ_PRESET_BLOCK, true, Step<ParseImageBlock, &TfmMain::OnPresetBlockReply>},
        {QVT_REPLY_DOWNLOAD_BLOCK, QVT_DOWNLOAD, true, Step<ParseReplyIndex, &TfmMain::OnDownloadBlockReply>},
        {QVT_REPLY_COMP_ACTIVITY, QVT_COMP_ACTIVITY, false,
         Step<ParseStatusFlags, [](TfmMain& w, const StatusFlags& status) {
             w.OnCompActivityReply(status.flags);
             return true;
         }>},
        {QVT_REPLY_INPUT_SIGNAL, QVT_INPUT_SIGNAL, false,
         Step<ParseStatusFlags, [](TfmMain& w, const StatusFlags& status) {
             w.OnInputSignalReply(status.flags);
             return true;
         }>},
    };

    const LCmd reply(frame, true);
    const uint8_t address = reply.GetAddress();
    if (address == 0) {
        tmComScan->SetEnabled(true);
        return;
    }
    const uint8_t code = reply.GetCode();
    const BSTM payload = reply.GetPayload();

    // Every well-formed reply is a sign of life, asked for or not.
    FNoReplyCount = 0;
    const auto row = std::find_if(std::begin(kRows), std::end(kRows), [code](const ReplyRow& r) { return r.reply == code; });
    if (row != std::end(kRows)) {
        const int16_t awaited = FAwaited[row->request];
        const std::optional<ReplyIndex> index = ParseReplyIndex(payload);
        const bool asked = awaited != kNotAwaited
            && (!row->indexed || awaited == kAnyIndex || (index && index->index == awaited));
        // A reply that nothing waits for (a request that the link wrote
        // again is answered twice, a processor may answer out of turn)
        // changes nothing: the model, the window and the link stay as they
        // are, and the reply that is awaited is still taken when it comes.
        if (!asked) {
            WaitForAwaitedAnswers();
            return;
        }
        FAwaited[row->request] = kNotAwaited;
        ++FAnswersTaken[row->request];
        if (!row->step(*this, address, payload))
            tmComScan->SetEnabled(true);
        return;
    }

    switch (code) {
    case QVT_REPLY_ACK:
        OnAcknowledge();
        break;
    case QVT_REPLY_ERROR:
        OnErrorReply();
        break;
    default:
        break; // the idle poll's answer and codes the program does not use
    }
}

void TfmMain::WaitForAwaitedAnswers()
{
    if (FAnswerWait.isActive() || FComm == nullptr)
        return;
    FOverdue.clear();
    for (size_t code = 0; code < FAwaited.size(); ++code) {
        if (FAwaited[code] != kNotAwaited)
            FOverdue.emplace_back(static_cast<uint8_t>(code), FAnswersTaken[code]);
    }
    if (FOverdue.empty())
        return;
    // As long as the link waits for an answer before it gives a request
    // up: its wait time-out, then as often again for each of its retries.
    FAnswerWait.start(FComm->GetTimeout() * (kLinkRetries + 1));
}

void TfmMain::CheckOverdueAnswers()
{
    const bool overdue = std::any_of(FOverdue.begin(), FOverdue.end(), [this](const auto& awaited) {
        return FAnswersTaken[awaited.first] == awaited.second;
    });
    FOverdue.clear();
    // A processor that answered a request with another reply: the link can
    // no longer be trusted, as after a bad frame.
    if (overdue && FComm != nullptr)
        tmComScan->SetEnabled(true);
}

void TfmMain::OnErrorReply()
{
    // The link's worker waits until the box is closed.
    EndLinkWithMessage("SID_INFO_ERROR_CMD");
}

void TfmMain::OnAcknowledge()
{
    const auto address = static_cast<uint8_t>(FDeviceAddress);
    const int state = FSeqState;
    FSeqState = SEQ_IDLE;
    switch (state) {
    case SEQ_RECALL:
        FComm->SetTimeout(kTransferTimeoutMs);
        SendCommand(CM_QVT_CMD(address, QVT_READ_PARAM_BLOCK, 0), true, true);
        break;
    case SEQ_STORE_NAME:
        FComm->SetTimeout(kTransferTimeoutMs);
        SendCommand(CM_QVT_CMD(address, QVT_STORE_PRESET, static_cast<uint8_t>(FCurPreset)), true, true);
        if (fmProcess != nullptr)
            fmProcess->ProgressBar->SetPosition(1);
        FSeqState = SEQ_STORE_DONE;
        break;
    case SEQ_STORE_DONE:
        FPresetStored = true;
        if (fmProcess != nullptr) {
            fmProcess->ProgressBar->SetPosition(fmProcess->ProgressBar->Max());
            fmProcess->Close();
        }
        tmInLevelDet->SetEnabled(true);
        break;
    case SEQ_FACTORY_RESET:
        FComm->SetTimeout(kTransferTimeoutMs);
        SendCommand(CM_QVT_CMD(address, QVT_PRESET_FLAGS), true, true);
        break;
    case SEQ_PRESET_READ:
        FComm->SetTimeout(kTransferTimeoutMs);
        SendCommand(CM_QVT_CMD(address, QVT_READ_PRESET_BLOCK, 0), true, true);
        break;
    case SEQ_DOWNLOAD_HEADER:
        SendCommand(CM_QVT_WRITE_EEPROM(address, 0, static_cast<uint8_t>(FUnitHeader.size()), FUnitHeader.data()),
                    true, true);
        FSeqState = SEQ_DOWNLOAD_RECORDS;
        break;
    case SEQ_DOWNLOAD_RECORDS:
        SendNextUnitRecord();
        break;
    default:
        break; // no transfer waits for an acknowledgement
    }
}
