// First versions of the operations that the window's later topics provide
// (connection, pages, presets). Each works in demo mode, with no processor
// attached: no link object exists, so nothing is sent. A topic that builds
// one of them takes it out of this file into its own.

#include <QFile>
#include <QFileDialog>

#include "main/FMain.h"
#include "main/WindowControls.h"

// ---- Connection ----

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
