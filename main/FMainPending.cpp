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

// ---- Presets and files ----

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


// ---- Equalisers of the channel pages ----


// ---- Cut filters ----


// ---- Curve interaction ----

// ---- Levels, limiters, mutes, polarity and input selection ----


// ---- Delays, balance, effect switches, AGC and noise gates ----


// ---- Effect output page ----


// ---- Compressor, BBE and exciter blocks ----
