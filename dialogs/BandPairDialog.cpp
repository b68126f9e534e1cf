#include "dialogs/BandPairDialog.h"

#include "dialogs/EffectDialogParts.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

using namespace EffectDialogParts;

BandPairDialog::BandPairDialog(DialogHost& host, QWidget* parent)
    : EffectDialog(host, parent)
{
}

void BandPairDialog::ShowBandValue(const Band& band, const Slider* slider)
{
    if (slider == band.freq)
        band.freqBox->SetText(BandFrequencyText(slider->Position(), band.blankBeforeFrequency));
    else if (slider == band.gain)
        band.gainBox->SetText(PercentText(slider->Position() * band.percentPerStep));
}

void BandPairDialog::ShowBandValues()
{
    for (const Band* band : {&FLow, &FHigh}) {
        ShowBandValue(*band, band->freq);
        ShowBandValue(*band, band->gain);
    }
}

void BandPairDialog::BandChange(QObject* sender, bool high)
{
    const auto* slider = dynamic_cast<Slider*>(sender);
    if (slider == nullptr)
        return;
    ShowBandValue(high ? FHigh : FLow, slider);
    if (!Loading())
        StoreBand(high, false);
}

void BandPairDialog::ApplyReference(int lowGain, int lowFreq, int highFreq, int highGain)
{
    SetLoading(1);
    FLow.gain->SetPosition(lowGain);
    FLow.freq->SetPosition(lowFreq);
    FHigh.freq->SetPosition(highFreq);
    FHigh.gain->SetPosition(highGain);
    StoreBand(false, true);
    StoreBand(true, true);
    SetLoading(0);
}
