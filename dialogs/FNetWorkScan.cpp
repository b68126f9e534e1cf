#include "dialogs/FNetWorkScan.h"

#include "dialogs/DialogHost.h"
#include "platform/PortList.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/PaintBox.h"
#include "widgets/Timer.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

#include <iostream>

TfmNetwork* fmNetwork = nullptr;

namespace {

// Between the link-broken text and the port with the system's reason.
const QString kReasonSeparator = QStringLiteral(" \u2014 ");

// The status line: two lines' room, centred on the line it had. A scan that
// ended on ports it could not open names them and why, with what to do;
// that text also takes the progress bar's room, which the ended scan does
// not need.
const QRect kScanLine(18, 11, 324, 36);
const QRect kReasonLines(18, 11, 324, 70);

} // namespace

TfmNetwork::TfmNetwork(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("fmNetwork"));
    // A dialog with no caption buttons that stays above the main window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    SetClientSize(359, 150);

    imBase = new PaintBox(this);
    imBase->setObjectName(QStringLiteral("imBase"));
    imBase->setGeometry(0, 0, 359, 150);
    imBase->OnPaint = [](QObject*, QPainter& canvas) {
        QLinearGradient shade(0, 0, 0, 150);
        shade.setColorAt(0, QColor(0x2C, 0x34, 0x42));
        shade.setColorAt(1, QColor(0x12, 0x16, 0x1E));
        canvas.fillRect(QRect(0, 0, 359, 150), shade);
        canvas.setPen(QColor(0x4A, 0x58, 0x6E));
        canvas.drawRect(QRect(8, 8, 342, 76));
    };

    lblScan = new Label(this);
    lblScan->setObjectName(QStringLiteral("lblScan"));
    lblScan->setGeometry(kScanLine);
    lblScan->setWordWrap(true);
    lblScan->SetFontColor(Qt::white);
    // The line says what the scan is doing and what it found: a screen
    // reader speaks it when the dialog opens and at every change.
    lblScan->SetLiveStatus(true);

    pbScan = new QProgressBar(this);
    pbScan->setObjectName(QStringLiteral("pbScan"));
    pbScan->setGeometry(18, 50, 260, 18);
    pbScan->setTextVisible(false);
    pbScan->setRange(0, 1);
    pbScan->setValue(0);

    lblDeviceID = new Label(this);
    lblDeviceID->setObjectName(QStringLiteral("lblDeviceID"));
    lblDeviceID->setGeometry(286, 50, 56, 18);
    lblDeviceID->SetFontColor(Qt::white);
    lblDeviceID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cbCOM = new ComboBox(this);
    cbCOM->setObjectName(QStringLiteral("cbCOM"));
    cbCOM->setGeometry(18, 96, 120, 22);
    cbCOM->setVisible(false);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(64, 100, 106, 32);
    btnOK->OnClick = [this](QObject* sender) { RzBmpButton1Click(sender); };

    btnExit = new BitmapButton(this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setGeometry(190, 100, 106, 32);
    btnExit->OnClick = [this](QObject* sender) { btnExitClick(sender); };

    tmConnect = new Timer(this, 100);
    tmConnect->setObjectName(QStringLiteral("tmConnect"));
    tmConnect->OnTimer = [this](QObject* sender) { tmConnectTimer(sender); };

    tmLinkBroken = new Timer(this, 100);
    tmLinkBroken->setObjectName(QStringLiteral("tmLinkBroken"));
    tmLinkBroken->OnTimer = [this](QObject* sender) { tmLinkBrokenTimer(sender); };
}

void TfmNetwork::SetPortFolders(const QString& deviceFolder, const QString& sysTtyFolder)
{
    FDeviceFolder = deviceFolder;
    FSysTtyFolder = sysTtyFolder;
}

QStringList TfmNetwork::Ports() const
{
    return cbCOM->Items();
}

QString TfmNetwork::ScanLine(const QString& port) const
{
    return FHost.GetLangText(QStringLiteral("SID_SCAN")) + port + QStringLiteral(" ......");
}

void TfmNetwork::ShowReasonLines(bool reason)
{
    lblScan->setGeometry(reason ? kReasonLines : kScanLine);
    pbScan->setVisible(!reason);
}

void TfmNetwork::SetButtonsEnabled(bool enabled)
{
    // While the scan runs nothing can be done: the focus follows the scan's
    // bar rather than stay on a disabled button, and comes back to the
    // button that scans again once the scan has ended.
    if (!enabled && (btnOK->hasFocus() || btnExit->hasFocus())) {
        pbScan->setFocus(Qt::OtherFocusReason);
    }
    btnOK->setEnabled(enabled);
    btnExit->setEnabled(enabled);
    if (enabled && (focusWidget() == nullptr || !focusWidget()->isEnabled() || focusWidget() == pbScan)) {
        btnOK->setFocus(Qt::OtherFocusReason);
    }
}

void TfmNetwork::StartScan()
{
    // A pending link-broken text from an earlier link must not overwrite the
    // new scan's lines.
    tmLinkBroken->SetEnabled(false);
    ShowReasonLines(false);
    SetButtonsEnabled(false);
    FFound = 0;
    FPortFailed = false;
    FPortErrors.clear();
    FAwaiting = false;
    ScanComPorts();
}

void TfmNetwork::ScanComPorts()
{
    QStringList ports;
    for (const std::string& path : PortList::List(FDeviceFolder.toStdString(), FSysTtyFolder.toStdString()))
        ports << QString::fromStdString(path);
    cbCOM->SetItems(ports);
    FPortIndex = 0;
    if (!ports.isEmpty()) {
        cbCOM->SetItemIndex(0);
        pbScan->setMaximum(static_cast<int>(ports.size()));
        TryPort(1);
        return;
    }
    lblScan->SetCaption(FHost.GetLangText(QStringLiteral("SID_NO_DEVICE")));
    lblDeviceID->SetCaption(QString());
    tmConnect->SetEnabled(true);
}

void TfmNetwork::TryPort(int index)
{
    const QStringList ports = cbCOM->Items();
    FPortIndex = index;
    const QString& port = ports.at(index - 1);
    pbScan->setValue(index);
    lblDeviceID->SetCaption(QString::number(index) + QLatin1Char('/') + QString::number(ports.size()));
    lblScan->SetCaption(ScanLine(port));
    FAwaiting = true;
    FHost.SetComPort(port);
    FHost.OpenLink();
}

void TfmNetwork::ConnectResult(uint8_t found)
{
    FAwaiting = false;
    FFound = found;
    tmConnect->SetEnabled(true);
}

void TfmNetwork::PortUnavailable(const QString& reason)
{
    FPortFailed = true;
    FPortErrors << reason;
    ConnectResult(0);
}

void TfmNetwork::LinkBroken()
{
    FAwaiting = false;
    FFound = 0;
    // A port result still waiting would go on scanning behind the
    // link-broken text.
    tmConnect->SetEnabled(false);
    tmLinkBroken->SetEnabled(true);
}

void TfmNetwork::FormShow()
{
    CenterOnScreen();
    SetCaption(FHost.GetLangText(QStringLiteral("SID_CONNECT")));
    // The bar is what a screen reader follows here: it takes the caption.
    SetAccessibleName(pbScan, windowTitle());
    const QStringList ports = cbCOM->Items();
    const QString port = FPortIndex >= 1 && FPortIndex <= ports.size() ? ports.at(FPortIndex - 1) : QString();
    lblScan->SetCaption(ScanLine(port));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_START_SCAN")));
    btnExit->SetCaption(FHost.GetLangText(QStringLiteral("SID_DEMO")));
}

void TfmNetwork::tmConnectTimer(QObject*)
{
    tmConnect->SetEnabled(false);
    if (FFound == 1) {
        done(mrOk);
        return;
    }
    const int count = static_cast<int>(cbCOM->Items().size());
    if (FPortIndex >= count) {
        SetButtonsEnabled(true);
        lblDeviceID->SetCaption(QString());
        if (!FPortFailed) {
            lblScan->SetCaption(FHost.GetLangText(QStringLiteral("SID_NO_DEVICE")));
            return;
        }
        // A port that was there but could not be opened may be the
        // processor held by another program, or one the user may not open:
        // say so, and why, rather than "no device". Every such port is
        // named on standard error; the first one on the status line.
        const QString broken = FHost.GetLangText(QStringLiteral("SID_LINK_BROKEN"));
        for (const QString& error : FPortErrors)
            std::cerr << (broken + kReasonSeparator + error).toStdString() << std::endl;
        ShowReasonLines(!FPortErrors.isEmpty());
        lblScan->SetCaption(FPortErrors.isEmpty() ? broken : broken + kReasonSeparator + FPortErrors.first());
        return;
    }
    TryPort(FPortIndex + 1);
}

void TfmNetwork::tmLinkBrokenTimer(QObject*)
{
    tmLinkBroken->SetEnabled(false);
    ShowReasonLines(false);
    SetButtonsEnabled(true);
    lblScan->SetCaption(FHost.GetLangText(QStringLiteral("SID_LINK_BROKEN")));
    lblDeviceID->SetCaption(QString());
}

void TfmNetwork::btnExitClick(QObject*)
{
    FHost.EnableLinkControls();
    done(mrCancel);
}

void TfmNetwork::RzBmpButton1Click(QObject*)
{
    StartScan();
}

void TfmNetwork::changeEvent(QEvent* event)
{
    ModalForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        lblScan->Announce();
    }
}

void TfmNetwork::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
