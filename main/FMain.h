#pragma once
// The main window of the editor: one class, implemented by topic over
// several files:
//   FMain.cpp              start-up, lifetime, resize
//   FMainLayout*.cpp       the controls of the frame and of every page, as data tables
//   FMainControls.cpp      band tables, response plots and their calculators, the model
//   FMainBindings.cpp      which handler serves which event of which controls
//   FMainLanguage.cpp      texts by key and relabelling, the language menu
//   FMainMenus.cpp         the main menu, page switching, store and recall buttons
//   FMainRefresh.cpp       the whole window loaded from the model
//   FMainLevels/Delays/Eq/CutFilters/Curves/Effects/Dynamics.cpp  the pages' handlers
//   FMainConnection/Replies/Supervision.cpp  the link: connecting, reply dispatch, polls
//   FMainPresets/Files/Transfer/WorkStatus.cpp  presets on the processor, files, unit transfers
//
// Controls are created from the layout tables and found by their names
// (`FindComponent`), as the handlers that serve a family of controls build
// prefix plus channel suffix ("cvdEqFreq" + "Out2").

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"
#include "link/BSTM.h"
#include "link/LCommOwner.h"
#include "link/LUnitHost.h"
#include "link/TransferSizes.h"
#include "resources/LangTable.h"
#include "main/LayoutPlacement.h"
#include "main/PlotMouseFilter.h"
#include "main/QtTexts.h"

class QScrollArea;
class QAction;
class Timer;
class SplashScreen;
class LCommProc;
class LUnitControl;
class Plot;
class PressLossWatch;
class Slider;
class TMyPEQHpLp;
class LMyFFTDraw;
namespace ParamRanges {
struct Block;
}
// The parsed replies that the reply handlers take.
struct CurrentPreset;
struct DeviceInfo;
struct FileRefusal;
class ImageBlock;
struct Identity;
struct LockStatus;
struct PresetFlags;
struct PresetName;
struct ReplyIndex;

// The transfer sequence state: what the next acknowledgement does.
enum TSeqState {
    SEQ_IDLE = 0,
    SEQ_RECALL = 1,
    SEQ_STORE_NAME = 2,
    SEQ_FACTORY_RESET = 3,
    SEQ_PRESET_READ = 4,
    SEQ_DOWNLOAD_RECORDS = 5,
    SEQ_LOCKED = 8,
    SEQ_STORE_DONE = 9,
    SEQ_DOWNLOAD_HEADER = 10,
};

// What a close request does with the window.
enum class TCloseAction { caNone, caHide };

// Distance in metres that sound travels at 344 m/s in one delay sample
// (48 samples per millisecond).
extern const double MetresPerDelaySample;

// Program-wide flags: a key or mouse button is held on a delay-type slider.
extern bool SliderKeyHeld;
extern bool SliderMouseHeld;

// The last pointer position that a response plot's move handler took, one
// pair for all plots.
extern int LastPlotMouseX;
extern int LastPlotMouseY;

class TfmMain;
extern TfmMain* fmMain;

class TfmMain : public QMainWindow, public LUnitHost, public LCommOwner, public DialogHost {
    Q_OBJECT

public:
    static constexpr int kBaseWidth = 1118;
    static constexpr int kBaseHeight = 700;
    // The channel pages 0-6 (InA, InB, Out1-Out5), then the gain page.
    static constexpr int kChannelCount = 7;
    static constexpr int kEffectChannel = 6;
    static constexpr int kGainPage = kChannelCount;
    // The channels whose limiter a box shows and the keys step: the two
    // inputs and the effect output.
    static constexpr std::array<int, 3> kLimiterChannels = {0, 1, kEffectChannel};
    // The channels whose summed curves the gain page shows, in the order of
    // its plots.
    static constexpr std::array<int, 3> kGainCurveChannels = {0, 1, kEffectChannel};
    // Equaliser bands per channel 0-6.
    static constexpr std::array<int, 7> EqBandCounts = {11, 7, 8, 5, 5, 5, 5};

    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // ---- Start-up and lifetime (FMain.cpp) ----
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormResize(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void asScreenClose(QObject* Sender);
    void SetExitConfirmed(uint8_t confirmed) override;
    void CloseMainWindow() override;
    void SetSendSuppressed(int flag);
    // The window's size as the layout rules read it: the window's own size,
    // menu bar included, without the window system's frame.
    int Width() const { return width(); }
    int Height() const { return height(); }

    // ---- Services for the model and the dialogs (FMain.cpp) ----
    bool IsSendSuppressed() const override { return FSendSuppressed; }
    uint8_t GetDeviceAddress() const override { return static_cast<uint8_t>(FDeviceAddress); }
    void SetDeviceAddress(int address) { FDeviceAddress = address & 0xFF; }
    void SendCommand(const LCmd& cmd, bool append, bool framed) override;
    void SetRecallPresetName(int row, const std::string& name) override;
    void SetStorePresetName(int row, const std::string& name) override;
    std::optional<std::string> AskUnitFileName() override;
    bool IsConnected() const override { return FConnected; }

    // The control, menu item or timer of that name, or null when there is
    // none or it is not a T.
    template <class T = QObject>
    T* FindComponent(const QString& name) const
    {
        const auto it = FComponents.constFind(name);
        return it == FComponents.cend() ? nullptr : dynamic_cast<T*>(it->data());
    }
    // What the slider or up-down of that name shows, from its layout row:
    // the scale between its position and the value stored, and its text. A
    // control without a row shows a plain number.
    const ControlValue& ValueOf(const QString& name) const;
    const ControlValue& ValueOf(const QObject* control) const;
    // "InA", "InB" for the inputs 0 and 1, "Out1" to "Out5" for channels 2-6.
    static QString ChannelSuffix(int channel);
    // A preset's number as the preset strip shows it: "F01" for the factory
    // preset 0, "U%02d" for any other ("U17" for the further set).
    static QString PresetNumberText(int preset);
    // The suffix of a page's groups and button: the channel's, "Gain" for page 7.
    static QString PageSuffix(int page) { return page == kGainPage ? QStringLiteral("Gain") : ChannelSuffix(page); }

    // ---- Language (FMainLanguage.cpp) ----
    QString GetLangText(const QString& key) const override;
    void ChangeLanguage();
    void ChineseSimplifiedClick(QObject* Sender);
    // A new zero-terminated copy of the text in the system's ANSI code page
    // (GBK); the caller releases it with delete[].
    static char* WideToAnsi(const QString& text);

    // ---- Menus, page switching, store and recall (FMainMenus.cpp) ----
    void rzbMenuInAClick(QObject* Sender);
    // Hides the curve and parameter groups of every page but this one.
    void HidePagesBehind(int page);
    void bStoreClick(QObject* Sender);
    void bRecallClick(QObject* Sender);
    void OpenClick(QObject* Sender);
    void SaveClick(QObject* Sender);
    void UploadClick(QObject* Sender);
    void DownloadClick(QObject* Sender);
    void FactoryDefaultClick(QObject* Sender);
    void ExitClick(QObject* Sender);
    void ConnectClick(QObject* Sender);
    void ConnectHelpClick(QObject* Sender);
    void LockSetupClick(QObject* Sender);
    void MemorizeClick(QObject* Sender);
    void WorkingStatusHelpClick(QObject* Sender);
    void InfraredCodeClick(QObject* Sender);
    void Rs232CodeClick(QObject* Sender);
    void BlockClick(QObject* Sender);
    void MemoShowClick(QObject* Sender);
    void AboutClick(QObject* Sender);

    // ---- Handlers of the controls' events, bound in FMainBindings.cpp ----
    // Connection and link supervision.
    void rzbMenuLinkClick(QObject* Sender);
    void tmStartConnectTimer(QObject* Sender);
    void tmProcessShowTimer(QObject* Sender);
    void tmLockPromptTimer(QObject* Sender);
    void tmCheckLinkTimer(QObject* Sender);
    void tmInLevelDetTimer(QObject* Sender);
    void tmComScanTimer(QObject* Sender);
    void tmDisconnectTimer(QObject* Sender);
    void tmUploadTimer(QObject* Sender);
    // Equalisers of the channel pages.
    void rzbEq1InAClick(QObject* Sender);
    void peqPeqInAChange(QObject* Sender);
    void peqPeqInAEditMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void peqPeqInAPeqTypeMouseWheel(QObject* Sender, int WheelDelta, bool& Handled);
    void isEqFreqInAChange(QObject* Sender);
    void isEqBwInAChange(QObject* Sender);
    void isEqGainInAChange(QObject* Sender);
    void cvdEqFreqInAKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void cvdEqFreqInAExit(QObject* Sender);
    void vrbEqResetInAClick(QObject* Sender);
    void vrbEqShowAllInAClick(QObject* Sender);
    // Levels, limiters, mutes, polarity and input selection.
    void isGainInAChange(QObject* Sender);
    void isGainBackupInAChange(QObject* Sender);
    void isGainBackupOut5Change(QObject* Sender);
    void rzsLimitAddInAClick(QObject* Sender);
    void rzsLimitSubInAClick(QObject* Sender);
    void rzsLimitAddBackupInAClick(QObject* Sender);
    void rzsLimitSubBackupInAClick(QObject* Sender);
    void rzsLimitAddInAMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void rzsLimitAddInAMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void rzsLimitSubInAMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void rzsLimitSubInAMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void rzsLimitAddBackupInAMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                       int Y);
    void rzsLimitAddBackupInAMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                     int Y);
    void rzsLimitSubBackupInAMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                       int Y);
    void rzsLimitSubBackupInAMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                     int Y);
    void tmLimitUpTimer(QObject* Sender);
    void tmLimitDownTimer(QObject* Sender);
    void tmLimitUpBackupTimer(QObject* Sender);
    void tmLimitDownBackupTimer(QObject* Sender);
    void rzbGainMuteOut1Click(QObject* Sender);
    void rzbGainMuteBackupOut1Click(QObject* Sender);
    void rzbAllMuteClick(QObject* Sender);
    void rzbInvInAClick(QObject* Sender);
    void rzbPhaseOut1Click(QObject* Sender);
    void rzbFbtLevel0Click(QObject* Sender);
    void rzbIn0Click(QObject* Sender);
    void rzbBackupIn0Click(QObject* Sender);
    void isDvdGainChange(QObject* Sender);
    // Cut filters.
    void rzcLowCutSlopInAChange(QObject* Sender);
    void rzbLowCutBypassInAClick(QObject* Sender);
    void rzcHighCutSlopOut3Change(QObject* Sender);
    void isLowCutFreqInAChange(QObject* Sender);
    void isHighCutFreqOut3Change(QObject* Sender);
    void rzcLowCutSlopInAMouseWheel(QObject* Sender, int WheelDelta, bool& Handled);
    void rzcLowCutSlopInBMouseWheel(QObject* Sender, int WheelDelta, bool& Handled);
    void rzcLowCutSlopOut3MouseWheel(QObject* Sender, int WheelDelta, bool& Handled);
    void rzcHighCutSlopOut3MouseWheel(QObject* Sender, int WheelDelta, bool& Handled);
    // Delays, balance, effect switches, AGC and noise gates.
    void isLDelayOut1Change(QObject* Sender);
    void isDelayOut2Change(QObject* Sender);
    // The hold handlers of all six delay sliders.
    void isLDelayOut1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void isLDelayOut1KeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void isLDelayOut1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void isLDelayOut1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void isBalOut1Change(QObject* Sender);
    void rzbBalEffOut2Click(QObject* Sender);
    void udOut3AgcChangingEx(QObject* Sender, bool& AllowChange, int NewValue, int Direction);
    void edOut3AgcExit(QObject* Sender);
    void edOut3AgcKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void rzbGateInAClick(QObject* Sender);
    // Curve interaction.
    void fftDrawInAMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void fftDrawInAMouseMove(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void fftDrawInAMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void tmEqCurveTimer(QObject* Sender);
    void tmHpLpCurveTimer(QObject* Sender);
    void tmMouseEqCurveTimer(QObject* Sender);
    // Effect output page.
    void isEchoGainChange(QObject* Sender);
    void isEchoDelayChange(QObject* Sender);
    void isRvbPreDelayChange(QObject* Sender);
    void isRvbHighCutChange(QObject* Sender);
    void isRvbPreDelayKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void isRvbPreDelayKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void isRvbPreDelayMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void isRvbPreDelayMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void isEchoDelayKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void isEchoDelayKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void isEchoDelayMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void isEchoDelayMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void rzbEchoModeClick(QObject* Sender);
    // Compressor, BBE and exciter blocks.
    void isCompThresholdOut1Change(QObject* Sender);
    void rzbCompOut1Click(QObject* Sender);
    void rzsBBESetupClick(QObject* Sender);
    void rzsExciterSetupClick(QObject* Sender);

    // ---- Operations shared by several topics of the window ----
    // Loads every control from the model as far as each can show it; the
    // model is left as it was.
    void UpdateAll(LUnitControl* unit);
    void SetWorkStatus(int mode);
    void OpenPreset();
    void SavePreset();
    void UploadUnit();
    void DownloadUnit();
    void Effect1Click(QObject* Sender);

    // ---- Effect page (FMainEffects.cpp); compressor, BBE and exciter (FMainDynamics.cpp) ----
    // Reloads the effect page from the model after an effect template.
    void UpdateEffectPage(LUnitControl* unit);
    // The effect page's rows of the whole-window refresh, from the echo
    // sliders to the effect level; the caller suppresses sending.
    void UpdateEffectControls(LUnitControl* unit);
    // The exciter and BBE dialogs' rows of the whole-window refresh; each
    // skips a dialog that does not exist yet.
    void UpdateExciterDialog(LUnitControl* unit);
    void UpdateBbeDialog(LUnitControl* unit);
    void SetCompParam(int output, int item, int value) override;
    void SetBbeBand(uint8_t first, int freqIndex, uint8_t second, uint8_t band) override;
    void SetBbeMode(int mode) override;
    void SetExciterBand(int freqIndex, uint8_t gain, uint8_t band) override;
    void SetMicExciterOn(uint8_t on) override;
    static QString ReverbTimeText(int position);
    // The reverb cut boxes' text; the refresh puts a blank before a value
    // below 1 kHz.
    static QString ReverbCutText(int index, bool refresh);

private:
    // Values outside the controls' ranges: the name of a block in the
    // interface language, a list of names, and the message after a
    // parameter read (FMainRefresh.cpp).
    QString BlockName(const ParamRanges::Block& block) const;
    QString ListText(const QStringList& items) const;
    void TellUnshownValues();

    void WatchEffectDelaySliders();
    void CommitLostEffectDelayHold(QObject* Sender, bool mouse);
    void ApplyEchoLayout(bool stereo);
    void SendEcho(bool second, bool append);
    void RedrawEffectCurves();

public:
    // ---- Channel pages: equaliser (FMainEq.cpp), cut filters
    // (FMainCutFilters.cpp), the mouse on the plots and the curves
    // (FMainCurves.cpp); their handlers are listed with the others above ----
    void ShowEqBand(int channel, bool enabled, double frequencyHz, double gainDb, double q);
    void FocusEqFreqBox(int channel);
    // Releases the selected band of every channel page and redraws the
    // channels' sums without it.
    void ClearEqSelection();
    void SelectFirstEqBands();
    void ResetEq(int channel) override;
    // The plot lost the mouse without a release (hidden, disabled, or its
    // window deactivated mid-drag).
    void fftDrawCaptureLost(QObject* Sender);
    void UpdateEqCurve(QObject* plot);
    void UpdateHpCurve(QObject* plot);
    void UpdateLpCurve(QObject* plot);
    void CalcHpLpCurve(bool highPass, int slopeType, double frequencyHz, int firstSlot, int channel);
    int GetDragHandle() const { return FDragHandle; }
    // The screen resolution that the plots' hover reach reads; 0 asks the screen.
    void SetScreenDpiX(int dpi) { FScreenDpiX = dpi; }

    // Read access for the dialogs and the tests.
    int GetPage() const { return FPage; }
    const QString& GetLanguage() const override { return FLanguage; }
    uint8_t GetExitConfirmed() const { return FExitConfirmed; }
    LUnitControl* GetUnit() const override { return FUnit.get(); }
    Plot* GetPlot(int index) const { return FPlots.at(static_cast<std::size_t>(index)).get(); }

    // The main window's timers (intervals in milliseconds, see the constructor).
    Timer* tmCheckLink = nullptr;
    Timer* tmStartConnect = nullptr;
    Timer* tmDisconnect = nullptr;
    Timer* tmInLevelDet = nullptr;
    Timer* tmUpload = nullptr;
    Timer* tmLockPrompt = nullptr;
    Timer* tmProcessShow = nullptr;
    Timer* tmComScan = nullptr;
    Timer* tmEqCurve = nullptr;
    Timer* tmHpLpCurve = nullptr;
    Timer* tmMouseEqCurve = nullptr;
    Timer* tmLimitUp = nullptr;
    Timer* tmLimitDown = nullptr;
    Timer* tmLimitUpBackup = nullptr;
    Timer* tmLimitDownBackup = nullptr;

    // ---- Levels, limiters, mutes, polarity, FBT, input selection and pre-gains
    //      (FMainLevels.cpp); delays, balance, effect switches, Out3 AGC and
    //      noise gates (FMainDelays.cpp); the whole-window refresh (FMainRefresh.cpp).
    //      Their published handlers are declared with the other handlers above. ----
public:
    // A delay slider that loses the focus while a key is held on it, or the
    // mouse (to a popup) while a button is held, commits its position once.
    void isLDelayOut1Exit(QObject* Sender);
    void isLDelayOut1CaptureLost(QObject* Sender);

    // The hold of a delay-type slider (shared by every slider that stores
    // only on release): a press sets the program-wide flag, a release
    // clears it; a slider that loses the focus or the mouse before its
    // release clears only a hold of its own and reports whether it did, so
    // that the caller stores its final position once.
    void HoldDelaySlider(QObject* slider, bool key);
    void ReleaseDelaySlider(QObject* slider, bool key);
    bool LoseDelaySliderHold(QObject* slider, bool key);
    // Ends the holds of a delay-type slider that was hidden, disabled or
    // left by the window while held, and runs its OnChange once.
    void DelaySliderPressLost(QWidget* slider);
    // Runs the delay slider's change handler, which stores and sends its
    // position unless a hold remains.
    void RunDelayChange(QObject* slider);

private:
    void WireLevels();
    void WireDelays();
    void MirrorGain(QObject* Sender, const char* twinPrefix, bool writeText);
    void StoreLevel(Slider* slider, int channel);
    void StepLimit(QObject* Sender, int step);
    void StepLimiter(int channel, int step);
    void StartLimitRepeat(QObject* Sender, const char* timer);
    void StopLimitRepeat(const char* timer);
    void RepeatLimitClick(const char* button, const char* timer);
    void LimitButtonPressLost(QWidget* button);
    void MuteClick(QObject* Sender, const char* twinPrefix);
    void SelectMusicInput(QObject* Sender, const char* twinPrefix);
    void ApplyAgcEntry(bool confirmed);
    void ShowDelay(const Slider& slider, const QString& side, const QString& output, unsigned modelSide,
                   unsigned channel, std::size_t field);
    // The watches go with the window's members, before the window's own
    // destruction hides its controls.
    struct PressLossWatchDeleter {
        void operator()(PressLossWatch* watch) const;
    };
    std::unique_ptr<PressLossWatch, PressLossWatchDeleter> FLimitWatch;
    std::unique_ptr<PressLossWatch, PressLossWatchDeleter> FDelayWatch;

    // ---- Names, values and keys for screen readers and the keyboard
    //      (FMainAccessibility.cpp) ----
public:
    // Names every control in the current language after the window's own
    // texts; the relabelling runs it.
    void NameControls();
    // Names the controls of one channel page (0-6), as NameControls does.
    void NameChannelPage(int c);
    void NameValueBoxes(QWidget* area);
    // What the effect page's faders show at each position, for a screen
    // reader's range.
    void SetEffectFaderTexts();
    // Ctrl+Page Down and Ctrl+Tab bring the next page to the front,
    // Ctrl+Page Up and Ctrl+Shift+Tab the one before, in the order of the
    // page buttons, as in any window with tabs.
    void SetUpPageKeys();
    void ShowNextPage(int step);
    // Describes a channel's curve: channel, band count and selected band.
    void DescribeCurve(int channel);
    // Gives the focus to the first control of the page in front, unless a
    // control of that page has it.
    void FocusPageInFront();

private:
    void SetUpAccessibility();
    QString CurveDescription(int channel, bool withSelection) const;
    void LimitBoxKeyDown(int channel, int& key);
    bool OnPageInFront(const QWidget* w) const;

    // ---- Connection, replies and link supervision (FMainConnection.cpp,
    //      FMainReplies.cpp, FMainSupervision.cpp) ----
public:
    void SetComPort(const QString& name) override;
    void OpenLink() override;
    void Disconnect() override;
    void FactoryReset() override;
    // Enables the link button and the Connect menu item.
    void EnableLinkControls() override;
    // The link's owner: each reply frame and each link event, on the GUI thread.
    void OnReply(const BSTM& frame, uint32_t elapsedMs) override;
    void OnCommEvent(LinkEvent event, uint8_t address) override;
    bool IsLinked() const { return FLinked; }
    bool IsScanning() const { return FScanning; }
    int GetSeqState() const { return FSeqState; }
    void SetSeqState(int state) { FSeqState = state; }
    int GetCurPreset() const { return FCurPreset; }
    int GetNoReplyCount() const { return FNoReplyCount; }
    bool IsParamReadRunning() const { return FParamRead; }
    LCommProc* GetLink() const { return FComm; }

private:
    bool OnProbeReply(uint8_t address);
    bool OnIdentifyReply(const Identity& identity);
    bool OnLockStatusReply(const LockStatus& status);
    bool OnPresetFlagsReply(const PresetFlags& flags);
    bool OnCurrentPresetReply(const CurrentPreset& current);
    bool OnPresetNameReply(const PresetName& name);
    bool OnParamBlockReply(uint8_t address, const ImageBlock& block);
    void OnCompActivityReply(uint8_t flags);
    void OnInputSignalReply(uint8_t flags);
    void OnAcknowledge();
    void OnErrorReply();
    // Records what a request asks for, so that only its answer is taken.
    void NoteRequest(const LCmd& cmd);
    // Ends what the connection or a transfer was doing, before any message
    // says why: every error reply, refused identity and lost link comes
    // through here first.
    void EndSequence();
    // Ends the sequence, shows the text of the key in the message box and
    // closes the link 300 ms after the box is closed.
    void EndLinkWithMessage(const char* key);
    // Gives up the port being probed; the scan goes on with the next.
    void EndProbe();
    void ReportLinkLost();
    void ShowScanDialog();
    void SetLinkCaptions(const char* linkKey, const char* connectKey);
    void SetLinkDown(bool down);

    // The rewrites the link makes of a request that gets no answer, once a
    // unit has answered the probe.
    static constexpr int kLinkRetries = 2;
    static constexpr int16_t kNotAwaited = -2;
    // Per request code: the index byte asked for (-1 any), or kNotAwaited.
    std::array<int16_t, 256> FAwaited = MakeNotAwaited();
    static constexpr std::array<int16_t, 256> MakeNotAwaited()
    {
        std::array<int16_t, 256> a{};
        a.fill(kNotAwaited);
        return a;
    }
    // Per request code: how many of its answers were taken.
    std::array<uint32_t, 256> FAnswersTaken{};
    // The answers that were awaited when a reply was passed over, each with
    // its count of answers taken then. The link took that reply as the
    // answer to the request it had written and asks no more: when one of
    // these answers has not come once the link's own wait with its retries
    // is over, it never will, and the link is given up (CheckOverdueAnswers).
    std::vector<std::pair<uint8_t, uint32_t>> FOverdue;
    QTimer FAnswerWait;
    void WaitForAwaitedAnswers();
    void CheckOverdueAnswers();
    // The parameter read of the connection runs (preset flags to block 8).
    bool FParamRead = false;

    // ---- Preset files, unit upload and download (FMainFiles.cpp, FMainTransfer.cpp) ----
public:
    // The file dialogs of the File menu.
    enum class TFileDialog { odOpenPreset, sdSavePreset, odOpenUnit, sdSaveUnit };
    // Asks for a file name in place of the dialog (tests); returns nullopt
    // for a cancelled dialog. An empty hook brings the real dialogs back.
    using FileDialogHook = std::function<std::optional<std::string>(TFileDialog)>;
    void SetFileDialogHook(FileDialogHook hook) { FFileDialogHook = std::move(hook); }
    // Starts the next stored record of a unit download, or ends the download.
    void SendNextUnitRecord();
    int GetUploadSlot() const { return FUploadSlot; }
    int GetDownloadSlot() const { return FDownloadSlot; }

private:
    std::optional<std::string> AskFileName(TFileDialog kind);
    // Asks for a name in the save dialog `kind` (sdSavePreset, sdSaveUnit)
    // and writes the bytes to the file of that name with the kind's
    // extension; a write that fails is shown with the path and why.
    // Nothing for a cancelled dialog. Returns the path written, if any.
    std::optional<std::string> SaveChosenFile(TFileDialog kind, const BSTM& bytes);
    // Reads a file chosen to load (odOpenPreset, odOpenUnit): at most `limit`
    // bytes, and a preset file exactly `least` bytes long or a unit file at
    // least `least`. Anything else is shown with the path and why, and
    // nothing is returned.
    std::optional<BSTM> ReadChosenFile(TFileDialog kind, const std::string& path, std::size_t least,
                                       std::size_t limit);
    bool OnDeviceInfoReply(const DeviceInfo& info);
    bool OnPresetBlockReply(uint8_t address, const ImageBlock& block);
    bool OnDownloadBlockReply(const ReplyIndex& answered);
    // Asks the processor for one stored preset (slot 1-17) of an upload.
    void FinishDownload();
    void SetTransferPosition(int position);
    // The slots of the download that runs whose presets were brought within
    // the controls' ranges, for the message at its end.
    std::vector<int> FClampedPresets;
    FileDialogHook FFileDialogHook;
    // The folder of the file last chosen in a file dialog in this run.
    QString FLastFileFolder;
    // The unit file of the download that runs, for the word at its end.
    std::string FUnitFilePath;
    // The status line holds an outcome that a screen reader has not spoken.
    bool FOutcomeUntold = false;
    // The user ends the link (the link button or its menu item): its end
    // is told, where an end that a transfer or the lock brings is told by
    // those.
    bool FUserEndsLink = false;
    // The unlock of the link being read has been told.
    bool FUnlockTold = false;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // ---- Layout (FMainLayout*.cpp) ----
    void BuildLayout();
    void BuildFrame();
    void BuildGainCurves();
    void BuildGainPage();
    void BuildInputPages();
    void BuildOutputPages();
    void BuildEffectPage();
    void BuildMenus();
    // Shrinks the window (frame included) into the screen's free area when
    // it is larger, and moves it inside. Runs at the first showing, and again
    // when the window system reports a frame other than the one allowed for.
    void FitIntoScreen();
    void BuildMenuKey();
    // Gives the page buttons their captions' colours: lime for the page in
    // front, white for the others.
    void MarkPageButtons();
    // Creates the controls of one placed block, in table order.
    void BuildRows(const LayoutPlacement& placement);
    QWidget* CreateControl(const LayoutRow& row, const QString& name, int tag, QWidget* parent);
    void Register(QObject* object);
    Timer* MakeTimer(const char* name, int interval);
    void ApplyRelayout();
    QWidget* CreatePicture(const QString& name, QWidget* parent);
    QWidget* CreateBandTable(const LayoutRow& row, const QString& name, int tag, QWidget* parent);
    QWidget* CreatePlot(const QString& name, QWidget* parent);
    // The response calculators are built on a worker thread while the rest
    // of the window is laid out; CreatePlots takes them over.
    void StartPlotCalculators();
    void CreatePlots();
    void CreateUnit();
    // Connects the controls' events to the window's handlers.
    void BindHandlers();

    // ---- Channel pages ----
    // Watches the mouse on the named plots for the curve handlers.
    void BindPlotMouse(const QStringList& plots);
    TMyPEQHpLp* BandTable(int channel) const;
    LMyFFTDraw* PlotControl(int channel) const;
    // The selected band of a channel; -1 while none is selected.
    int SelectedBand(int channel) const;
    void DrawSelectedBand(int channel, int band, double gainDb, double q, int type);
    void UpdatePlotPage(int channel);
    void ShowPlotHint(int channel);
    void EndPlotDrag(int channel);
    int CutSlopeType(int channel, bool highCut) const;
    void StoreCutFilter(int channel, bool highCut, int slopeType, int freqIndex);
    void UpdateCutCurve(QObject* plot, bool highPass);
    // The parts of ClearEqSelection, UpdateEqCurve and UpdateCutCurve that
    // set a channel's calculator and plot, without drawing its sum: a
    // refresh sets every part first and draws each sum once. Release gives
    // the number of channels released, all seven in a whole window. A
    // release that a new selection follows at once leaves the band sliders
    // as they are, so that a screen reader hears of no change that is
    // undone a moment later.
    int ReleaseEqSelections(bool keepBandSliders = false);
    bool LoadEqBands(int channel);
    void LoadCutFilter(int channel, bool highPass);
    // Redraws the curves of the channels from their band tables and the
    // model, selects band 1 on every page, repaints the channels' plot
    // groups and renews the gain page's copies of the equaliser sums. Runs
    // with sending allowed: the band display does nothing while suppressed.
    void RedrawChannelCurves(std::initializer_list<int> channels);
    // Gone before the plots are: a plot hidden while the window is torn
    // down reports nothing to a window that is no longer there.
    std::unique_ptr<PlotMouseFilter> FPlotMouse;
    int FScreenDpiX = 0;

    // ---- Helpers shared by the topics ----
    void MirrorGainCurves();
    void SetChecked(const QString& item, bool checked);
    // Puts the text of a key into the message box and shows it modally.
    void ShowMessage(const QString& key);
    // The same for a file that the system refused: the text of the key,
    // then a line with the file's path and the system's reason.
    void ShowFileError(const QString& key, const std::string& path, const QString& reason);
    // The same with the reason of a refusal, in the program's language.
    void ShowFileError(const QString& key, const std::string& path, const FileRefusal& refusal);
    // Shows the message box with the text given.
    void ShowMessageText(const QString& text);
    // The same once the event being handled is done: a reply handler's
    // message leaves the link and the status polls going while it is up.
    void ShowMessageTextLater(const QString& text);
    // Says in the status line what an action that changed a file, the
    // processor or the link did; a screen reader speaks it once the main
    // window is in front again, after what the focus says there.
    void TellOutcome(const QString& text);
    void TellOutcomeWhenInFront();
    // After a dialog, a transfer or a message: unless another window of the
    // program is still in front (a modal one, the scan dialog, the progress
    // window), the main window comes to the front with the focus on a
    // control the user can act on.
    void ComeToFront();
    // A file's name and folder for the status line's texts (%1 and %2).
    static QString FileName(const std::string& path);
    static QString FolderName(const std::string& path);
    // Asks, in the program's language, whether the existing file `path` may
    // be replaced; true when the user agrees.
    bool ConfirmReplace(const std::string& path);
    // Sets the caption of a label, button, group or menu item.
    static void SetCaption(QObject* control, const QString& caption);
    // The down state of a two-state button; false for any other control.
    static bool IsDown(const QObject* control);
    void ApplyCaption(const char* control, const char* key);
    void ApplyCaption(const char* control, const char* downKey, const char* upKey);
    void ShowWorkingStatus();
    QString WorkStatusText(int mode) const;
    void LinkSetExtraResends(int count);
    void CloseLink();
    // Why the port FComPort could not be opened, from the error number, in
    // the interface language.
    QString PortRefusal(int error) const;

    // ---- Fields ----
    LCommProc* FComm = nullptr;
    QString FComPort;
    int32_t FDeviceAddress = 0;
    int32_t FMaxAddress = 0;
    int32_t FFoundCount = 0;
    bool FScanning = false;
    bool FLinked = false;
    int32_t FSeqState = SEQ_IDLE;
    int32_t FLimitChannel = 0;
    int32_t FUploadSlot = 0;
    int32_t FDownloadSlot = 0;
    std::array<std::array<uint8_t, TransferSizes::PresetRecordSize>, TransferSizes::PresetSlots> FUnitRecords{};
    std::array<uint8_t, TransferSizes::BlockSize> FBlockBuf{};
    std::array<uint8_t, TransferSizes::DeviceInfoSize> FUnitHeader{};
    int32_t FNoReplyCount = 0;
    bool FConnected = false;
    std::unique_ptr<LUnitControl> FUnit;
    std::array<std::unique_ptr<Plot>, 10> FPlots;
    std::future<std::array<std::unique_ptr<Plot>, 10>> FPlotsBuilding;
    int32_t FDragHandle = 0;
    int32_t FPage = 0;
    int32_t FCurPreset = 0;
    bool FSendSuppressed = false;
    bool FPollToggle = false;
    uint8_t FExitConfirmed = 0;
    QString FLanguage;
    // Qt's own windows (the file dialogs) follow FLanguage.
    QtTexts FQtTexts;
    int32_t FCurveKind = 0;
    int32_t FCurveChannel = 0;
    float FCurveGain = 0;
    float FCurveQ = 0;
    float FCurveFreq = 0;
    int32_t FCurveBypass = 0;
    int32_t FCurveType = 0;
    int32_t FCurveBand = 0;
    int32_t FCurveSlope = 0;

    LangTable FLangTable;
    SplashScreen* asScreen = nullptr;
    // Every named control, menu item and timer, by name.
    QHash<QString, QPointer<QObject>> FComponents;
    // What each slider and up-down of the layout shows, by name.
    QHash<QString, ControlValue> FValues;
    QScrollArea* FScroll = nullptr;
    QWidget* FCanvas = nullptr;
    bool FShownOnce = false;
    // The room the window's frame took when the window was last fitted into
    // the screen: a window manager tells the frame only once it has placed
    // the window, and a frame that turns out larger calls for a new fit.
    QSize FFittedFrame;

    // ---- Preset store and recall on the processor (FMainPresets.cpp) ----
public:
    // Stores the current parameters as user preset slot + 1 (slot 0-15)
    // under the 7-byte name. True when the preset lists may show the name:
    // without a connection (nothing is sent), or once the processor has
    // acknowledged the store.
    bool StorePreset(int slot, const char* name) override;
    // Makes the processor load preset 0 (F01) or 1-16 and reads it back.
    void RecallPreset(int preset) override;
    // Asks the processor for stored slot 1-17 during a unit upload.
    void RequestPreset(int slot);

private:
    // Connected and no other transfer waits.
    bool PresetLinkReady() const;
    // Shows the progress window modally and sends the chain's first
    // request, entering `state`, once the link is free.
    void RunPresetChain(int state, const std::function<void()>& sendFirst, const char* statusKey, int steps);
    // The processor acknowledged the last store.
    bool FPresetStored = false;
};
