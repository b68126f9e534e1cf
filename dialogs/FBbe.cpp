/*
 * Builds the BBE dialog and turns its controls into device commands. The constructor lays out the
 * mode group (three grouped buttons and a help button), two bands of two slider columns each, and
 * two reference buttons, then hands the band sliders and boxes to BandPairDialog through SetBands.
 * BandChange and ApplyReference from that base call back into StoreBand, which reads the slider
 * positions. Unless the values come from a reference, StoreBand replaces them with the values the
 * unit keeps, records the band with the host and sends a crossover command. FormShow sets the
 * captions first and only then builds the accessible names from them.
 */
#include "dialogs/FBbe.h"

#include <tuple>

#include "dialogs/DialogHost.h"
#include "dialogs/EffectDialogParts.h"
#include "dialogs/FBbeInformation.h"
#include "link/BbeLowBand.h"
#include "link/CM_QVT.h"
#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "link/ParamRanges.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

TfmBbe* fmBbe = nullptr;

namespace {

using namespace EffectDialogParts;

// Band selectors of the crossover command.
constexpr uint8_t kLowFromReference = 0;
// Selector for the high band; its pair is always sent whole.
constexpr uint8_t kHigh = 1;
// Selector used when the low band goes out as a bare gain position instead of its stored pair.
constexpr uint8_t kLowFromSliders = 4;
// The high band's second value is fixed; its gain slider places its first
// value by the scale of ParamRanges.
constexpr uint8_t kHighSecond = 2;
// Maps between the high gain slider's position and the first value that is stored and sent.
constexpr ParamRanges::Scale kHighGain = ParamRanges::BbeHighGainScale;

// The caption is left empty here; FormShow or the caller fills it in.
BitmapButton* MakeButton(QWidget* parent, const char* name, const QRect& place, int tag)
{
    auto* b = new BitmapButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    SetTag(b, tag);
    return b;
}

} // namespace

TfmBbe::TfmBbe(DialogHost& host, QWidget* parent)
    : BandPairDialog(host, parent)
{
    setObjectName(QStringLiteral("fmBbe"));
    StyleForm(this, 368, 399);

    rzgBbeMode = MakeGroup(this, "rzgBbeMode", QRect(10, 10, 348, 84));
    lbBbeMode = MakeTitle(rzgBbeMode, "lbBbeMode", QRect(8, 6, 300, 18));
    lbBbeMode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rzbMode0 = MakeButton(rzgBbeMode, "rzbMode0", QRect(12, 36, 96, 34), 0);
    rzbMode1 = MakeButton(rzgBbeMode, "rzbMode1", QRect(114, 36, 96, 34), 1);
    rzbMode2 = MakeButton(rzgBbeMode, "rzbMode2", QRect(216, 36, 96, 34), 2);
    // The three mode buttons share group index 2 and one handler, which tells them apart only by
    // their tags 0, 1 and 2, so those tags must stay the mode numbers the host expects.
    for (BitmapButton* b : {rzbMode0, rzbMode1, rzbMode2}) {
        b->SetGroupIndex(2);
        b->OnClick = [this](QObject* s) { rzbMode0Click(s); };
    }
    // Off is shown pressed at the start; the constructor sends nothing to the device.
    rzbMode0->SetDown(true);
    sbBbeAuto = MakeButton(rzgBbeMode, "sbBbeAuto", QRect(318, 42, 22, 22), 0);
    sbBbeAuto->SetCaption(QStringLiteral("?"));
    sbBbeAuto->OnClick = [this](QObject* s) { sbBbeAutoClick(s); };

    rzgBbeLow = MakeGroup(this, "rzgBbeLow", QRect(10, 100, 170, 250));
    lbBbeLow = MakeTitle(rzgBbeLow, "lbBbeLow", QRect(0, 6, 170, 18));
    namespace V = ParamRanges;
    // The starting positions 49, 10, 260 and 5 of the four sliders are the same numbers
    // bnExpertClick passes to ApplyReference. The frequency sliders page by 5, the gain sliders by
    // 2, and the tags are 0 for frequency and 1 for gain.
    const SliderColumn lowFreq = MakeSliderColumn(
        rzgBbeLow, {"BbeLowFreq", QRect(6, 28, 77, 216), V::BbeLowFreq.min, V::BbeLowFreq.max, 49, 5, 0, true});
    const SliderColumn lowGain = MakeSliderColumn(
        rzgBbeLow, {"BbeLowGain", QRect(87, 28, 77, 216), V::BbeLowGain.min, V::BbeLowGain.max, 10, 2, 1, true});
    rzgBbeHigh = MakeGroup(this, "rzgBbeHigh", QRect(188, 100, 170, 250));
    lbBbeHigh = MakeTitle(rzgBbeHigh, "lbBbeHigh", QRect(0, 6, 170, 18));
    const SliderColumn highFreq = MakeSliderColumn(
        rzgBbeHigh, {"BbeHighFreq", QRect(6, 28, 77, 216), V::BbeHighFreq.min, V::BbeHighFreq.max, 260, 5, 0, true});
    // The high band's gain h is stored as h + 24.
    const SliderColumn highGain =
        MakeSliderColumn(rzgBbeHigh, {"BbeHighGain", QRect(87, 28, 77, 216), kHighGain.LowestPosition(),
                                      kHighGain.HighestPosition(), 5, 2, 1, true});
    // The columns are copied into the public fields that the handlers, FormShow and StoreBand
    // read.
    rzgBbeLowFreq = lowFreq.group;
    lbBbeLowFreq = lowFreq.label;
    isBbeLowFreq = lowFreq.slider;
    cvdBbeLowFreq = lowFreq.box;
    rzgBbeLowGain = lowGain.group;
    lbBbeLowGain = lowGain.label;
    isBbeLowGain = lowGain.slider;
    cvdBbeLowGain = lowGain.box;
    rzgBbeHighFreq = highFreq.group;
    lbBbeHighFreq = highFreq.label;
    isBbeHighFreq = highFreq.slider;
    cvdBbeHighFreq = highFreq.box;
    rzgBbeHighGain = highGain.group;
    lbBbeHighGain = highGain.label;
    isBbeHighGain = highGain.slider;
    cvdBbeHighGain = highGain.box;

    // The low band's gain reads 5 % a step, the high band's 10 %.
    SetBands({isBbeLowFreq, cvdBbeLowFreq, isBbeLowGain, cvdBbeLowGain, true, 5},
             {isBbeHighFreq, cvdBbeHighFreq, isBbeHighGain, cvdBbeHighGain, false, 10});
    // Both sliders of a band share one handler, so moving either frequency or gain stores and
    // sends the whole band.
    for (Slider* s : {isBbeLowFreq, isBbeLowGain}) {
        s->OnChange = [this](QObject* o) { isBbeLowFreqChange(o); };
    }
    for (Slider* s : {isBbeHighFreq, isBbeHighGain}) {
        s->OnChange = [this](QObject* o) { isBbeHighFreqChange(o); };
    }

    bnExpert = MakeButton(this, "bnExpert", QRect(50, 358, 120, 32), 0);
    bnExpert->OnClick = [this](QObject* s) { bnExpertClick(s); };
    bnKaraoke = MakeButton(this, "bnKaraoke", QRect(198, 358, 120, 32), 0);
    bnKaraoke->OnClick = [this](QObject* s) { bnKaraokeClick(s); };
    CenterOnScreen();
}

// Delegates to BbeLowBand, so the dialog and the unit share one mapping from gain position to
// stored pair.
uint8_t TfmBbe::LowFirstValue(int g)
{
    return BbeLowBand::First(g);
}

uint8_t TfmBbe::LowSecondValue(int g)
{
    return BbeLowBand::Second(g);
}

// Runs on each show, so a language change is picked up the next time the dialog opens.
void TfmBbe::FormShow()
{
    const auto text = [this](const char* key) { return FHost.GetLangText(QString::fromLatin1(key)); };
    SetCaption(text("SID_BBE_TITLE"));
    lbBbeMode->SetCaption(text("SID_BBE_MODE"));
    rzbMode0->SetCaption(text("SID_BBE_OFF"));
    rzbMode1->SetCaption(text("SID_BBE_ON"));
    rzbMode2->SetCaption(text("SID_BBE_AUTO"));
    lbBbeLow->SetCaption(text("SID_BBE_LO_PARAM"));
    lbBbeLowFreq->SetCaption(text("SID_BBE_LO_FREQ"));
    lbBbeLowGain->SetCaption(text("SID_BBE_LO_GAIN"));
    lbBbeHigh->SetCaption(text("SID_BBE_HI_PARAM"));
    lbBbeHighFreq->SetCaption(text("SID_BBE_HI_FREQ"));
    lbBbeHighGain->SetCaption(text("SID_BBE_HI_GAIN"));
    bnExpert->SetCaption(text("SID_BBE_EXPERT"));
    bnKaraoke->SetCaption(text("SID_BBE_KARAOKE"));
    const QString& language = FHost.GetLanguage();
    // Reads the captions that were set just above; moving these calls before the SetCaption lines
    // would name the sliders with stale text.
    NameSliderColumn(isBbeLowFreq, cvdBbeLowFreq, {lbBbeLow->Caption(), lbBbeLowFreq->Caption()}, language);
    NameSliderColumn(isBbeLowGain, cvdBbeLowGain, {lbBbeLow->Caption(), lbBbeLowGain->Caption()}, language);
    NameSliderColumn(isBbeHighFreq, cvdBbeHighFreq, {lbBbeHigh->Caption(), lbBbeHighFreq->Caption()}, language);
    NameSliderColumn(isBbeHighGain, cvdBbeHighGain, {lbBbeHigh->Caption(), lbBbeHighGain->Caption()}, language);
    // The small button that explains the auto mode.
    SetAccessibleName(sbBbeAuto, text("SID_BBE_AUTO") + u' ' + text("SID_HELP"));
}

// The low band from the sliders goes out as its gain position with
// selector 4; from a reference, as its two stored values with selector 0,
// appended. The high band's gain is stored offset by 24.
void TfmBbe::StoreBand(bool high, bool reference)
{
    // The high band and the low band take separate branches; each records the band with the host
    // before sending.
    const uint8_t address = FHost.GetDeviceAddress();
    const LUnitControl* unit = FHost.GetUnit();
    if (high) {
        int f = isBbeHighFreq->Position();
        // The first value is converted from the gain position through kHighGain, and the second
        // value starts fixed at kHighSecond (2).
        auto first = static_cast<uint8_t>(kHighGain.Value(isBbeHighGain->Position()));
        uint8_t second = kHighSecond;
        // Only when the values do not come from a reference is each one passed through the unit's
        // Kept with its layout slot, which can return a held value in place of the slider's.
        if (!reference) {
            f = unit->Kept(ParamLayout::BbeHighFreq, f);
            first = static_cast<uint8_t>(unit->Kept(ParamLayout::BbeHighFirst, first));
            second = static_cast<uint8_t>(unit->Kept(ParamLayout::BbeHighSecond, second));
        }
        // The trailing 1 marks the high band when recording; the low band uses 0 below.
        FHost.SetBbeBand(first, f, second, 1);
        FHost.SendCommand(CM_QVT_BBE_XOVER(address, first, f, second, kHigh), false, true);
        return;
    }
    // The low band's pair is derived from the gain position g rather than read from a slider.
    int f = isBbeLowFreq->Position();
    const int g = isBbeLowGain->Position();
    uint8_t first = LowFirstValue(g);
    uint8_t second = LowSecondValue(g);
    if (!reference) {
        f = unit->Kept(ParamLayout::BbeLowFreq, f);
        // The unit gives the pair to use for g, which can differ from the pair g maps to.
        std::tie(first, second) = unit->KeptBbeLowPair(g);
    }
    FHost.SetBbeBand(first, f, second, 0);
    // The sliders send the gain as its position; a held pair that is no
    // position's pair goes out whole, as the reference buttons send a pair.
    if (reference || first != LowFirstValue(g) || second != LowSecondValue(g)) {
        FHost.SendCommand(CM_QVT_BBE_XOVER(address, first, f, second, kLowFromReference), reference, true);
    } else {
        FHost.SendCommand(CM_QVT_BBE_XOVER(address, static_cast<uint8_t>(g), f, 0, kLowFromSliders), false, true);
    }
}

void TfmBbe::isBbeLowFreqChange(QObject* Sender)
{
    // The final argument of BandChange marks which band changed: false is the low band, true the
    // high band.
    BandChange(Sender, false);
}

void TfmBbe::isBbeHighFreqChange(QObject* Sender)
{
    BandChange(Sender, true);
}

void TfmBbe::bnExpertClick(QObject*)
{
    // A reference setting whose numbers match the sliders' starting positions.
    ApplyReference(10, 49, 260, 5);
}

void TfmBbe::bnKaraokeClick(QObject*)
{
    // A second reference setting; it differs from the expert setting in all but its first number.
    ApplyReference(10, 64, 224, 3);
}

// A button's tag, 0 to 2, is passed to the host as the mode; any sender that is not a BitmapButton
// is ignored.
void TfmBbe::rzbMode0Click(QObject* Sender)
{
    if (auto* button = dynamic_cast<BitmapButton*>(Sender)) {
        FHost.SetBbeMode(GetTag(button));
    }
}

void TfmBbe::sbBbeAutoClick(QObject*)
{
    // Does nothing until the information form has been created.
    if (!fmBbeInformation) {
        return;
    }
    // The message is written before ShowModal, and that form's FormShow sets only its title and
    // button, so this text survives the showing.
    fmBbeInformation->lbMessage->SetCaption(FHost.GetLangText(QStringLiteral("SID_BBE_AUTO_MEG")));
    fmBbeInformation->ShowModal();
}
