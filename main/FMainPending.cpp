// First versions of the operations that the window's later topics provide
// (connection, pages, presets). Each works in demo mode, with no processor
// attached: no link object exists, so nothing is sent. A topic that builds
// one of them takes it out of this file into its own.

#include <QFile>
#include <QFileDialog>

#include "main/FMain.h"
#include "main/WindowControls.h"

// ---- Services of the connection ----

// Without a link object every command is dropped; the model keeps the value.
void TfmMain::SendCommand(const LCmd&, bool, bool) {}

void TfmMain::LinkSetExtraResends(int) {}

void TfmMain::CloseLink() {}

// ---- Pages ----

void TfmMain::UpdateAll(LUnitControl*) {}

void TfmMain::Effect1Click(QObject*) {}

// ---- Presets and files ----

void TfmMain::SetWorkStatus(int) {}

void TfmMain::OpenPreset() {}

void TfmMain::SavePreset() {}

void TfmMain::UploadUnit() {}

void TfmMain::DownloadUnit() {}

void TfmMain::SetRecallPresetName(int, const std::string&) {}

void TfmMain::SetStorePresetName(int, const std::string&) {}

// File names keep the system's own encoding.
std::optional<std::string> TfmMain::AskUnitFileName()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.unt"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(path).toStdString();
}

// ---- Connection and link supervision ----

void TfmMain::rzbMenuLinkClick(QObject*) {}

void TfmMain::tmStartConnectTimer(QObject*)
{
    tmStartConnect->SetEnabled(false);
}

void TfmMain::tmProcessShowTimer(QObject*)
{
    tmProcessShow->SetEnabled(false);
}

void TfmMain::tmLockPromptTimer(QObject*)
{
    tmLockPrompt->SetEnabled(false);
}

void TfmMain::tmCheckLinkTimer(QObject*) {}

void TfmMain::tmInLevelDetTimer(QObject*) {}

void TfmMain::tmComScanTimer(QObject*)
{
    tmComScan->SetEnabled(false);
}

void TfmMain::tmDisconnectTimer(QObject*)
{
    tmDisconnect->SetEnabled(false);
}

void TfmMain::tmUploadTimer(QObject*)
{
    tmUpload->SetEnabled(false);
}


// ---- Levels, limiters, mutes, polarity and input selection ----

void TfmMain::isGainInAChange(QObject*) {}

void TfmMain::isGainBackupInAChange(QObject*) {}

void TfmMain::isGainBackupOut5Change(QObject*) {}

void TfmMain::rzsLimitAddInAClick(QObject*) {}

void TfmMain::rzsLimitSubInAClick(QObject*) {}

void TfmMain::rzsLimitAddBackupInAClick(QObject*) {}

void TfmMain::rzsLimitSubBackupInAClick(QObject*) {}

void TfmMain::rzsLimitAddInAMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitAddInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitSubInAMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitSubInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitAddBackupInAMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitAddBackupInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitSubBackupInAMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzsLimitSubBackupInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::tmLimitUpTimer(QObject*) {}

void TfmMain::tmLimitDownTimer(QObject*) {}

void TfmMain::tmLimitUpBackupTimer(QObject*) {}

void TfmMain::tmLimitDownBackupTimer(QObject*) {}

void TfmMain::rzbGainMuteOut1Click(QObject*) {}

void TfmMain::rzbGainMuteBackupOut1Click(QObject*) {}

void TfmMain::rzbAllMuteClick(QObject*) {}

void TfmMain::rzbInvInAClick(QObject*) {}

void TfmMain::rzbPhaseOut1Click(QObject*) {}

void TfmMain::rzbFbtLevel0Click(QObject*) {}

void TfmMain::rzbIn0Click(QObject*) {}

void TfmMain::rzbBackupIn0Click(QObject*) {}

void TfmMain::isDvdGainChange(QObject*) {}


// ---- Delays, balance, effect switches, AGC and noise gates ----

void TfmMain::isLDelayOut1Change(QObject*) {}

void TfmMain::isDelayOut2Change(QObject*) {}

void TfmMain::isLDelayOut1KeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isLDelayOut1KeyUp(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isLDelayOut1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isLDelayOut1MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isDelayOut2KeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isDelayOut2KeyUp(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isDelayOut2MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isDelayOut2MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isBalOut1Change(QObject*) {}

void TfmMain::rzbBalEffOut2Click(QObject*) {}

void TfmMain::udOut3AgcChangingEx(QObject*, bool&, int, int) {}

void TfmMain::edOut3AgcExit(QObject*) {}

void TfmMain::edOut3AgcKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::rzbGateInAClick(QObject*) {}


// ---- Effect output page ----

void TfmMain::isEchoGainChange(QObject*) {}

void TfmMain::isEchoDelayChange(QObject*) {}

void TfmMain::isRvbPreDelayChange(QObject*) {}

void TfmMain::isRvbHighCutChange(QObject*) {}

void TfmMain::isRvbPreDelayKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isRvbPreDelayKeyUp(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isRvbPreDelayMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isRvbPreDelayMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isEchoDelayKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isEchoDelayKeyUp(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::isEchoDelayMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::isEchoDelayMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::rzbEchoModeClick(QObject*) {}


// ---- Compressor, BBE and exciter blocks ----

void TfmMain::isCompThresholdOut1Change(QObject*) {}

void TfmMain::rzbCompOut1Click(QObject*) {}

void TfmMain::rzsBBESetupClick(QObject*) {}

void TfmMain::rzsExciterSetupClick(QObject*) {}
