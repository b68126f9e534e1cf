// The whole-window refresh: every control of the main window loaded from the
// parameter model, after a parameter read, a preset file or at start-up.
//
// The controls show the model as far as they can (ParamRanges::Show): a
// value outside a control's range at the nearest end of the range, a mode
// outside its set with none of its buttons pressed. A preset file's values
// are within the ranges already; the processor's are kept as it holds them,
// and the user is told once per connection which blocks hold values the
// window cannot show as they are.
//
// Moving a slider runs its change handler, which writes the value texts and
// stores the value again; sending is suppressed for the whole load, so the
// model's setters store without sending, and the model is put back as it
// was afterwards, so that what the controls show never replaces what the
// processor holds. Positions that do not move still get their handler run
// once, so that every text shows the model whatever it showed before.

#include "main/FMain.h"

#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "link/LUnitControl.h"
#include "link/ParamRanges.h"
#include "link/ParamRangesRecord.h"
#include "main/LevelTexts.h"
#include "main/ModelChannel.h"
#include "resources/OwnTexts.h"
#include "main/WindowControls.h"

#include <QAction>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace LevelTexts;

namespace {

// Frequency text of a cut-filter slider position.
QString FreqText(int index)
{
    const float f = IndexToFreq(index);
    if (f >= 1000.0f) {
        return QString::asprintf("%4.2f", double(f / 1000.0f)) + QStringLiteral("KHz");
    }
    return QString::asprintf(" %4.1f", double(f)) + QStringLiteral("Hz");
}

// The rows of an output page, in the order in which the page loads them.
enum class OutRow { Balance, EffectSwitch, Bands, CutFilters, Agc, Level, Delays, Phase, Threshold, Mute };

struct OutputPage {
    int channel;
    // Caption keys of the polarity switch and of the effect switch.
    const char* phaseOn;
    const char* phaseOff;
    const char* effectOn;
    const char* effectOff;
    std::vector<OutRow> rows;
    // Delay sliders and the (side, channel) of their delays.
    struct Delay {
        const char* slider;
        unsigned side;
        unsigned channel;
    };
    std::vector<Delay> delays;
};

using R = OutRow;
const OutputPage OutputPages[] = {
    {2, "SID_OUT1_INV_ON", "SID_OUT1_INV_OFF", "", "",
     {R::Balance, R::Bands, R::Level, R::Delays, R::Phase, R::Threshold, R::Mute},
     {{"isLDelayOut1", 0, 7}, {"isRDelayOut1", 0, 8}}},
    {3, "SID_OUT2_INV_ON", "SID_OUT2_INV_OFF", "SID_OUT2_BAL_EFF_ON", "SID_OUT2_BAL_EFF_OFF",
     {R::Balance, R::EffectSwitch, R::Bands, R::Level, R::Delays, R::Phase, R::Threshold, R::Mute},
     {{"isDelayOut2", 1, 1}}},
    {4, "SID_OUT3_INV_ON", "SID_OUT3_INV_OFF", "SID_OUT3_BAL_EFF_ON", "SID_OUT3_BAL_EFF_OFF",
     {R::Bands, R::CutFilters, R::Agc, R::Level, R::Balance, R::EffectSwitch, R::Delays, R::Phase, R::Threshold,
      R::Mute},
     {{"isDelayOut3", 1, 2}}},
    {5, "SID_OUT4_INV_ON", "SID_OUT4_INV_OFF", "SID_OUT4_BAL_EFF_ON", "SID_OUT4_BAL_EFF_OFF",
     {R::Balance, R::EffectSwitch, R::Bands, R::Level, R::Delays, R::Phase, R::Threshold, R::Mute},
     {{"isLDelayOut4", 0, 9}, {"isRDelayOut4", 0, 10}}},
};

// Loads the controls of the window from one model.
class WindowLoader {
public:
    WindowLoader(TfmMain& window, const LUnitControl& unit)
        : w(window)
        , u(unit)
    {
    }

    // A slider takes the position (held within its range); a position that
    // does not move runs the change handler all the same.
    Slider* LoadSlider(const QString& name, int position)
    {
        auto* s = w.FindComponent<Slider>(name);
        if (s == nullptr) {
            return nullptr;
        }
        const int p = std::clamp(position, s->Min(), s->Max());
        if (s->Position() == p) {
            if (s->OnChange) {
                s->OnChange(s);
            }
        } else {
            s->SetPosition(p);
        }
        return s;
    }

    // A slider takes the position of the value, as its row places it.
    Slider* LoadValue(const QString& name, int value)
    {
        return LoadSlider(name, w.ValueOf(name).Position(value));
    }

    // An up-down takes the position of the value; its text is the row's.
    UpDown* LoadUpDown(const QString& name, int value)
    {
        auto* ud = w.FindComponent<UpDown>(name);
        if (ud != nullptr) {
            ud->SetPosition(w.ValueOf(name).Position(value));
        }
        return ud;
    }

    // One button of a set per value of the span: the button of the value is
    // pressed, and a value outside the set presses none.
    void LoadChoice(const QString& prefix, ParamRanges::Span values, int value)
    {
        for (int v = values.min; v <= values.max; ++v) {
            if (auto* b = w.FindComponent<BitmapButton>(prefix + QString::number(v))) {
                b->SetDown(v == value);
            }
        }
    }

    // A two-state button takes its state, and the caption of its state's key.
    void LoadSwitch(const QString& name, bool down, const QString& onKey = {}, const QString& offKey = {})
    {
        auto* b = w.FindComponent<BitmapButton>(name);
        if (b == nullptr) {
            return;
        }
        b->SetDown(down);
        if (!onKey.isEmpty()) {
            b->SetCaption(w.GetLangText(down ? onKey : offKey));
        }
    }

    void SetText(const QString& name, const QString& text)
    {
        if (auto* box = w.FindComponent<ValueBox>(name)) {
            box->SetText(text);
        }
    }

    // A channel level and its twin on the gain page.
    void LoadLevel(int c)
    {
        const QString x = TfmMain::ChannelSuffix(c);
        const ModelChannel mc = ModelChannelOf(c);
        if (Slider* s = LoadValue("isGain" + x, u.GetGain(mc.side, mc.channel))) {
            LoadSlider("isGainBackup" + x, s->Position());
        }
    }

    // Band rule: every band shown active, since the model keeps no bypass.
    void LoadBands(int c)
    {
        auto* table = w.FindComponent<TMyPEQHpLp>("peqPeq" + TfmMain::ChannelSuffix(c));
        if (table == nullptr) {
            return;
        }
        const ModelChannel mc = ModelChannelOf(c);
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            const TPeqBand band = u.GetPeqBand(mc.side, mc.channel, unsigned(b));
            const float hz = float(1000.0 * std::pow(FreqStepRatio, int(band.freqIndex) - FreqIndexOf1kHz));
            table->SetFreqValue(b, hz);
            table->SetQValue(b, float(band.qIndex));
            table->SetGainValue(b, float((int(band.gainIndex) - GainIndexOf0dB) * 0.5));
            table->SetTypeValue(b, band.type);
            table->SetBypassValue(b, false);
        }
    }

    // The low-cut filter of InA, InB or Out3: frequency, slope and bypass.
    // A slope of 0 is the bypass and leaves the slope list as it was.
    void LoadLowCut(int c)
    {
        const QString x = TfmMain::ChannelSuffix(c);
        const ModelChannel mc = ModelChannelOf(c);
        const TCutFilter cut = u.GetHighPass(mc.side, mc.channel);
        if (Slider* s = LoadValue("isLowCutFreq" + x, int(cut.freqIndex & 0xFFFF))) {
            SetText("cvdLowCutFreq" + x, FreqText(s->Position()));
        }
        const int slope = int(cut.slopeType & 0xFF);
        if (slope != 0) {
            if (auto* list = w.FindComponent<ComboBox>("rzcLowCutSlop" + x)) {
                list->SetItemIndex(slope - 1);
            }
        }
        LoadSwitch("rzbLowCutBypass" + x, slope == 0);
    }

    void LoadHighCutOut3()
    {
        const TCutFilter cut = u.GetLowPass(1, 2);
        if (Slider* s = LoadValue(QStringLiteral("isHighCutFreqOut3"), int(cut.freqIndex & 0xFFFF))) {
            SetText(QStringLiteral("cvdHighCutFreqOut3"), FreqText(s->Position()));
        }
        if (auto* list = w.FindComponent<ComboBox>(QStringLiteral("rzcHighCutSlopOut3"))) {
            list->SetItemIndex(int(cut.slopeType & 0xFF) - 1);
        }
    }

    // Limiter of InA or InB on its page and on the gain page.
    void LoadInputLimiter(int c)
    {
        const QString x = TfmMain::ChannelSuffix(c);
        UpDown* ud = LoadUpDown("udLimit" + x, u.GetLimit(0, unsigned(c)));
        if (ud == nullptr) {
            return;
        }
        const QString text = w.ValueOf(ud).Text(ud->Position());
        SetText("cvdLimit" + x, text);
        if (auto* twin = w.FindComponent<UpDown>("udLimitBackup" + x)) {
            twin->SetPosition(ud->Position());
        }
        SetText("cvdLimitBackup" + x, text);
    }

    void LoadOut5Limiter()
    {
        UpDown* ud = LoadUpDown(QStringLiteral("udLimitOut5"), u.GetLimit(0, 6));
        if (ud == nullptr) {
            return;
        }
        // The refresh writes this limiter wider than a step does.
        const QString text = Out5LimiterRefreshText(ud->Position());
        SetText(QStringLiteral("cvdLimitOut5"), text);
        if (auto* twin = w.FindComponent<UpDown>(QStringLiteral("udLimitBackupOut5"))) {
            twin->SetPosition(ud->Position());
        }
        SetText(QStringLiteral("cvdLimitBackupOut5"), text);
    }

    // The effect output level on the effect page and its twin.
    void LoadEffectLevel()
    {
        Slider* s = LoadValue(QStringLiteral("isGainOut5"), u.GetEffectGain());
        if (s != nullptr) {
            LoadSlider(QStringLiteral("isGainBackupOut5"), s->Position());
        }
    }

    void LoadOutputRow(const OutputPage& page, OutRow row)
    {
        const int c = page.channel;
        const QString x = TfmMain::ChannelSuffix(c);
        const unsigned ch = ModelChannelOf(c).channel;
        switch (row) {
        case OutRow::Balance:
            LoadValue("isBal" + x, u.GetBalance(1, ch));
            break;
        case OutRow::EffectSwitch:
            LoadSwitch("rzbBalEff" + x, u.GetMicEffect(1, ch) != 0, QLatin1String(page.effectOn),
                       QLatin1String(page.effectOff));
            break;
        case OutRow::Bands:
            LoadBands(c);
            break;
        case OutRow::CutFilters:
            LoadLowCut(c);
            LoadHighCutOut3();
            break;
        case OutRow::Agc:
            LoadAgc();
            break;
        case OutRow::Level:
            LoadLevel(c);
            break;
        case OutRow::Delays:
            for (const OutputPage::Delay& d : page.delays) {
                LoadValue(QLatin1String(d.slider), u.GetDelay(d.side, d.channel));
            }
            break;
        case OutRow::Phase:
            LoadSwitch("rzbPhase" + x, u.GetPolarity(unsigned(c + 1)) != 0, QLatin1String(page.phaseOn),
                       QLatin1String(page.phaseOff));
            break;
        case OutRow::Threshold:
            if (Slider* s = LoadValue("isCompThreshold" + x, u.GetComp(1, ch).threshold)) {
                SetText("cvdCompThreshold" + x, w.ValueOf(s).Text(s->Position()));
            }
            break;
        case OutRow::Mute: {
            const bool on = u.GetMute(1, ch) != 0;
            LoadSwitch("rzbGainMute" + x, on);
            LoadSwitch("rzbGainMuteBackup" + x, on);
            break;
        }
        }
    }

    // The up-down's change handler shows the value and stores it back; a
    // position that does not move is shown here.
    void LoadAgc()
    {
        if (UpDown* ud = LoadUpDown(QStringLiteral("udOut3Agc"), u.GetOut3Agc())) {
            SetText(QStringLiteral("edOut3Agc"), w.ValueOf(ud).Text(ud->Position()));
        }
    }

private:
    TfmMain& w;
    const LUnitControl& u;
};

} // namespace

void TfmMain::UpdateAll(LUnitControl* model)
{
    if (model == nullptr) {
        return;
    }
    // The controls load from the model as they can show it; the model
    // itself is put back at the end, whatever their handlers stored.
    const LUnitControl held = *model;
    LUnitControl shownModel = model->AsShown();
    LUnitControl* unit = &shownModel;
    // The curves are drawn once, at the end, where band 1 of every channel
    // is selected again.
    ReleaseEqSelections(true);
    FSendSuppressed = true;
    WindowLoader load(*this, *unit);

    // Preset number and name.
    if (auto* label = FindComponent<Label>(QStringLiteral("lbPstNum"))) {
        label->SetCaption(PresetNumberText(FCurPreset));
    }
    if (auto* label = FindComponent<Label>(QStringLiteral("lbPstName"))) {
        const uint8_t* name = unit->GetPresetName();
        qsizetype n = 0;
        while (n < 7 && name[n] != 0) {
            ++n;
        }
        label->SetCaption(LangTable::AnsiToWide(QByteArrayView(name, n)));
    }

    // Microphone page, the effect output's equaliser, limiter and level, and
    // the music pre-gains. The echo and reverb controls and the exciter and
    // BBE dialogs are loaded by their own topics.
    load.LoadSwitch(QStringLiteral("rzbInvInA"), unit->GetPolarity(0) != 0, QStringLiteral("SID_MIC_INV_ON"),
                    QStringLiteral("SID_MIC_INV_OFF"));
    load.LoadChoice(QStringLiteral("rzbFbtLevel"), ParamRanges::FbtLevel, unit->GetFbtLevel());
    load.LoadLowCut(0);
    load.LoadLevel(0);
    load.LoadBands(0);
    load.LoadBands(6);
    load.LoadInputLimiter(0);
    load.LoadOut5Limiter();
    load.LoadSwitch(QStringLiteral("rzbInvEcho"), unit->GetPolarity(1) != 0, QStringLiteral("SID_MIC_INV_ON"),
                    QStringLiteral("SID_MIC_INV_OFF"));
    load.LoadSwitch(QStringLiteral("rzbInvRvb"), unit->GetPolarity(2) != 0, QStringLiteral("SID_MIC_INV_ON"),
                    QStringLiteral("SID_MIC_INV_OFF"));
    load.LoadEffectLevel();
    UpdateEffectControls(unit);
    load.LoadValue(QStringLiteral("isDvdGain"), unit->GetPreGain(0));
    load.LoadValue(QStringLiteral("isBgmGain"), unit->GetPreGain(1));
    UpdateExciterDialog(unit);
    load.LoadSwitch(QStringLiteral("rzbGateInA"), unit->GetAutoMute(0) != 0, QStringLiteral("SID_MUSIC_BBE_ON"),
                    QStringLiteral("SID_MUSIC_BBE_OFF"));

    // Music page.
    load.LoadLowCut(1);
    load.LoadLevel(1);
    load.LoadBands(1);
    load.LoadInputLimiter(1);
    load.LoadChoice(QStringLiteral("rzbIn"), ParamRanges::MusicInput, unit->GetMusicInput());
    load.LoadChoice(QStringLiteral("rzbBackupIn"), ParamRanges::MusicInput, unit->GetMusicInput());
    UpdateBbeDialog(unit);
    load.LoadSwitch(QStringLiteral("rzbGateInB"), unit->GetAutoMute(1) != 0, QStringLiteral("SID_MUSIC_BBE_ON"),
                    QStringLiteral("SID_MUSIC_BBE_OFF"));

    // Output pages.
    for (const OutputPage& page : OutputPages) {
        for (OutRow row : page.rows) {
            load.LoadOutputRow(page, row);
        }
    }
    load.LoadSwitch(QStringLiteral("rzbAllMute"), unit->GetMute(1, 9) != 0);

    // Working status: shown, stored and sent directly, also now.
    const int status = unit->GetWorkStatus();
    SetWorkStatus(status);
    static constexpr const char* kStatusItems[] = {"Memorize", "Forget", "U01"};
    for (int i = 0; i < 3; ++i) {
        SetChecked(QLatin1String(kStatusItems[i]), i == status);
    }
    FSendSuppressed = false;

    // Curves of every channel, band 1 selected on every page, and the gain
    // page's copies of the equaliser sums.
    RedrawChannelCurves({0, 1, 2, 3, 4, 5, 6});
    *model = held;
}

// The name of a block of the window in the interface language: its channel
// and its kind ("Echo delay 1", "Mic level").
QString TfmMain::BlockName(const ParamRanges::Block& block) const
{
    const QByteArray channel = QByteArrayLiteral("channel.") + block.channel;
    const QByteArray kind = QByteArrayLiteral("kind.") + block.kind;
    return OwnText(FLanguage, "block").arg(OwnText(FLanguage, channel.constData()), OwnText(FLanguage, kind.constData()));
}

QString TfmMain::ListText(const QStringList& items) const
{
    return items.join(OwnText(FLanguage, "list.separator"));
}

// Once for each image the processor sends, after its parameter read (the
// connection's, a recall's, a factory reset's): the blocks that hold values
// the window cannot show as they are. The message comes once the reply that
// ended the read has been handled, so that the link's worker and the status
// polls go on while it is up.
void TfmMain::TellUnshownValues()
{
    const std::vector<ParamRanges::Block> blocks = FUnit->Unshown();
    if (blocks.empty()) {
        return;
    }
    QStringList names;
    for (const ParamRanges::Block& b : blocks) {
        names << BlockName(b);
    }
    ShowMessageTextLater(OwnText(FLanguage, "values.unshown").arg(ListText(names)));
}
