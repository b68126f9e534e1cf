/*
 * Holds the low and high bands that derived dialogs fill in. SetBands copies both bands and gives
 * each slider its text function. BandChange echoes a moved slider into its box and stores its
 * band. ApplyReference moves all four sliders under the loading flag and then sends both bands
 * once.
 */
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
    // A slider that belongs to neither of the band's two leaves every box alone.
    ValueBox* box = slider == band.freq ? band.freqBox : slider == band.gain ? band.gainBox : nullptr;
    if (box != nullptr)
        box->SetText(slider->FormattedText(slider->Position()));
}

void BandPairDialog::SetBands(const Band& low, const Band& high)
{
    FLow = low;
    FHigh = high;
    for (const Band* band : {&FLow, &FHigh}) {
        const bool blank = band->blankBeforeFrequency;
        const int percent = band->percentPerStep;
        // The lambdas capture the band's settings by value, so they don't depend on the Band they
        // were read from.
        band->freq->SetTextAt([blank](int p) { return BandFrequencyText(p, blank); });
        band->gain->SetTextAt([percent](int p) { return PercentText(p * percent); });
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
    // Loading keeps BandChange from storing while the four positions change, so each band goes out
    // exactly once below, marked as a reference.
    SetLoading(1);
    FLow.gain->SetPosition(lowGain);
    FLow.freq->SetPosition(lowFreq);
    FHigh.freq->SetPosition(highFreq);
    FHigh.gain->SetPosition(highGain);
    StoreBand(false, true);
    StoreBand(true, true);
    SetLoading(0);
}
