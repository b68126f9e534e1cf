// Link supervision: the status polls and their replies, the watchdog, the
// link's events and bad frames, and Disconnect, which closes the link and
// returns the window to its unconnected look.

#include "main/FMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>

#include "dialogs/FComp.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "link/CM_QVT.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/WindowControls.h"
#include "resources/OwnTexts.h"
#include "widgets/Led.h"

namespace {

// Watchdog ticks without a valid reply after which a link counts as lost.
constexpr int kMaxSilentTicks = 5;
constexpr int kOutputCompressors = 4;
constexpr int kMusicInputs = 4;

} // namespace

void TfmMain::tmInLevelDetTimer(QObject*)
{
    const auto address = static_cast<uint8_t>(FDeviceAddress);
    if (FPollToggle) {
        SendCommand(CM_QVT_CMD(address, QVT_INPUT_SIGNAL), false, true);
        FPollToggle = false;
    } else {
        SendCommand(CM_QVT_CMD(address, QVT_COMP_ACTIVITY), false, true);
        FPollToggle = true;
    }
}

void TfmMain::OnCompActivityReply(uint8_t flags)
{
    // The compressor dialog's lamp follows the output it shows, open or not,
    // so that it is right the moment the dialog appears.
    const int shown = fmComp != nullptr ? fmComp->GetChannel() : -1;
    for (int k = 0; k < kOutputCompressors; ++k) {
        const bool lit = (flags & (1u << k)) != 0 && FUnit->GetComp(1, static_cast<unsigned>(k)).ratio != 0;
        if (auto* led = FindComponent<Led>(QStringLiteral("ilrCompLedOut%1").arg(k + 1)))
            led->SetActive(lit);
        if (k == shown)
            fmComp->ilrCompLed->SetActive(lit);
    }
}

void TfmMain::OnInputSignalReply(uint8_t flags)
{
    for (int k = 0; k < kMusicInputs; ++k) {
        const QColor colour = (flags & (1u << k)) != 0 ? QColor(Qt::black) : QColor(Qt::yellow);
        for (const QString& prefix : {QStringLiteral("rzbIn"), QStringLiteral("rzbBackupIn")}) {
            if (auto* button = FindComponent<BitmapButton>(prefix + QString::number(k + 1)))
                button->SetFontColor(colour);
        }
    }
}

void TfmMain::tmCheckLinkTimer(QObject*)
{
    if (FComm == nullptr)
        return;
    ++FNoReplyCount;
    if (FNoReplyCount > kMaxSilentTicks && FConnected)
        ReportLinkLost();
}

void TfmMain::OnCommEvent(LinkEvent event, uint8_t)
{
    switch (event) {
    case LinkEvent::NoAnswer:
    case LinkEvent::PortFailed:
    case LinkEvent::WaitFailed:
        // A probed address that stays silent, or a line that fails or hangs
        // up before it answers: the scan goes on with the next port.
        if (FScanning && FComm != nullptr)
            EndProbe();
        break;
    case LinkEvent::NotStopped:
        break;
    }
    if (FConnected)
        ReportLinkLost();
}

void TfmMain::tmComScanTimer(QObject*)
{
    tmComScan->SetEnabled(false);
    // While connected a bad frame means the link can no longer be trusted:
    // it ends like any other lost link, so the window never shows a link
    // that is gone.
    if (FConnected) {
        ReportLinkLost();
        return;
    }
    if (FScanning) {
        EndProbe();
        return;
    }
    // A unit whose identity was refused: let it go as the refusal would.
    Disconnect();
}

void TfmMain::tmDisconnectTimer(QObject*)
{
    tmDisconnect->SetEnabled(false);
    const bool told = FUserEndsLink;
    FUserEndsLink = false;
    if (FComm == nullptr)
        return;
    Disconnect();
    if (told)
        TellOutcome(OwnText(FLanguage, "done.unlinked"));
}

// No timer of the sequence fires after it, no window of it stays up over
// the message or comes up after it, and nothing that arrives afterwards,
// on this link or the next, continues it: the transfer state and counters
// are back at rest, the progress window closes (here alone, for every
// sequence that ends early), a scan that waits for this port's outcome
// shows its end (the link-broken text and its buttons), and the unlock
// dialog closes, for a link that is gone or about to go. The message, shown
// next, is then the one window in front.
void TfmMain::EndSequence()
{
    FSeqState = SEQ_IDLE;
    FScanning = false;
    FParamRead = false;
    // A transfer cut off is over: a counter left standing would make a
    // later upload believe a download still runs and never restart the
    // status poll.
    FUploadSlot = 0;
    FDownloadSlot = 0;
    tmProcessShow->SetEnabled(false);
    tmLockPrompt->SetEnabled(false);
    if (fmProcess != nullptr)
        fmProcess->Close();
    if (fmNetwork != nullptr && fmNetwork->AwaitsPort())
        fmNetwork->LinkBroken();
    if (fmLockPassWord != nullptr && fmLockPassWord->isVisible())
        fmLockPassWord->SetModalResult(ModalForm::mrCancel);
}

// The one path of a fault that the user is told of before the link goes:
// the sequence ends, the message box says why (the link's worker waits
// while it is up), and the link closes 300 ms after the box is closed. No
// status poll queues up behind the message, and a close that an earlier
// fault started waits for this message too: the link goes only after the
// user has closed every box.
void TfmMain::EndLinkWithMessage(const char* key)
{
    EndSequence();
    FConnected = false;
    tmInLevelDet->SetEnabled(false);
    tmDisconnect->SetEnabled(false);
    ShowMessage(QString::fromLatin1(key));
    tmDisconnect->SetEnabled(true);
}

// The port being probed gave no unit: its link goes, and the scan goes on
// with the next port.
void TfmMain::EndProbe()
{
    FScanning = false;
    CloseLink();
    if (fmNetwork != nullptr)
        fmNetwork->ConnectResult(0);
}

void TfmMain::ReportLinkLost()
{
    Disconnect();
    if (fmNetwork == nullptr)
        return;
    fmNetwork->pbScan->setValue(0);
    fmNetwork->LinkBroken();
    ShowScanDialog();
}

void TfmMain::Disconnect()
{
    if (FComm == nullptr)
        return;
    EndSequence();
    // The release goes out even while a request waits for its answer: no
    // answer is read on this link any more, and the unit must be let go.
    FComm->SendLast(LCmd::BuildFrame(CM_QVT_CMD(255, QVT_RELEASE), true));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    FConnected = false;
    CloseLink();

    SetLinkCaptions("SID_UNLINK", "SID_CONNECT");
    EnableLinkControls();
    SetLinkDown(false);
    FLinked = false;
    setEnabled(true);

    tmInLevelDet->SetEnabled(false);
    for (int k = 1; k <= kOutputCompressors; ++k) {
        if (auto* led = FindComponent<Led>(QStringLiteral("ilrCompLedOut%1").arg(k)))
            led->SetActive(false);
    }
    for (int k = 1; k <= kMusicInputs; ++k) {
        for (const QString& prefix : {QStringLiteral("rzbIn"), QStringLiteral("rzbBackupIn")}) {
            if (auto* button = FindComponent<BitmapButton>(prefix + QString::number(k)))
                button->SetFontColor(Qt::black);
        }
    }
}
