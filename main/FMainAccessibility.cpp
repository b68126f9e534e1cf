// What a screen reader and a keyboard user get of the main window: every
// control named in the interface language, after the window's own texts;
// the faders read as their boxes show them; the curves described; the
// limiters stepped by keys; Tab in the reading order of each page; and the
// focus on the page in front after a menu command.

#include <QApplication>
#include <QScrollArea>
#include <algorithm>
#include <initializer_list>
#include <span>

#include "controls/CurveTexts.h"
#include "dialogs/FComp.h"
#include "resources/OwnTexts.h"
#include "main/ColumnHeader.h"
#include "main/FMain.h"
#include "main/WindowControls.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/ReadingOrder.h"

namespace {

// One accessible name: the control and the parts joined into its name.
// A part is the caption of a control as the window shows it ("lbGain#"),
// the text of a key ("SID_COMP_THRESHOLD") or one of the program's own words
// ("~value"); '#' is the page's channel suffix. A channel page puts its
// own name (its page button's caption) first.
struct NameRow {
    const char* control;
    std::initializer_list<const char*> parts;
};

const NameRow kFrameNames[] = {
    {"rzbMenuLink", {"SID_CONNECT"}},
    {"rzbAllMute", {"lbAllMute", "rzbAllMute"}},
};

const NameRow kGainPageNames[] = {
    {"fftGainInB", {"lbFftGainInB", "~curve"}},
    {"fftGainInA", {"lbFftGainInA", "~curve"}},
    {"fftGainOut5", {"lbFftGainOut5", "~curve"}},
    {"rzbBackupIn0", {"lbBackupInSelect", "rzbBackupIn0"}},
    {"rzbBackupIn1", {"lbBackupInSelect", "rzbBackupIn1"}},
    {"rzbBackupIn2", {"lbBackupInSelect", "rzbBackupIn2"}},
    {"rzbBackupIn3", {"lbBackupInSelect", "rzbBackupIn3"}},
    {"rzbBackupIn4", {"lbBackupInSelect", "rzbBackupIn4"}},
};

// The strips of the gain page, for the channels that have them.
const NameRow kStripNames[] = {
    {"isGainBackup#", {"lbGainBackup#", "lbGain#"}},
};
const NameRow kStripLimitNames[] = {
    {"cvdLimitBackup#", {"lbGainBackup#", "lbLimitBackup#"}},
    {"rzsLimitAddBackup#", {"lbGainBackup#", "lbLimitBackup#", "rzsLimitAddBackup#"}},
    {"rzsLimitSubBackup#", {"lbGainBackup#", "lbLimitBackup#", "rzsLimitSubBackup#"}},
};
const NameRow kStripMuteNames[] = {
    {"rzbGainMuteBackup#", {"lbGainBackup#", "rzbGainMuteBackup#"}},
};

// Blocks that several channel pages share.
const NameRow kCurveNames[] = {
    {"vrbEqReset#", {"vrbEqReset#"}},
    {"vrbEqShowAll#", {"vrbEqShowAll#"}},
    {"fftDraw#", {"~curve"}},
};
const NameRow kVerticalEqNames[] = {
    {"isEqFreq#", {"lbEqParam#", "lbEqFreq#"}},
    {"isEqBw#", {"lbEqParam#", "lbEqBw#"}},
    {"isEqGain#", {"lbEqParam#", "lbEqGain#"}},
};
const NameRow kHorizontalEqNames[] = {
    {"isEqFreq#", {"SID_BD_PEQ", "rzsEqFreq#"}},
    {"isEqBw#", {"SID_BD_PEQ", "rzsEqBw#"}},
    {"isEqGain#", {"SID_BD_PEQ", "rzsEqGain#"}},
};
const NameRow kLevelNames[] = {
    {"isGain#", {"lbGain#"}},
};
const NameRow kLimitNames[] = {
    {"cvdLimit#", {"lbLimit#"}},
    {"rzsLimitAdd#", {"lbLimit#", "rzsLimitAdd#"}},
    {"rzsLimitSub#", {"lbLimit#", "rzsLimitSub#"}},
};
const NameRow kGateNames[] = {
    {"rzbGate#", {"lbGate#"}},
};
const NameRow kOutputNames[] = {
    {"rzbPhase#", {"~polarity"}},
    {"rzbGainMute#", {"rzbGainMute#"}},
    {"isCompThreshold#", {"lbComp#", "SID_COMP_THRESHOLD"}},
    {"ilrCompLed#", {"lbComp#", "SID_COMP_LED"}},
    {"rzbComp#", {"lbComp#", "rzbComp#"}},
};
const NameRow kBalanceNames[] = {
    {"isBal#", {"lbBal#"}},
    {"rzbBalEff#", {"lbBal#", "SID_PANEL_EFFECT"}},
};
const NameRow kDelayNames[] = {
    {"isDelay#", {"lbDelay#"}},
    {"cvdMeter#", {"lbDelay#", "~distance"}},
};
const NameRow kLRDelayNames[] = {
    {"isLDelay#", {"lbLDelay#"}},
    {"cvdLMeter#", {"lbLDelay#", "~distance"}},
    {"isRDelay#", {"lbRDelay#"}},
    {"cvdRMeter#", {"lbRDelay#", "~distance"}},
};

// What one channel page has of its own.
const NameRow kMicNames[] = {
    {"rzbInvInA", {"~polarity"}},
    {"rzsExciterSetup", {"lbExciter", "rzsExciterSetup"}},
    {"isLowCutFreqInA", {"lbLowCutFreqInA"}},
    {"rzcLowCutSlopInA", {"lbLowCutFreqInA", "lbLowCutSlopInA"}},
    {"rzbLowCutBypassInA", {"lbLowCutFreqInA", "rzbLowCutBypassInA"}},
    {"rzbFbtLevel0", {"lbFbt", "rzbFbtLevel0"}},
    {"rzbFbtLevel1", {"lbFbt", "rzbFbtLevel1"}},
    {"rzbFbtLevel2", {"lbFbt", "rzbFbtLevel2"}},
    {"rzbFbtLevel3", {"lbFbt", "rzbFbtLevel3"}},
    {"rzbFbtLevel4", {"lbFbt", "rzbFbtLevel4"}},
    {"rzbFbtLevel5", {"lbFbt", "rzbFbtLevel5"}},
    {"rzbFbtLevel6", {"lbFbt", "rzbFbtLevel6"}},
};
const NameRow kMusicNames[] = {
    {"rzbIn0", {"lbInSelect", "rzbIn0"}},
    {"rzbIn1", {"lbInSelect", "rzbIn1"}},
    {"rzbIn2", {"lbInSelect", "rzbIn2"}},
    {"rzbIn3", {"lbInSelect", "rzbIn3"}},
    {"rzbIn4", {"lbInSelect", "rzbIn4"}},
    {"rzsBBESetup", {"lbBBE", "rzsBBESetup"}},
    {"isLowCutFreqInB", {"lbLowCutInB"}},
    {"rzcLowCutSlopInB", {"lbLowCutInB", "lbLowCutSlopInB"}},
    {"rzbLowCutBypassInB", {"lbLowCutInB", "rzbLowCutBypassInB"}},
    {"isDvdGain", {"lbDvdGain", "lbGainInB"}},
    {"isBgmGain", {"lbBgmGain", "lbGainInB"}},
};
const NameRow kWooferNames[] = {
    {"isLowCutFreqOut3", {"lbLowCutOut3"}},
    {"rzcLowCutSlopOut3", {"lbLowCutOut3", "lbLowCutSlopOut3"}},
    {"rzbLowCutBypassOut3", {"lbLowCutOut3", "rzbLowCutBypassOut3"}},
    {"isHighCutFreqOut3", {"lbHighCutOut3"}},
    {"rzcHighCutSlopOut3", {"lbHighCutOut3", "lbHighCutSlopOut3"}},
    {"edOut3Agc", {"lbAgcOut3"}},
    {"udOut3Agc", {"lbAgcOut3"}},
};
// Each control of the echo and of the reverb says its block (the captions
// of the two level faders, "Echo" and "Reverb"); the reverb's cut filters
// are named as the filters they are, apart from the equaliser's cut types.
const NameRow kEffectNames[] = {
    {"isEchoGain", {"lbEchoGain"}},
    {"isEchoRepeat", {"lbEchoGain", "lbEchoRepeat"}},
    {"isEchoDelay", {"lbEchoGain", "lbEchoDelay"}},
    {"isEchoRepeat2", {"lbEchoGain", "lbEchoRepeat2"}},
    {"isEchoDelay2", {"lbEchoGain", "lbEchoDelay2"}},
    {"isEchoDouble", {"lbEchoGain", "lbEchoDouble"}},
    {"rzbInvEcho", {"lbInvEcho", "~polarity"}},
    {"rzbEchoMode", {"lbEchoGain", "SID_OUT5_ECHO_STEREO"}},
    {"isRvbGain", {"lbRvbGain"}},
    {"isRvbTime", {"lbRvbGain", "lbRvbTime"}},
    {"isRvbPreDelay", {"lbRvbGain", "lbRvbPreDelay"}},
    {"isRvbExciter", {"lbRvbGain", "lbRvbExciter"}},
    {"isRvbLowCut", {"lbRvbGain", "~highPass"}},
    {"isRvbHighCut", {"lbRvbGain", "~lowPass"}},
    {"rzbInvRvb", {"lbInvRvb", "~polarity"}},
    {"isGainOut5", {"lbGainOut5"}},
};

// The blocks of each channel page, by channel 0-6.
struct PageNames {
    int channel;
    std::initializer_list<std::span<const NameRow>> blocks;
};
const PageNames kPageNames[] = {
    {0, {kCurveNames, kVerticalEqNames, kLevelNames, kLimitNames, kGateNames, kMicNames}},
    {1, {kCurveNames, kVerticalEqNames, kLevelNames, kLimitNames, kGateNames, kMusicNames}},
    {2, {kCurveNames, kVerticalEqNames, kLevelNames, kOutputNames, kLRDelayNames}},
    {3, {kCurveNames, kVerticalEqNames, kLevelNames, kOutputNames, kBalanceNames, kDelayNames}},
    {4, {kCurveNames, kHorizontalEqNames, kLevelNames, kOutputNames, kBalanceNames, kDelayNames, kWooferNames}},
    {5, {kCurveNames, kVerticalEqNames, kLevelNames, kOutputNames, kBalanceNames, kLRDelayNames}},
    {6, {kCurveNames, kHorizontalEqNames, kLimitNames, kEffectNames}},
};

QString Expand(const char* pattern, const QString& suffix)
{
    return QString::fromLatin1(pattern).replace(QLatin1Char('#'), suffix);
}

// The text of one part of a name (see NameRow).
QString PartText(const TfmMain& window, const QString& part)
{
    if (part.startsWith(QLatin1Char('~'))) {
        return OwnText(window.GetLanguage(), part.mid(1).toLatin1().constData());
    }
    if (part.startsWith(QLatin1String("SID_"))) {
        return Label::ShownText(window.GetLangText(part));
    }
    QObject* c = window.FindComponent(part);
    if (auto* label = dynamic_cast<Label*>(c)) {
        return Label::ShownText(label->Caption()).simplified();
    }
    if (auto* button = dynamic_cast<BitmapButton*>(c)) {
        return Label::ShownText(button->Caption()).simplified();
    }
    qFatal("naming: no label or button %s", qPrintable(part));
}

void NameRows(const TfmMain& window, std::span<const NameRow> rows, const QString& suffix, const QString& owner)
{
    for (const NameRow& row : rows) {
        QWidget* control = window.FindComponent<QWidget>(Expand(row.control, suffix));
        if (control == nullptr) {
            // As a binding: a row without its control is a fault of the
            // tables, which every test that makes the window finds.
            qFatal("naming: no control %s", qPrintable(Expand(row.control, suffix)));
        }
        QStringList parts;
        if (!owner.isEmpty()) {
            parts << owner;
        }
        for (const char* p : row.parts) {
            parts << PartText(window, Expand(p, suffix));
        }
        const QString name = parts.join(u' ');
        SetAccessibleName(control, name);
        if (auto* arrows = dynamic_cast<UpDown*>(control)) {
            arrows->SetArrowNames(name + u' ' + OwnText(window.GetLanguage(), "up"),
                                  name + u' ' + OwnText(window.GetLanguage(), "down"));
        }
    }
}

// The box or label that shows a slider's value. The equaliser sliders of
// Out3 and Out5 show their values in labels, every other slider in the
// value box of its own name.
QWidget* ValueDisplayOf(const TfmMain& window, const Slider* slider)
{
    const QString rest = slider->objectName().mid(2);
    const bool labelled = rest.startsWith(QLatin1String("Eq")) &&
                          (rest.endsWith(QLatin1String("Out3")) || rest.endsWith(QLatin1String("Out5")));
    return window.FindComponent<QWidget>((labelled ? QStringLiteral("lb") : QStringLiteral("cvd")) + rest);
}

QString FromStd(const std::string& text)
{
    return QString::fromLatin1(text.c_str());
}

// What a fader's display shows at a position, for the faders whose range
// a screen reader reads in the display's unit and whose layout row does not
// say it (the levels, delays, balances, thresholds and pre-gains take
// their rows' texts when they are built): the same functions that write
// the displays. By the fader's name without its channel suffix.
struct FaderText {
    const char* prefix;
    Slider::TextAt text;
};
const FaderText kFaderTexts[] = {
    {"isEqFreq", [](int p) { return FromStd(FreqIndexText(p)); }},
    {"isEqBw", [](int p) { return FromStd(EqQText(p)); }},
    {"isEqGain", [](int p) { return FromStd(EqGainText(p)); }},
    {"isLowCutFreq", [](int p) { return FromStd(FreqIndexText(p)); }},
    {"isHighCutFreq", [](int p) { return FromStd(FreqIndexText(p)); }},
};

// The gain page's curves show the sums of these channels.
struct GainCurve {
    const char* plot;
    int channel;
};
constexpr GainCurve kGainCurves[] = {{"fftGainInA", 0}, {"fftGainInB", 1}, {"fftGainOut5", 6}};

// The limiter boxes that the keys step, with their channels.
const char* const kLimitBoxes[] = {"cvdLimit", "cvdLimitBackup"};

} // namespace

void TfmMain::NameControls()
{
    NameRows(*this, kFrameNames, {}, {});
    NameRows(*this, kGainPageNames, {}, {});
    for (int c = 0; c < kChannelCount; ++c) {
        const QString x = ChannelSuffix(c);
        NameRows(*this, kStripNames, x, {});
        if (std::ranges::find(kLimiterChannels, c) != kLimiterChannels.end()) {
            NameRows(*this, kStripLimitNames, x, {});
        } else {
            NameRows(*this, kStripMuteNames, x, {});
        }
    }
    for (const PageNames& page : kPageNames) {
        NameChannelPage(page.channel);
    }
    NameValueBoxes(FCanvas);
    for (const GainCurve& curve : kGainCurves) {
        if (auto* plot = FindComponent<QWidget>(QString::fromLatin1(curve.plot))) {
            SetAccessibleDescription(plot, CurveDescription(curve.channel, false));
        }
    }
}

void TfmMain::NameChannelPage(int c)
{
    const auto page = std::ranges::find(kPageNames, c, &PageNames::channel);
    if (page == std::end(kPageNames)) {
        return;
    }
    const QString x = ChannelSuffix(c);
    const QString owner = PartText(*this, QStringLiteral("rzbMenu") + x);
    for (std::span<const NameRow> block : page->blocks) {
        NameRows(*this, block, x, owner);
    }
    if (TMyPEQHpLp* table = BandTable(c)) {
        QStringList columns;
        if (auto* header = FindComponent<ColumnHeader>(QStringLiteral("rzsEq") + x)) {
            columns = header->ColumnNames();
        }
        table->SetAccessibleTexts(owner, OwnText(FLanguage, "band"), columns);
        // The band buttons head the table's rows and are named as the rows.
        for (int r = 0; r < EqBandCounts[std::size_t(c)]; ++r) {
            if (QWidget* button = table->RowHeader(r)) {
                SetAccessibleName(button, table->RowName(r));
            }
        }
    }
    DescribeCurve(c);
    for (const QString& group : {QStringLiteral("rzgFft") + x, QStringLiteral("rzgParam") + x}) {
        NameValueBoxes(FindComponent<QWidget>(group));
    }
}

void TfmMain::NameValueBoxes(QWidget* area)
{
    if (area == nullptr) {
        return;
    }
    // A value box beside a fader reads as the fader's value.
    for (Slider* slider : area->findChildren<Slider*>()) {
        auto* box = dynamic_cast<ValueBox*>(ValueDisplayOf(*this, slider));
        if (box != nullptr && !slider->accessibleName().isEmpty()) {
            SetAccessibleName(box, slider->accessibleName() + u' ' + OwnText(FLanguage, "value"));
        }
    }
}

QString TfmMain::CurveDescription(int c, bool withSelection) const
{
    const QString channel = PartText(*this, QStringLiteral("rzbMenu") + ChannelSuffix(c));
    const QString bands = QString::number(EqBandCounts[std::size_t(c)]);
    const TMyPEQHpLp* table = BandTable(c);
    const int band = SelectedBand(c);
    if (!withSelection || table == nullptr || band < 0) {
        return OwnText(FLanguage, "curve.bands").arg(channel, bands);
    }
    return OwnText(FLanguage, "curve.selected")
        .arg(channel, bands, QString::number(band + 1), TMyPEQHpLp::FrequencyText(table->GetFreqValue(band)),
             TMyPEQHpLp::GainText(table->GetGainValue(band)), TMyPEQHpLp::QText(table->GetQValue(band)));
}

void TfmMain::DescribeCurve(int c)
{
    if (LMyFFTDraw* plot = PlotControl(c)) {
        SetAccessibleDescription(plot, CurveDescription(c, true));
    }
}

void TfmMain::SetUpAccessibility()
{
    // The scroll area around the canvas is no control.
    FScroll->setFocusPolicy(Qt::NoFocus);
    for (int page = 0; page <= kGainPage; ++page) {
        if (auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + PageSuffix(page))) {
            button->SetPageTab(true);
        }
    }
    for (Slider* slider : FCanvas->findChildren<Slider*>()) {
        slider->SetValueDisplay(ValueDisplayOf(*this, slider));
    }
    for (int c = 0; c < kChannelCount; ++c) {
        for (const FaderText& fader : kFaderTexts) {
            if (auto* slider = FindComponent<Slider>(QLatin1String(fader.prefix) + ChannelSuffix(c))) {
                slider->SetTextAt(fader.text);
            }
        }
    }
    SetEffectFaderTexts();
    // The band buttons head the rows of their band tables.
    for (int c = 0; c < kChannelCount; ++c) {
        if (TMyPEQHpLp* table = BandTable(c)) {
            for (int n = 1; n <= EqBandCounts[std::size_t(c)]; ++n) {
                table->SetRowHeader(n - 1, FindComponent<QWidget>(QStringLiteral("rzbEq%1").arg(n) + ChannelSuffix(c)));
            }
        }
        // The keyboard steers the selected band from this box.
        if (auto* box = FindComponent<ValueBox>(QStringLiteral("cvdEqFreq") + ChannelSuffix(c))) {
            box->SetStepping(true);
        }
    }
    // The limiter buttons take no focus (a step hands it to the link
    // button); the limiter's box takes the keys instead.
    for (const char* prefix : kLimitBoxes) {
        for (int c : kLimiterChannels) {
            auto* box = FindComponent<ValueBox>(QLatin1String(prefix) + ChannelSuffix(c));
            if (box == nullptr) {
                continue;
            }
            box->SetStepping(true);
            box->OnKeyDown = [this, c](QObject*, int& key, Qt::KeyboardModifiers) { LimitBoxKeyDown(c, key); };
        }
    }
    SetTabOrderToReadingOrder(FCanvas);
    SetUpPageKeys();
}

// Up and Down step the limiter as its buttons do; Page Up and Page Down
// step it by its level fader's page.
void TfmMain::LimitBoxKeyDown(int c, int& key)
{
    auto* fader = FindComponent<Slider>(c == kEffectChannel ? QStringLiteral("isGainOut5") : QStringLiteral("isGain") + ChannelSuffix(c));
    const int page = fader ? fader->PageSize() : 1;
    int step = 0;
    switch (key) {
    case Qt::Key_Up: step = 1; break;
    case Qt::Key_Down: step = -1; break;
    case Qt::Key_PageUp: step = page; break;
    case Qt::Key_PageDown: step = -page; break;
    default: return;
    }
    key = 0;
    StepLimiter(c, step);
}

bool TfmMain::OnPageInFront(const QWidget* w) const
{
    const QString x = PageSuffix(FPage);
    for (const QString& group : {QStringLiteral("rzgFft") + x, QStringLiteral("rzgParam") + x}) {
        const QWidget* g = FindComponent<QWidget>(group);
        if (g != nullptr && w != nullptr && g->isAncestorOf(w)) {
            return true;
        }
    }
    return false;
}

void TfmMain::FocusPageInFront()
{
    if (OnPageInFront(QApplication::focusWidget()) || OnPageInFront(focusWidget())) {
        return;
    }
    for (QWidget* w : ReadingOrder(FCanvas)) {
        if (OnPageInFront(w) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
