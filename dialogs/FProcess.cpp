/*
 * The progress window of a multi-step transfer: a progress bar and a status line. It opens
 * non-modal through show, or application-modal through ShowHoldingInput. FHoldsInput records the
 * second case, so hideEvent can set the modality back. Close, reject and closeEvent are set up so
 * that only the code's own Close ends it.
 */
#include "dialogs/FProcess.h"

#include "dialogs/DialogHost.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/ProgressBar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

TfmProcess* fmProcess = nullptr;

TfmProcess::TfmProcess(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("fmProcess"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    SetClientSize(454, 95);

    ProgressBar = new ::ProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(16, 18, 422, 24);
    // The transfer that shows the window sets the maximum.
    ProgressBar->SetMin(0);
    ProgressBar->SetPosition(0);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // At the bottom of the 95-pixel client area: y runs from 71 to 95.
    StatusBar->setGeometry(0, 95 - 24, 454, 24);
    SetStatusText(QStringLiteral("download now"));
}

void TfmProcess::SetStatusText(const QString& text)
{
    // A plain message stays until replaced; showMessage would time out or be
    // cleared by other widgets' status tips.
    StatusBar->showMessage(text);
}

QString TfmProcess::StatusText() const
{
    return StatusBar->currentMessage();
}

void TfmProcess::Close()
{
    // Calling Close on a hidden window does nothing, so it can be called twice safely.
    if (isVisible())
        done(mrOk);
}

void TfmProcess::ShowHoldingInput()
{
    // A second call while the window is up changes nothing.
    if (isVisible())
        return;
    FHoldsInput = true;
    // Modality is set before show, because Qt applies it when the window is shown.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void TfmProcess::hideEvent(QHideEvent* event)
{
    if (FHoldsInput) {
        FHoldsInput = false;
        // Returns the window to non-modal, so a later plain show does not block the other windows.
        setWindowModality(Qt::NonModal);
    }
    ModalForm::hideEvent(event);
}

void TfmProcess::FormShow()
{
    CenterOnScreen();
    SetCaption(FHost.GetLangText(QStringLiteral("SID_PROCESS")));
    // The bar is what a screen reader follows here: it takes the caption.
    SetAccessibleName(ProgressBar, windowTitle());
}

void TfmProcess::closeEvent(QCloseEvent* event)
{
    // Ignored, so only Close ends the window.
    event->ignore();
}
