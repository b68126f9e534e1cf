// First versions of the operations that the window's later topics provide
// (connection, pages, presets). Each works in demo mode, with no processor
// attached: no link object exists, so nothing is sent. A topic that builds
// one of them takes it out of this file into its own.

#include <QFile>
#include <QFileDialog>

#include "main/FMain.h"
#include "main/WindowControls.h"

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

// ---- Unit upload ----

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
