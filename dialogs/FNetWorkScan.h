#pragma once
// The dialog that looks for the processor: it lists the serial ports, has
// the main window open each in turn and send the probe, and closes as soon
// as a unit answers. When none does it offers a new scan or the demo mode;
// the main window reopens it with the link-broken text when a link is lost.

#include "widgets/ModalForm.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class BitmapButton;
class ComboBox;
class DialogHost;
class Label;
class PaintBox;
class QProgressBar;
class Timer;

class TfmNetwork : public ModalForm {
public:
    explicit TfmNetwork(DialogHost& host, QWidget* parent = nullptr);

    // Lists the ports and opens the first.
    void StartScan();
    // The outcome of the attempt on the current port: 1 a unit answered,
    // 0 none did (no answer, bad frame).
    void ConnectResult(uint8_t found);
    // A link was lost, or could not be had at all: shows the link-broken
    // text. The main window has ended what the link was doing, its
    // progress window included.
    void LinkBroken();
    // The current port could not be opened (busy, vanished, no access):
    // the scan goes on with the next one, and ends with the link-broken
    // text rather than "no device" when no other port answers. `reason`
    // names the port and why, in the interface language, for the user to
    // see (and, for a port refused for permission, what to do).
    void PortUnavailable(const QString& reason);

    // Where the ports are listed from (the device folder and the kernel's
    // tty descriptions); tests point these at a folder of their own.
    void SetPortFolders(const QString& deviceFolder, const QString& sysTtyFolder);

    // A port has been opened for a probe and its outcome has not come yet.
    bool AwaitsPort() const { return FAwaiting; }
    uint8_t Found() const { return FFound; }
    int PortIndex() const { return FPortIndex; }
    QStringList Ports() const;

    // Published handlers.
    void tmConnectTimer(QObject* Sender);
    void tmLinkBrokenTimer(QObject* Sender);
    void btnExitClick(QObject* Sender);
    void RzBmpButton1Click(QObject* Sender);

    PaintBox* imBase = nullptr;
    QProgressBar* pbScan = nullptr;
    Label* lblScan = nullptr;
    Label* lblDeviceID = nullptr;
    ComboBox* cbCOM = nullptr;
    BitmapButton* btnOK = nullptr;
    BitmapButton* btnExit = nullptr;
    Timer* tmConnect = nullptr;
    Timer* tmLinkBroken = nullptr;

protected:
    void FormShow() override;
    // Only the dialog's own buttons and code close it.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
    // The status line is spoken once the dialog is in front, after the
    // screen reader has said the dialog itself.
    void changeEvent(QEvent* event) override;

private:
    void ScanComPorts();
    // Shows port `index` (1-based) as the one being tried and opens it.
    void TryPort(int index);
    void SetButtonsEnabled(bool enabled);
    // The status line alone, or the room of the status line and the
    // progress bar for a reason that takes more lines.
    void ShowReasonLines(bool reason);
    QString ScanLine(const QString& port) const;

    uint8_t FFound = 0;
    int FPortIndex = 0;
    bool FPortFailed = false;
    // "port: reason" of each port of this scan that could not be opened.
    QStringList FPortErrors;
    bool FAwaiting = false;
    QString FDeviceFolder = QStringLiteral("/dev");
    QString FSysTtyFolder = QStringLiteral("/sys/class/tty");
    DialogHost& FHost;
};

extern TfmNetwork* fmNetwork;
