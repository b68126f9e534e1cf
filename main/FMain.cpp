// Start-up and lifetime of the main window: construction, the creation,
// show, resize and close handlers, the splash screen, and the lookups and
// services that every other topic of the window uses.

#include "main/FMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMoveEvent>
#include <QCoreApplication>
#include <QTimer>

#include "dialogs/FExit.h"
#include "dialogs/FInformation.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "main/WindowControls.h"
#include "resources/Languages.h"
#include "widgets/Label.h"

TfmMain* fmMain = nullptr;

// 344 m/s × (1/48) ms per sample × 0.001 s/ms ≈ 0.00717 m, which is about 7.2 mm of travel per
// delay sample.
const double MetresPerDelaySample = 344.0 * (1.0 / 48.0) * 0.001;
bool SliderKeyHeld = false;
bool SliderMouseHeld = false;

TfmMain::TfmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    FLangTable.LoadResources();

    // Each timer is registered under its object name, so FindComponent finds it by the name given
    // here.
    tmCheckLink = MakeTimer("tmCheckLink", 1000);
    tmStartConnect = MakeTimer("tmStartConnect", 300);
    tmDisconnect = MakeTimer("tmDisconnect", 300);
    tmInLevelDet = MakeTimer("tmInLevelDet", 300);
    tmUpload = MakeTimer("tmUpload", 300);
    tmLockPrompt = MakeTimer("tmLockPrompt", 100);
    tmProcessShow = MakeTimer("tmProcessShow", 100);
    tmComScan = MakeTimer("tmComScan", 1);
    tmEqCurve = MakeTimer("tmEqCurve", 1);
    tmHpLpCurve = MakeTimer("tmHpLpCurve", 1);
    tmMouseEqCurve = MakeTimer("tmMouseEqCurve", 1);
    tmLimitUp = MakeTimer("tmLimitUp", 200);
    tmLimitDown = MakeTimer("tmLimitDown", 200);
    tmLimitUpBackup = MakeTimer("tmLimitUpBackup", 200);
    tmLimitDownBackup = MakeTimer("tmLimitDownBackup", 200);

    BuildLayout();
    BindHandlers();

    // The splash screen comes up as soon as the layout is loaded and
    // closes when the window is first shown.
    asScreen = new SplashScreen(this);
    asScreen->setObjectName(QStringLiteral("asScreen"));
    asScreen->SetTitle(QStringLiteral("Sorvanta Karaoke Editor"));
    asScreen->SetVersion(QStringLiteral("Ver 3.0M"));
    asScreen->SetStatusText(QStringLiteral("Loading Program...."));
    // Closing the splash raises and activates the main window.
    asScreen->OnClose = [this](QObject* s) { asScreenClose(s); };
    Register(asScreen);
    asScreen->ShowSplash();

    // FormCreate runs once, after the layout and bindings exist; the link check timer starts only
    // after it has run.
    FormCreate(this);
    tmCheckLink->SetEnabled(true);
    // FAnswerWait fires once per start, and its timeout checks the answers noted as overdue.
    FAnswerWait.setSingleShot(true);
    connect(&FAnswerWait, &QTimer::timeout, this, &TfmMain::CheckOverdueAnswers);
}

TfmMain::~TfmMain() = default;

Timer* TfmMain::MakeTimer(const char* name, int interval)
{
    auto* timer = new Timer(this, interval);
    timer->setObjectName(QString::fromLatin1(name));
    Register(timer);
    return timer;
}

// Channel 0 gives "InA", 1 gives "InB", 2 gives "Out1" and 6 gives "Out5".
QString TfmMain::ChannelSuffix(int channel)
{
    if (channel < 2) {
        return QStringLiteral("In") + QChar(u'A' + channel);
    }
    return QStringLiteral("Out") + QChar(u'1' + (channel - 2));
}

// Sets the start state: no device address, no drag and the gain page in front. The plots and the
// unit model are created before UpdateAll loads the controls from that model.
void TfmMain::FormCreate(QObject*)
{
    FDeviceAddress = 0;
    FDragHandle = -1;
    FPage = kGainPage;
    MarkPageButtons();
    for (const char* name : {"rzgFftInB", "rzgParamInB", "rzgParamGain"}) {
        if (auto* w = FindComponent<QWidget>(QString::fromLatin1(name))) {
            w->setVisible(true);
        }
    }
    resize(kBaseWidth, kBaseHeight);
    if (auto* preset = FindComponent<QWidget>(QStringLiteral("rzgPreset"))) {
        preset->move(preset->x(), 562);
    }
    CreatePlots();
    CreateUnit();
    // The start language also selects Qt's own texts, and only its menu item is checked.
    FLanguage = QString::fromLatin1(Languages[StartLanguage].name);
    FQtTexts.Use(FLanguage);
    for (std::size_t i = 0; i < LanguageCount; ++i) {
        SetChecked(QString::fromLatin1(Languages[i].menuItem), i == StartLanguage);
    }

    // The refresh draws every curve, the gain page's copies included.
    FSendSuppressed = true;
    // Every channel's selected band is released before the model is loaded, and sending stays off
    // so that loading the controls sends nothing.
    ReleaseEqSelections();
    UpdateAll(FUnit.get());
    FSendSuppressed = false;

    for (const char* name : {"rzgFftGain", "rzgParamGain"}) {
        if (auto* w = FindComponent<QWidget>(QString::fromLatin1(name))) {
            w->raise();
        }
    }
    // With the gain page in front, the other pages' groups are hidden and the focus goes to a
    // control of the gain page; then the connection attempt starts.
    HidePagesBehind(kGainPage);
    FocusPageInFront();
    tmStartConnect->SetEnabled(true);
}

void TfmMain::FormShow(QObject*)
{
    ChangeLanguage();
}

// While a link is open, a resize sets one extra resend and starts the no-reply count again from
// zero before the layout is reapplied.
void TfmMain::FormResize(QObject*)
{
    if (FComm) {
        LinkSetExtraResends(1);
        FNoReplyCount = 0;
    }
    ApplyRelayout();
    // The page area lays its children out anew.
    if (auto* main = FindComponent<QWidget>(QStringLiteral("rzgMain"))) {
        main->hide();
        main->show();
    }
}

// Each close request shows the exit dialog. The window closes only when FExitConfirmed is 1, and
// the link is closed at that point.
void TfmMain::FormClose(QObject*, TCloseAction& Action)
{
    if (fmExit) {
        fmExit->show();
    }
    if (FExitConfirmed != 1) {
        Action = TCloseAction::caNone;
        return;
    }
    Action = TCloseAction::caHide;
    CloseLink();
}

void TfmMain::asScreenClose(QObject*)
{
    raise();
    activateWindow();
}

void TfmMain::SetExitConfirmed(uint8_t confirmed)
{
    FExitConfirmed = confirmed;
}

void TfmMain::CloseMainWindow()
{
    close();
}

void TfmMain::SetSendSuppressed(int flag)
{
    FSendSuppressed = flag != 0;
}

// Only the first showing fits the window into the screen and closes the splash; every showing
// relabels the window through FormShow.
void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FShownOnce) {
        FShownOnce = true;
        FitIntoScreen();
        if (asScreen->Showing()) {
            asScreen->CloseSplash();
        }
    }
    FormShow(this);
}

// Only moves that the window system reports after the first showing refit the window, and only
// when the frame now differs from the one fitted for.
void TfmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (FShownOnce && event->spontaneous() && frameGeometry().size() - size() != FFittedFrame) {
        FitIntoScreen();
    }
}

void TfmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize(this);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    // FormClose changes caHide to caNone to refuse the close, and the event is then ignored.
    TCloseAction action = TCloseAction::caHide;
    FormClose(this, action);
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever other window is open.
    QCoreApplication::exit(0);
}

void TfmMain::SetChecked(const QString& item, bool checked)
{
    if (auto* action = FindComponent<QAction>(item)) {
        action->setChecked(checked);
    }
}

void TfmMain::ShowMessage(const QString& key)
{
    ShowMessageText(GetLangText(key));
}

// The zero-delay single shot runs once control returns to the event loop; the lambda keeps its own
// copy of the text.
void TfmMain::ShowMessageTextLater(const QString& text)
{
    QTimer::singleShot(0, this, [this, text] { ShowMessageText(text); });
}

// Without the message dialog nothing is shown.
void TfmMain::ShowMessageText(const QString& text)
{
    if (fmInformation == nullptr) {
        return;
    }
    // A message that comes while another is up waits until the user has
    // closed that one: neither is lost, and each is read whole.
    fmInformation->WaitUntilClosed();
    fmInformation->lbMessage->SetCaption(text);
    fmInformation->ShowModal();
    ComeToFront();
}

void TfmMain::TellOutcome(const QString& text)
{
    auto* status = FindComponent<Label>(QStringLiteral("lbStatus"));
    if (status == nullptr)
        return;
    // The eye sees it at once; the ear hears it when the window is in front.
    status->SetCaptionQuietly(text);
    FOutcomeUntold = true;
    TellOutcomeWhenInFront();
}

// Speaks only while the window is active; otherwise the outcome stays untold until an activation
// change calls here again.
void TfmMain::TellOutcomeWhenInFront()
{
    if (!FOutcomeUntold || !isActiveWindow())
        return;
    // Once the events of the window's activation and of its focus have
    // gone out: a screen reader that spoke the focus after it would cut it
    // short.
    QTimer::singleShot(0, this, [this] {
        // Checked again, because the window may have lost activation, or the outcome may have been
        // told, before the deferred call runs.
        if (!FOutcomeUntold || !isActiveWindow())
            return;
        FOutcomeUntold = false;
        if (auto* status = FindComponent<Label>(QStringLiteral("lbStatus")))
            status->Announce();
    });
}

void TfmMain::ComeToFront()
{
    // Gives way to an open modal dialog, the scan window or the progress window, and does nothing
    // while the main window is hidden.
    if (QApplication::activeModalWidget() != nullptr || !isVisible())
        return;
    for (QWidget* other : {static_cast<QWidget*>(fmNetwork), static_cast<QWidget*>(fmProcess)}) {
        if (other != nullptr && other->isVisible())
            return;
    }
    if (!isActiveWindow())
        activateWindow();
    // A focus that is missing, on the window itself, hidden, disabled or unfocusable is moved to a
    // control of the page in front.
    const QWidget* focus = focusWidget();
    const bool usable = focus != nullptr && focus != this && focus->isVisibleTo(this) && focus->isEnabled()
        && focus->focusPolicy() != Qt::NoFocus;
    if (!usable)
        FocusPageInFront();
    TellOutcomeWhenInFront();
}

// decodeName turns the byte path into text with the local file-name encoding; fileName keeps what
// follows the last separator, so "dir/file.ext" gives "file.ext".
QString TfmMain::FileName(const std::string& path)
{
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

QString TfmMain::FolderName(const std::string& path)
{
    // absolutePath gives the folder, resolved against the current directory when the path is
    // relative, shown with the platform's separators.
    return QDir::toNativeSeparators(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absolutePath());
}

void TfmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Activation may come after TellOutcome; this is where an outcome waiting for the window to be
    // in front gets spoken.
    if (event->type() == QEvent::ActivationChange)
        TellOutcomeWhenInFront();
}
