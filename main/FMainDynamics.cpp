// The compressor blocks of the output pages, the exciter and BBE blocks of
// the input pages, and the operations through which the compressor, BBE and
// exciter dialogs change the model.

#include "dialogs/FBbe.h"
#include "dialogs/FComp.h"
#include "dialogs/FExciter.h"
#include "link/BbeLowBand.h"
#include "link/LUnitControl.h"
#include "link/ParamRanges.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "main/WindowControls.h"

namespace {

constexpr int kOutputs = 4;

// Output 0-3 of a compressor control's Tag (the channel 2-5); -1 for any
// other Tag.
int OutputOfTag(const QObject* control)
{
    const int output = GetTag(control) - 2;
    return output >= 0 && output < kOutputs ? output : -1;
}

} // namespace

void TfmMain::isCompThresholdOut1Change(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    const int output = OutputOfTag(Sender);
    if (!slider || output < 0) {
        return;
    }
    const int p = slider->Position();
    if (auto* box = FindComponent<ValueBox>(QStringLiteral("cvdCompThreshold") + ChannelSuffix(output + 2))) {
        box->SetText(ValueOf(slider).Text(p));
    }
    if (FSendSuppressed) {
        return;
    }
    SetCompParam(output, 0, p);
}

// Changes one field of an output's compressor and sends the whole block.
// The model has compressors on Out1-Out4 only; another output is refused
// rather than sent to a channel that has none.
void TfmMain::SetCompParam(int output, int item, int value)
{
    if (output < 0 || output >= kOutputs) {
        return;
    }
    const auto channel = static_cast<unsigned>(output);
    TCompBlock comp = FUnit->GetComp(1, channel);
    switch (item) {
    case 0:
        if (auto* slider = FindComponent<Slider>(QStringLiteral("isCompThresholdOut") + QString::number(output + 1))) {
            // The page's slider follows the dialog's; its own handler then
            // only rewrites its text. A refresh that runs around this keeps
            // its suppression.
            const bool suppressed = FSendSuppressed;
            FSendSuppressed = true;
            slider->SetPosition(value);
            FSendSuppressed = suppressed;
        }
        // The page's and the dialog's sliders place the code alike.
        comp.threshold = static_cast<uint8_t>(ParamRanges::CompThresholdScale.Value(value) % 256);
        break;
    case 1:
        comp.attack = static_cast<uint8_t>(value);
        break;
    case 2:
        comp.release = static_cast<uint16_t>(value);
        break;
    case 3:
        comp.ratio = static_cast<uint8_t>(value);
        break;
    default:
        break;
    }
    FUnit->SetComp(1, channel, comp);
}

void TfmMain::rzbCompOut1Click(QObject* Sender)
{
    // The activity lamps share this handler; only the buttons open the dialog.
    if (!dynamic_cast<BitmapButton*>(Sender) || !fmComp) {
        return;
    }
    const int output = OutputOfTag(Sender);
    if (output < 0) {
        return;
    }
    fmComp->SetLoading(1);
    const TCompBlock comp = FUnit->GetComp(1, static_cast<unsigned>(output));
    fmComp->isThreshold->SetPosition(ParamRanges::CompThresholdScale.Position(comp.threshold));
    fmComp->isAttack->SetPosition(comp.attack);
    fmComp->isRelease->SetPosition(comp.release);
    fmComp->isRatio->SetPosition(comp.ratio);
    fmComp->SetLoading(0);
    fmComp->SetChannel(output);
    fmComp->ilrCompLed->SetActive(false);
    ShowModal(fmComp);
}

void TfmMain::rzsBBESetupClick(QObject*)
{
    if (fmBbe) {
        ShowModal(fmBbe);
    }
}

void TfmMain::rzsExciterSetupClick(QObject*)
{
    if (fmExciter) {
        ShowModal(fmExciter);
    }
}

void TfmMain::SetBbeBand(uint8_t first, int freqIndex, uint8_t second, uint8_t band)
{
    FUnit->SetBbeBand(first, freqIndex, second, band);
}

void TfmMain::SetBbeMode(int mode)
{
    FUnit->SetBbeMode(static_cast<uint8_t>(mode));
}

void TfmMain::SetExciterBand(int freqIndex, uint8_t gain, uint8_t band)
{
    FUnit->SetExciterBand(freqIndex, gain, band);
}

void TfmMain::SetMicExciterOn(uint8_t on)
{
    FUnit->SetMicExciterOn(on);
}

// ---- The dialogs' sliders from the model (part of the whole-window refresh) ----

void TfmMain::UpdateExciterDialog(LUnitControl* unit)
{
    if (!fmExciter || !unit) {
        return;
    }
    TMicExciterBlock block;
    unit->GetMicExciter(block);
    fmExciter->SetLoading(1);
    fmExciter->isExciterLowFreq->SetPosition(static_cast<int>(block.lowFreq));
    fmExciter->isExciterLowGain->SetPosition(block.lowGain);
    fmExciter->isExciterHighFreq->SetPosition(static_cast<int>(block.highFreq));
    fmExciter->isExciterHighGain->SetPosition(block.highGain);
    const bool on = block.on == 1;
    fmExciter->bnBypass->SetCaption(GetLangText(on ? QStringLiteral("SID_EXCITER_ON") : QStringLiteral("SID_EXCITER_OFF")));
    fmExciter->bnBypass->SetDown(on);
    fmExciter->SetLoading(0);
}

void TfmMain::UpdateBbeDialog(LUnitControl* unit)
{
    if (!fmBbe || !unit) {
        return;
    }
    TBbeBlock block;
    unit->GetBbe(block);
    fmBbe->SetLoading(1);
    // Undoes the low band's encoding: every gain 0-20 comes back as it was.
    fmBbe->isBbeLowGain->SetPosition(BbeLowBand::Gain(block.lowFirst, block.lowSecond));
    fmBbe->isBbeLowFreq->SetPosition(static_cast<int>(block.lowFreq));
    fmBbe->isBbeHighGain->SetPosition(ParamRanges::BbeHighGainScale.Position(block.highFirst));
    fmBbe->isBbeHighFreq->SetPosition(static_cast<int>(block.highFreq));
    // A mode outside the set presses none of its buttons.
    BitmapButton* const modes[] = {fmBbe->rzbMode0, fmBbe->rzbMode1, fmBbe->rzbMode2};
    static_assert(std::size(modes) == ParamRanges::BbeMode.max + 1u);
    for (std::size_t m = 0; m < std::size(modes); ++m) {
        modes[m]->SetDown(m == block.mode);
    }
    fmBbe->SetLoading(0);
}
