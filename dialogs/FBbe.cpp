#include "dialogs/FBbe.h"

#include <tuple>

#include "dialogs/EffectDialogParts.h"
#include "dialogs/FBbeInformation.h"
#include "link/BbeLowBand.h"
#include "link/CM_QVT.h"
#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "link/ParamRanges.h"
#include "main/FMain.h"
#include "widgets/Accessibility.h"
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
constexpr uint8_t kHigh = 1;
constexpr uint8_t kLowFromSliders = 4;
// The high band's second value is fixed; its gain is stored offset by 24.
constexpr uint8_t kHighSecond = 2;
constexpr int kGainOffset = ParamRanges::BbeHighGainOffset;

BitmapButton* MakeButton(QWidget* parent, const char* name, const QRect& place, int tag)
{
    auto* b = new BitmapButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    SetTag(b, tag);
    return b;
}

} // namespace

TfmBbe::TfmBbe(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmBbe"));
    StyleForm(this, 368, 399);

    rzgBbeMode = MakeGroup(this, "rzgBbeMode", QRect(10, 10, 348, 84));
    lbBbeMode = MakeTitle(rzgBbeMode, "lbBbeMode", QRect(8, 6, 300, 18));
    lbBbeMode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rzbMode0 = MakeButton(rzgBbeMode, "rzbMode0", QRect(12, 36, 96, 34), 0);
    rzbMode1 = MakeButton(rzgBbeMode, "rzbMode1", QRect(114, 36, 96, 34), 1);
    rzbMode2 = MakeButton(rzgBbeMode, "rzbMode2", QRect(216, 36, 96, 34), 2);
    for (BitmapButton* b : {rzbMode0, rzbMode1, rzbMode2}) {
        b->SetGroupIndex(2);
        b->OnClick = [this](QObject* s) { rzbMode0Click(s); };
    }
    rzbMode0->SetDown(true);
    sbBbeAuto = MakeButton(rzgBbeMode, "sbBbeAuto", QRect(318, 42, 22, 22), 0);
    sbBbeAuto->SetCaption(QStringLiteral("?"));
    sbBbeAuto->OnClick = [this](QObject* s) { sbBbeAutoClick(s); };

    rzgBbeLow = MakeGroup(this, "rzgBbeLow", QRect(10, 100, 170, 250));
    lbBbeLow = MakeTitle(rzgBbeLow, "lbBbeLow", QRect(0, 6, 170, 18));
    namespace V = ParamRanges;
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
        MakeSliderColumn(rzgBbeHigh, {"BbeHighGain", QRect(87, 28, 77, 216), V::BbeHighFirst.min - kGainOffset,
                                      V::BbeHighFirst.max - kGainOffset, 5, 2, 1, true});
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

    isBbeLowFreq->SetTextAt([](int p) { return BandFrequencyText(p, true); });
    isBbeLowGain->SetTextAt([](int p) { return PercentText(p * 5); });
    isBbeHighFreq->SetTextAt([](int p) { return BandFrequencyText(p, false); });
    isBbeHighGain->SetTextAt([](int p) { return PercentText(p * 10); });
    ShowSliderTexts({isBbeLowFreq, isBbeLowGain, isBbeHighFreq, isBbeHighGain});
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

uint8_t TfmBbe::LowFirstValue(int g)
{
    return BbeLowBand::First(g);
}

uint8_t TfmBbe::LowSecondValue(int g)
{
    return BbeLowBand::Second(g);
}

void TfmBbe::FormShow()
{
    const auto text = [](const char* key) { return fmMain->GetLangText(QString::fromLatin1(key)); };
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
    NameSliderColumn(isBbeLowFreq, cvdBbeLowFreq, {lbBbeLow->Caption(), lbBbeLowFreq->Caption()}, fmMain->GetLanguage());
    NameSliderColumn(isBbeLowGain, cvdBbeLowGain, {lbBbeLow->Caption(), lbBbeLowGain->Caption()}, fmMain->GetLanguage());
    NameSliderColumn(isBbeHighFreq, cvdBbeHighFreq, {lbBbeHigh->Caption(), lbBbeHighFreq->Caption()}, fmMain->GetLanguage());
    NameSliderColumn(isBbeHighGain, cvdBbeHighGain, {lbBbeHigh->Caption(), lbBbeHighGain->Caption()}, fmMain->GetLanguage());
    // The small button that explains the auto mode.
    SetAccessibleName(sbBbeAuto, text("SID_BBE_AUTO") + u' ' + text("SID_HELP"));
}

void TfmBbe::StoreLowBand(bool append, bool fromReference)
{
    int f = isBbeLowFreq->Position();
    const int g = isBbeLowGain->Position();
    uint8_t first = LowFirstValue(g);
    uint8_t second = LowSecondValue(g);
    if (!fromReference) {
        const LUnitControl* unit = fmMain->GetUnit();
        f = unit->Kept(ParamLayout::BbeLowFreq, f);
        std::tie(first, second) = unit->KeptBbeLowPair(g);
    }
    fmMain->SetBbeBand(first, f, second, 0);
    const uint8_t address = fmMain->GetDeviceAddress();
    // The sliders send the gain as its position; a held pair that is no
    // position's pair goes out whole, as the reference buttons send a pair.
    if (fromReference || first != LowFirstValue(g) || second != LowSecondValue(g)) {
        fmMain->SendCommand(CM_QVT_BBE_XOVER(address, first, f, second, kLowFromReference), append, true);
    } else {
        fmMain->SendCommand(CM_QVT_BBE_XOVER(address, static_cast<uint8_t>(g), f, 0, kLowFromSliders), append, true);
    }
}

void TfmBbe::StoreHighBand(bool fromReference)
{
    int f = isBbeHighFreq->Position();
    auto first = static_cast<uint8_t>(isBbeHighGain->Position() + kGainOffset);
    uint8_t second = kHighSecond;
    if (!fromReference) {
        const LUnitControl* unit = fmMain->GetUnit();
        f = unit->Kept(ParamLayout::BbeHighFreq, f);
        first = static_cast<uint8_t>(unit->Kept(ParamLayout::BbeHighFirst, first));
        second = static_cast<uint8_t>(unit->Kept(ParamLayout::BbeHighSecond, second));
    }
    fmMain->SetBbeBand(first, f, second, 1);
    fmMain->SendCommand(CM_QVT_BBE_XOVER(fmMain->GetDeviceAddress(), first, f, second, kHigh), false, true);
}

void TfmBbe::isBbeLowFreqChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    if (GetTag(slider) == 0) {
        cvdBbeLowFreq->SetText(BandFrequencyText(slider->Position(), true));
    } else {
        cvdBbeLowGain->SetText(PercentText(slider->Position() * 5));
    }
    if (FLoading == 1) {
        return;
    }
    StoreLowBand(false, false);
}

void TfmBbe::isBbeHighFreqChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    if (GetTag(slider) == 0) {
        cvdBbeHighFreq->SetText(BandFrequencyText(slider->Position(), false));
    } else {
        cvdBbeHighGain->SetText(PercentText(slider->Position() * 10));
    }
    if (FLoading == 1) {
        return;
    }
    StoreHighBand(false);
}

// Both bands go out even when the sliders already stood at the reference.
void TfmBbe::ApplyReference(int lowGain, int lowFreq, int highFreq, int highGain)
{
    FLoading = 1;
    isBbeLowGain->SetPosition(lowGain);
    isBbeLowFreq->SetPosition(lowFreq);
    isBbeHighFreq->SetPosition(highFreq);
    isBbeHighGain->SetPosition(highGain);
    StoreLowBand(true, true);
    StoreHighBand(true);
    FLoading = 0;
}

void TfmBbe::bnExpertClick(QObject*)
{
    ApplyReference(10, 49, 260, 5);
}

void TfmBbe::bnKaraokeClick(QObject*)
{
    ApplyReference(10, 64, 224, 3);
}

void TfmBbe::rzbMode0Click(QObject* Sender)
{
    if (auto* button = dynamic_cast<BitmapButton*>(Sender)) {
        fmMain->SetBbeMode(GetTag(button));
    }
}

void TfmBbe::sbBbeAutoClick(QObject*)
{
    if (!fmBbeInformation) {
        return;
    }
    fmBbeInformation->lbMessage->SetCaption(fmMain->GetLangText(QStringLiteral("SID_BBE_AUTO_MEG")));
    fmBbeInformation->ShowModal();
}
