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

void TfmMain::ClearEqSelection() {}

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


// ---- Equalisers of the channel pages ----

void TfmMain::rzbEq1InAClick(QObject*) {}

void TfmMain::peqPeqInAChange(QObject*) {}

void TfmMain::peqPeqInAEditMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::peqPeqInAPeqTypeMouseWheel(QObject*, int, bool& Handled)
{
    Handled = true;
}

void TfmMain::isEqFreqInAChange(QObject*) {}

void TfmMain::isEqBwInAChange(QObject*) {}

void TfmMain::isEqGainInAChange(QObject*) {}

void TfmMain::cvdEqFreqInAKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TfmMain::cvdEqFreqInAExit(QObject*) {}

void TfmMain::vrbEqResetInAClick(QObject*) {}

void TfmMain::vrbEqShowAllInAClick(QObject*) {}


// ---- Cut filters ----

void TfmMain::rzcLowCutSlopInAChange(QObject*) {}

void TfmMain::rzbLowCutBypassInAClick(QObject*) {}

void TfmMain::rzcHighCutSlopOut3Change(QObject*) {}

void TfmMain::isLowCutFreqInAChange(QObject*) {}

void TfmMain::isHighCutFreqOut3Change(QObject*) {}

void TfmMain::rzcLowCutSlopInAMouseWheel(QObject*, int, bool& Handled)
{
    Handled = true;
}

void TfmMain::rzcLowCutSlopInBMouseWheel(QObject*, int, bool& Handled)
{
    Handled = true;
}

void TfmMain::rzcLowCutSlopOut3MouseWheel(QObject*, int, bool& Handled)
{
    Handled = true;
}

void TfmMain::rzcHighCutSlopOut3MouseWheel(QObject*, int, bool& Handled)
{
    Handled = true;
}


// ---- Curve interaction ----

void TfmMain::fftDrawInAMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::fftDrawInAMouseMove(QObject*, Qt::KeyboardModifiers, int, int) {}

void TfmMain::fftDrawInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TfmMain::tmEqCurveTimer(QObject*)
{
    tmEqCurve->SetEnabled(false);
}

void TfmMain::tmHpLpCurveTimer(QObject*)
{
    tmHpLpCurve->SetEnabled(false);
}

void TfmMain::tmMouseEqCurveTimer(QObject*)
{
    tmMouseEqCurve->SetEnabled(false);
}
