/*
 * Builds the exciter dialog: two bands, each with a frequency and a gain slider and their value
 * boxes, plus Bypass, Expert and Karaoke buttons. Both sliders of a band share one handler, which
 * hands the band to BandPairDialog's BandChange. The reference buttons pass four preset numbers to
 * ApplyReference. StoreBand is the override through which a band reaches the host: it stores the
 * band in the model and sends a crossover command. FormShow reloads every text from the host and
 * then names each slider after its group title and its own label.
 */
#include "dialogs/FExciter.h"

#include "dialogs/DialogHost.h"
#include "dialogs/EffectDialogParts.h"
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

TfmExciter* fmExciter = nullptr;

namespace {

using namespace EffectDialogParts;

// Band selectors of the crossover command.
constexpr uint8_t kExciterLow = 2;
// Used as the last argument of CM_QVT_BBE_XOVER in StoreBand to say which band the command
// carries.
constexpr uint8_t kExciterHigh = 3;

// Sets only the name and geometry; captions come in FormShow and handlers in the constructor.
BitmapButton* MakeButton(QWidget* parent, const char* name, const QRect& place)
{
    auto* b = new BitmapButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

} // namespace

TfmExciter::TfmExciter(DialogHost& host, QWidget* parent)
    : BandPairDialog(host, parent)
{
    setObjectName(QStringLiteral("fmExciter"));
    StyleForm(this, 368, 333);

    rzgExciterLow = MakeGroup(this, "rzgExciterLow", QRect(10, 10, 170, 262));
    lbExciterLow = MakeTitle(rzgExciterLow, "lbExciterLow", QRect(0, 6, 170, 18));
    namespace V = ParamRanges;
    const SliderColumn lowFreq =
        MakeSliderColumn(rzgExciterLow, {"ExciterLowFreq", QRect(6, 30, 77, 226), V::ExciterLowFreq.min, V::ExciterLowFreq.max, 76, 5, 0, false});
    const SliderColumn lowGain =
        MakeSliderColumn(rzgExciterLow, {"ExciterLowGain", QRect(87, 30, 77, 226), V::ExciterGain.min, V::ExciterGain.max, 4, 2, 1, false});
    rzgExciterHigh = MakeGroup(this, "rzgExciterHigh", QRect(188, 10, 170, 262));
    lbExciterHigh = MakeTitle(rzgExciterHigh, "lbExciterHigh", QRect(0, 6, 170, 18));
    const SliderColumn highFreq =
        MakeSliderColumn(rzgExciterHigh, {"ExciterHighFreq", QRect(6, 30, 77, 226), V::ExciterHighFreq.min, V::ExciterHighFreq.max, 224, 5, 0, false});
    const SliderColumn highGain =
        MakeSliderColumn(rzgExciterHigh, {"ExciterHighGain", QRect(87, 30, 77, 226), V::ExciterGain.min, V::ExciterGain.max, 3, 2, 1, false});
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

    SetBands({isExciterLowFreq, cvdExciterLowFreq, isExciterLowGain, cvdExciterLowGain, true, 5},
             {isExciterHighFreq, cvdExciterHighFreq, isExciterHighGain, cvdExciterHighGain, false, 5});
    // The gain slider shares the frequency handler, so moving either field of a band stores and
    // sends the whole band.
    for (Slider* s : {isExciterLowFreq, isExciterLowGain}) {
        s->OnChange = [this](QObject* o) { isExciterLowFreqChange(o); };
    }
    for (Slider* s : {isExciterHighFreq, isExciterHighGain}) {
        s->OnChange = [this](QObject* o) { isExciterHighFreqChange(o); };
    }

    bnBypass = MakeButton(this, "bnBypass", QRect(10, 284, 110, 36));
    bnBypass->SetGroupIndex(13);
    bnBypass->SetAllowAllUp(true);
    // The button's Down state is what bnBypassClick and FormShow read as on or off.
    bnBypass->OnClick = [this](QObject* s) { bnBypassClick(s); };
    bnExpert = MakeButton(this, "bnExpert", QRect(129, 284, 110, 36));
    bnExpert->OnClick = [this](QObject* s) { bnExpertClick(s); };
    bnKaraoke = MakeButton(this, "bnKaraoke", QRect(248, 284, 110, 36));
    bnKaraoke->OnClick = [this](QObject* s) { bnKaraokeClick(s); };
    CenterOnScreen();
}

void TfmExciter::FormShow()
{
    const auto text = [this](const char* key) { return FHost.GetLangText(QString::fromLatin1(key)); };
    SetCaption(text("SID_EXCITER_TITLE"));
    lbExciterLow->SetCaption(text("SID_EXCITER_LO_PARAM"));
    lbExciterLowFreq->SetCaption(text("SID_EXCITER_LO_FREQ"));
    lbExciterLowGain->SetCaption(text("SID_EXCITER_LO_GAIN"));
    lbExciterHigh->SetCaption(text("SID_EXCITER_HI_PARAM"));
    lbExciterHighFreq->SetCaption(text("SID_EXCITER_HI_FREQ"));
    lbExciterHighGain->SetCaption(text("SID_EXCITER_HI_GAIN"));
    bnExpert->SetCaption(text("SID_EXCITER_EXPERT"));
    bnKaraoke->SetCaption(text("SID_EXCITER_KARAOKE"));
    // The caption follows the switch's current state, so reopening the dialog shows On or Off as
    // it was left.
    bnBypass->SetCaption(text(bnBypass->Down() ? "SID_EXCITER_ON" : "SID_EXCITER_OFF"));
    const QString& language = FHost.GetLanguage();
    // Each slider is named by its group title followed by its field label, so these calls must
    // come after the captions above are set.
    NameSliderColumn(isExciterLowFreq, cvdExciterLowFreq, {lbExciterLow->Caption(), lbExciterLowFreq->Caption()},
                     language);
    NameSliderColumn(isExciterLowGain, cvdExciterLowGain, {lbExciterLow->Caption(), lbExciterLowGain->Caption()},
                     language);
    NameSliderColumn(isExciterHighFreq, cvdExciterHighFreq, {lbExciterHigh->Caption(), lbExciterHighFreq->Caption()},
                     language);
    NameSliderColumn(isExciterHighGain, cvdExciterHighGain, {lbExciterHigh->Caption(), lbExciterHighGain->Caption()},
                     language);
    // The switch is named by what it switches; its caption tells the state.
    SetAccessibleName(bnBypass, text("SID_MIC_EXCITER"));
}

// A reference appends its low band; every other band replaces a band
// still waiting in the link's queue. Moved by a slider, the band's other
// field goes out as the model holds it; a reference sets both.
void TfmExciter::StoreBand(bool high, bool reference)
{
    int f = (high ? isExciterHighFreq : isExciterLowFreq)->Position();
    // The gain is narrowed to the byte that the crossover command carries.
    auto e = static_cast<uint8_t>((high ? isExciterHighGain : isExciterLowGain)->Position());
    if (!reference) {
        const LUnitControl* unit = FHost.GetUnit();
        f = unit->Kept(high ? ParamLayout::ExciterHighFreq : ParamLayout::ExciterLowFreq, f);
        e = static_cast<uint8_t>(unit->Kept(high ? ParamLayout::ExciterHighGain : ParamLayout::ExciterLowGain, e));
    }
    // The model gets the band first, as index 1 for high and 0 for low, and then the processor
    // gets the same values in the command.
    FHost.SetExciterBand(f, e, high ? 1 : 0);
    FHost.SendCommand(CM_QVT_BBE_XOVER(FHost.GetDeviceAddress(), 0, f, e, high ? kExciterHigh : kExciterLow),
                      reference && !high, true);
}

void TfmExciter::isExciterLowFreqChange(QObject* Sender)
{
    BandChange(Sender, false);
}

void TfmExciter::isExciterHighFreqChange(QObject* Sender)
{
    BandChange(Sender, true);
}

void TfmExciter::bnExpertClick(QObject*)
{
    // These are the same four numbers the sliders start at in the constructor: 76 and 4 for the
    // low band, 224 and 3 for the high.
    ApplyReference(4, 76, 224, 3);
}

void TfmExciter::bnKaraokeClick(QObject*)
{
    ApplyReference(4, 64, 209, 6);
}

void TfmExciter::bnBypassClick(QObject*)
{
    // Down means on: the caption switches to the on text and the host receives 1; otherwise it
    // shows the off text and the host receives 0.
    const bool on = bnBypass->Down();
    bnBypass->SetCaption(FHost.GetLangText(on ? QStringLiteral("SID_EXCITER_ON") : QStringLiteral("SID_EXCITER_OFF")));
    FHost.SetMicExciterOn(on ? 1 : 0);
}
