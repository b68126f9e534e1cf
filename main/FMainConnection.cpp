// The main window's side of the serial connection: the one send function
// that every command goes through, opening the link on a port, and the
// fixed sequence after a unit's first answer (identity, lock status, preset
// flags, current preset, the 16 preset names and the 9 parameter blocks).
// Each reply handler sends the next request; the dispatcher that calls them
// is in FMainReplies.cpp.

#include "main/FMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <cerrno>

#include "dialogs/FInformation.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "link/CM_QVT.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "link/Replies.h"
#include "resources/OwnTexts.h"
#include "main/ProjectForms.h"
#include "main/WindowControls.h"
#include "platform/DeviceGroup.h"
#include "widgets/Label.h"
#include "widgets/ModalForm.h"
#include "widgets/ProgressBar.h"

namespace {

constexpr int kProbeTimeoutMs = 100;
constexpr int kLinkTimeoutMs = 5000;
constexpr int kResetTimeoutMs = 8000;
constexpr int kPresetNames = 16;
constexpr int kParamBlocks = 9;
constexpr uint8_t kReleaseAddress = 255;

const QString kModelName = QStringLiteral("Sorvanta");
const QString kModelVersion = QStringLiteral("Sorvanta V030");

} // namespace

void TfmMain::SendCommand(const LCmd& cmd, bool append, bool framed)
{
    if (FComm == nullptr)
        return;
    NoteRequest(cmd);
    FComm->Submit(LCmd::BuildFrame(cmd, framed), append);
}

void TfmMain::LinkSetExtraResends(int count)
{
    if (FComm != nullptr)
        FComm->SetExtraResends(count);
}

void TfmMain::SetComPort(const QString& name)
{
    FComPort = name;
}

void TfmMain::OpenLink()
{
    FNoReplyCount = 0;
    FConnected = false;
    CloseLink();

    FComm = new LCommProc(this);
    if (!FComm->Open(FComPort.toStdString(), 9600, 8, SerialPort::NoParity, SerialPort::OneStopBit)) {
        const QString reason = FComPort + QStringLiteral(": ") + PortRefusal(FComm->LastErrorNumber());
        CloseLink();
        // A busy or vanished port must not end the scan: a processor may
        // wait on a later one.
        if (fmNetwork != nullptr)
            fmNetwork->PortUnavailable(reason);
        return;
    }
    FFoundCount = 0;
    FComm->SetTimeout(kProbeTimeoutMs);
    FComm->SetRetryLimit(0);
    FScanning = true;
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_PROBE), true, true);
}

QString TfmMain::PortRefusal(int error) const
{
    // The system's reason in the interface language; a port refused for
    // permission also names the group that may use it, which the user has
    // to join (and be in, after logging in again).
    QString reason = SystemReason(FLanguage, error);
    if (error == EACCES || error == EPERM) {
        const std::string group = DeviceGroup(FComPort.toStdString());
        if (!group.empty())
            reason = OwnText(FLanguage, "port.group").arg(reason, QString::fromStdString(group));
    }
    return reason;
}

void TfmMain::CloseLink()
{
    if (FComm != nullptr) {
        FComm->Close();
        delete FComm;
        FComm = nullptr;
    }
    // Nothing that was asked on this link may be acted on later; what the
    // link was doing ended before (EndSequence).
    FAwaited.fill(kNotAwaited);
    FAnswerWait.stop();
    FOverdue.clear();
}

void TfmMain::EnableLinkControls()
{
    if (auto* link = FindComponent<QWidget>(QStringLiteral("rzbMenuLink")))
        link->setEnabled(true);
    if (auto* item = FindComponent<QAction>(QStringLiteral("Connect")))
        item->setEnabled(true);
}

void TfmMain::SetLinkCaptions(const char* linkKey, const char* connectKey)
{
    if (linkKey != nullptr) {
        if (auto* link = FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink")))
            link->SetCaption(GetLangText(QString::fromLatin1(linkKey)));
    }
    if (connectKey != nullptr) {
        if (auto* item = FindComponent<QAction>(QStringLiteral("Connect")))
            item->setText(GetLangText(QString::fromLatin1(connectKey)));
    }
}

void TfmMain::SetLinkDown(bool down)
{
    if (auto* link = FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink")))
        link->SetDown(down);
}

void TfmMain::tmStartConnectTimer(QObject*)
{
    // The dialogs are created after the main window is first shown; on a
    // slow start the first tick may come before the scan dialog exists.
    if (fmNetwork == nullptr)
        return;
    tmStartConnect->SetEnabled(false);
    if (auto* link = FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink")))
        link->Click();
}

void TfmMain::rzbMenuLinkClick(QObject*)
{
    if (auto* link = FindComponent<QWidget>(QStringLiteral("rzbMenuLink")))
        link->setEnabled(false);
    if (auto* item = FindComponent<QAction>(QStringLiteral("Connect")))
        item->setEnabled(false);
    SetLinkDown(false);

    FUnlockTold = false;
    if (FLinked) {
        SetLinkCaptions(nullptr, "SID_CONNECT");
        FUserEndsLink = true;
        tmDisconnect->SetEnabled(true);
        return;
    }
    FDeviceAddress = 1;
    if (fmNetwork == nullptr) {
        EnableLinkControls();
        return;
    }
    fmNetwork->StartScan();
    SetLinkCaptions(nullptr, "SID_DISCONNECT");
    ShowScanDialog();
}

void TfmMain::ShowScanDialog()
{
    if (fmNetwork == nullptr)
        return;
    if (fmNetwork->isVisible()) {
        fmNetwork->raise();
        fmNetwork->activateWindow();
        return;
    }
    if (fmNetwork->Modal()) {
        // Its last modal run was ended in this same pass of the event loop
        // and has not returned yet; a second one cannot start before it has.
        QTimer::singleShot(1, this, [this] { ShowScanDialog(); });
        return;
    }
    fmNetwork->ShowModal();
    ComeToFront();
}

void TfmMain::tmProcessShowTimer(QObject*)
{
    tmProcessShow->SetEnabled(false);
    // A fast processor may have finished the read already; the window has
    // no button, so showing it then would leave it up for good.
    if (!FParamRead || fmProcess == nullptr || fmProcess->isVisible())
        return;
    if (fmProcess->Modal()) {
        fmProcess->show(); // its earlier modal run is still unwinding
        return;
    }
    fmProcess->ShowModal();
    ComeToFront();
}

void TfmMain::tmLockPromptTimer(QObject*)
{
    tmLockPrompt->SetEnabled(false);
    if (FSeqState != SEQ_LOCKED)
        return;
    if (QWidget* unlock = ProjectWindow(QStringLiteral("fmLockPassWord"))) {
        FUnlockTold = ShowModal(unlock) == ModalForm::mrOk;
        if (FUnlockTold)
            TellOutcome(OwnText(FLanguage, "done.unlocked"));
        ComeToFront();
        return;
    }
    // Without the unlock dialog the locked unit cannot be read: let it go.
    Disconnect();
}

void TfmMain::FactoryReset()
{
    if (FComm == nullptr)
        return;
    FSeqState = SEQ_FACTORY_RESET;
    tmInLevelDet->SetEnabled(false);
    FComm->SetTimeout(kResetTimeoutMs);
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_RESET), true, true);
}

bool TfmMain::OnProbeReply(uint8_t address)
{
    if (FFoundCount != 0) {
        // A further unit on the same link starts from the defaults.
        FUnit = std::make_unique<LUnitControl>(this);
    }
    FComm->SetPollAddress(address);
    FDeviceAddress = address;
    FUnit->SetFoundAddress(FFoundCount, address);
    ++FFoundCount;
    FScanning = false;
    FConnected = true;
    // The link writes the identify request as soon as this handler returns,
    // with the time-out and retries of a unit that answers.
    SendCommand(CM_QVT_CMD(address, QVT_IDENTIFY), true, true);
    FComm->SetPollPaused(false);
    FComm->SetRetryLimit(kLinkRetries);
    FComm->SetTimeout(kLinkTimeoutMs);
    return true;
}

bool TfmMain::OnIdentifyReply(const Identity& identity)
{
    const QString text = QString::fromLatin1(identity.text.data(), static_cast<qsizetype>(identity.text.size()));
    const char* refusal = nullptr;
    if (!text.startsWith(kModelName))
        refusal = "SID_INFO_ERROR_UNIT";
    else if (!text.startsWith(kModelVersion))
        refusal = "SID_INFO_ERROR_VERSION";

    if (refusal != nullptr) {
        SendCommand(CM_QVT_CMD(kReleaseAddress, QVT_RELEASE), true, true);
        FComm->SetPollPaused(true);
        if (fmNetwork != nullptr)
            fmNetwork->hide();
        EndLinkWithMessage(refusal);
        return true;
    }
    SetLinkCaptions("SID_LINK", "SID_DISCONNECT");
    SetLinkDown(true);
    FLinked = true;
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_LOCK_STATUS), true, true);
    return true;
}

bool TfmMain::OnLockStatusReply(const LockStatus& status)
{
    if (status.locked) {
        FSeqState = SEQ_LOCKED;
        tmLockPrompt->SetEnabled(true);
        return true;
    }
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_PRESET_FLAGS), false, true);
    return true;
}

bool TfmMain::OnPresetFlagsReply(const PresetFlags& flags)
{
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_CURRENT_PRESET), true, true);
    FUnit->SetPresetFlags(flags);
    FUnit->ResetPresetNames();
    FParamRead = true;
    if (fmProcess != nullptr) {
        fmProcess->SetStatusText(GetLangText(QStringLiteral("SID_UPLOAD_PARAMETER")));
        fmProcess->ProgressBar->SetPosition(0);
        fmProcess->ProgressBar->SetMax(kParamBlocks);
    }
    tmProcessShow->SetEnabled(true);
    return true;
}

bool TfmMain::OnCurrentPresetReply(const CurrentPreset& current)
{
    // 0 is the factory preset, 1-16 the user presets, 17 the further set;
    // whatever the processor names is taken and shown as it is.
    FCurPreset = current.preset;
    SendCommand(CM_QVT_CMD(static_cast<uint8_t>(FDeviceAddress), QVT_PRESET_NAME, 0), true, true);
    return true;
}

bool TfmMain::OnPresetNameReply(const PresetName& name)
{
    if (!FUnit->ShowPresetName(name))
        return false;
    const int n = name.index;
    if (FCurPreset == n + 1)
        FUnit->SetPresetName(name.name);
    const auto address = static_cast<uint8_t>(FDeviceAddress);
    if (n + 1 < kPresetNames)
        SendCommand(CM_QVT_CMD(address, QVT_PRESET_NAME, static_cast<uint8_t>(n + 1)), true, true);
    else
        SendCommand(CM_QVT_CMD(address, QVT_READ_PARAM_BLOCK, 0), true, true);
    return true;
}

bool TfmMain::OnParamBlockReply(uint8_t address, const ImageBlock& block)
{
    const int n = block.index;
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    FUnit->ReceiveUploadBlock(block);
    if (n < LUnitControl::LastBlock) {
        SendCommand(CM_QVT_CMD(address, QVT_READ_PARAM_BLOCK, static_cast<uint8_t>(n + 1)), true, true);
        if (fmProcess != nullptr)
            fmProcess->ProgressBar->SetPosition(n);
        return true;
    }
    FParamRead = false;
    if (fmProcess != nullptr)
        fmProcess->ProgressBar->SetPosition(kParamBlocks);
    UpdateAll(FUnit.get());
    tmInLevelDet->SetEnabled(true);
    EnableLinkControls();
    SetLinkDown(false);
    SetLinkDown(true);
    // An unlock on the way has said it already, and stays the word heard.
    if (!FUnlockTold)
        TellOutcome(OwnText(FLanguage, "done.linked"));
    FUnlockTold = false;
    if (fmProcess != nullptr)
        fmProcess->Close();
    TellUnshownValues();
    return true;
}
