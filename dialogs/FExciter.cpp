#include "dialogs/FExciter.h"

#include "dialogs/EffectDialogParts.h"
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

TfmExciter* fmExciter = nullptr;

namespace {

using namespace EffectDialogParts;

// Band selectors of the crossover command.
constexpr uint8_t kExciterLow = 2;
constexpr uint8_t kExciterHigh = 3;

BitmapButton* MakeButton(QWidget* parent, const char* name, const QRect& place)
{
    auto* b = new BitmapButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

} // namespace

TfmExciter::TfmExciter(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmExciter"));
    StyleForm(this, 368, 333);

    rzgExciterLow = MakeGroup(this, "rzgExciterLow", QRect(10, 10, 170, 262));
    lbExciterLow = MakeTitle(rzgExciterLow, "lbExciterLow", QRect(0, 6, 170, 18));
    namespace V = ParamRanges;
    const SliderColumn lowFreq = MakeSliderColumn(rzgExciterLow, {"ExciterLowFreq", QRect(6, 30, 77, 226), V::ExciterLowFreq.min,
                                                                  V::ExciterLowFreq.max, 76, 5, 0, false});
    const SliderColumn lowGain = MakeSliderColumn(
        rzgExciterLow, {"ExciterLowGain", QRect(87, 30, 77, 226), V::ExciterGain.min, V::ExciterGain.max, 4, 2, 1, false});
    rzgExciterHigh = MakeGroup(this, "rzgExciterHigh", QRect(188, 10, 170, 262));
    lbExciterHigh = MakeTitle(rzgExciterHigh, "lbExciterHigh", QRect(0, 6, 170, 18));
    const SliderColumn highFreq = MakeSliderColumn(rzgExciterHigh, {"ExciterHighFreq", QRect(6, 30, 77, 226),
                                                                    V::ExciterHighFreq.min, V::ExciterHighFreq.max, 224,
                                                                    5, 0, false});
    const SliderColumn highGain = MakeSliderColumn(
        rzgExciterHigh, {"ExciterHighGain", QRect(87, 30, 77, 226), V::ExciterGain.min, V::ExciterGain.max, 3, 2, 1, false});
    lbExciterLowFreq = lowFreq.label;
    isExciterLowFreq = lowFreq.slider;
    cvdExciterLowFreq = lowFreq.box;
    lbExciterLowGain = lowGain.label;
    isExciterLowGain = lowGain.slider;
    cvdExciterLowGain = lowGain.box;
    lbExciterHighFreq = highFreq.label;
    isExciterHighFreq = highFreq.slider;
    cvdExciterHighFreq = highFreq.box;
    lbExciterHighGain = highGain.label;
    isExciterHighGain = highGain.slider;
    cvdExciterHighGain = highGain.box;

    isExciterLowFreq->SetTextAt([](int p) { return BandFrequencyText(p, true); });
    isExciterLowGain->SetTextAt([](int p) { return PercentText(p * 5); });
    isExciterHighFreq->SetTextAt([](int p) { return BandFrequencyText(p, false); });
    isExciterHighGain->SetTextAt([](int p) { return PercentText(p * 5); });
    ShowSliderTexts({isExciterLowFreq, isExciterLowGain, isExciterHighFreq, isExciterHighGain});
    for (Slider* s : {isExciterLowFreq, isExciterLowGain}) {
        s->OnChange = [this](QObject* o) { isExciterLowFreqChange(o); };
    }
    for (Slider* s : {isExciterHighFreq, isExciterHighGain}) {
        s->OnChange = [this](QObject* o) { isExciterHighFreqChange(o); };
    }

    bnBypass = MakeButton(this, "bnBypass", QRect(10, 284, 110, 36));
    bnBypass->SetGroupIndex(13);
    bnBypass->SetAllowAllUp(true);
    bnBypass->OnClick = [this](QObject* s) { bnBypassClick(s); };
    bnExpert = MakeButton(this, "bnExpert", QRect(129, 284, 110, 36));
    bnExpert->OnClick = [this](QObject* s) { bnExpertClick(s); };
    bnKaraoke = MakeButton(this, "bnKaraoke", QRect(248, 284, 110, 36));
    bnKaraoke->OnClick = [this](QObject* s) { bnKaraokeClick(s); };
    CenterOnScreen();
}

void TfmExciter::FormShow()
{
    const auto text = [](const char* key) { return fmMain->GetLangText(QString::fromLatin1(key)); };
    SetCaption(text("SID_EXCITER_TITLE"));
    lbExciterLow->SetCaption(text("SID_EXCITER_LO_PARAM"));
    lbExciterLowFreq->SetCaption(text("SID_EXCITER_LO_FREQ"));
    lbExciterLowGain->SetCaption(text("SID_EXCITER_LO_GAIN"));
    lbExciterHigh->SetCaption(text("SID_EXCITER_HI_PARAM"));
    lbExciterHighFreq->SetCaption(text("SID_EXCITER_HI_FREQ"));
    lbExciterHighGain->SetCaption(text("SID_EXCITER_HI_GAIN"));
    bnExpert->SetCaption(text("SID_EXCITER_EXPERT"));
    bnKaraoke->SetCaption(text("SID_EXCITER_KARAOKE"));
    bnBypass->SetCaption(text(bnBypass->Down() ? "SID_EXCITER_ON" : "SID_EXCITER_OFF"));
    NameSliderColumn(isExciterLowFreq, cvdExciterLowFreq, {lbExciterLow->Caption(), lbExciterLowFreq->Caption()}, fmMain->GetLanguage());
    NameSliderColumn(isExciterLowGain, cvdExciterLowGain, {lbExciterLow->Caption(), lbExciterLowGain->Caption()}, fmMain->GetLanguage());
    NameSliderColumn(isExciterHighFreq, cvdExciterHighFreq, {lbExciterHigh->Caption(), lbExciterHighFreq->Caption()}, fmMain->GetLanguage());
    NameSliderColumn(isExciterHighGain, cvdExciterHighGain, {lbExciterHigh->Caption(), lbExciterHighGain->Caption()}, fmMain->GetLanguage());
    // The switch is named by what it switches; its caption tells the state.
    SetAccessibleName(bnBypass, text("SID_MIC_EXCITER"));
}

void TfmExciter::StoreBand(bool high, bool append, bool fromReference)
{
    int f = (high ? isExciterHighFreq : isExciterLowFreq)->Position();
    auto e = static_cast<uint8_t>((high ? isExciterHighGain : isExciterLowGain)->Position());
    if (!fromReference) {
        const LUnitControl* unit = fmMain->GetUnit();
        f = unit->Kept(high ? ParamLayout::ExciterHighFreq : ParamLayout::ExciterLowFreq, f);
        e = static_cast<uint8_t>(unit->Kept(high ? ParamLayout::ExciterHighGain : ParamLayout::ExciterLowGain, e));
    }
    fmMain->SetExciterBand(f, e, high ? 1 : 0);
    fmMain->SendCommand(CM_QVT_BBE_XOVER(fmMain->GetDeviceAddress(), 0, f, e, high ? kExciterHigh : kExciterLow),
                        append, true);
}

void TfmExciter::isExciterLowFreqChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    if (GetTag(slider) == 0) {
        cvdExciterLowFreq->SetText(BandFrequencyText(slider->Position(), true));
    } else {
        cvdExciterLowGain->SetText(PercentText(slider->Position() * 5));
    }
    if (FLoading == 1) {
        return;
    }
    StoreBand(false, false, false);
}

void TfmExciter::isExciterHighFreqChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    if (GetTag(slider) == 0) {
        cvdExciterHighFreq->SetText(BandFrequencyText(slider->Position(), false));
    } else {
        cvdExciterHighGain->SetText(PercentText(slider->Position() * 5));
    }
    if (FLoading == 1) {
        return;
    }
    StoreBand(true, false, false);
}

// Both bands go out even when the sliders already stood at the reference.
void TfmExciter::ApplyReference(int lowGain, int lowFreq, int highFreq, int highGain)
{
    FLoading = 1;
    isExciterLowGain->SetPosition(lowGain);
    isExciterLowFreq->SetPosition(lowFreq);
    isExciterHighFreq->SetPosition(highFreq);
    isExciterHighGain->SetPosition(highGain);
    StoreBand(false, true, true);
    StoreBand(true, false, true);
    FLoading = 0;
}

void TfmExciter::bnExpertClick(QObject*)
{
    ApplyReference(4, 76, 224, 3);
}

void TfmExciter::bnKaraokeClick(QObject*)
{
    ApplyReference(4, 64, 209, 6);
}

void TfmExciter::bnBypassClick(QObject*)
{
    const bool on = bnBypass->Down();
    bnBypass->SetCaption(fmMain->GetLangText(on ? QStringLiteral("SID_EXCITER_ON") : QStringLiteral("SID_EXCITER_OFF")));
    fmMain->SetMicExciterOn(on ? 1 : 0);
}
