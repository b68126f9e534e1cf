#pragma once
// What the BBE and exciter dialogs share: a low and a high band, each a
// frequency and a gain slider over their value boxes, and two reference
// settings that move all four sliders and send both bands. A slider's
// move rewrites its box and, unless the dialog is loading, stores its band
// through the main window and sends it.

#include "dialogs/EffectDialog.h"

class Slider;
class ValueBox;

class BandPairDialog : public EffectDialog {
protected:
    // One band's sliders and value boxes, and how its boxes read: the
    // frequency with or without a leading blank, the gain in percent, so
    // many per slider step.
    struct Band {
        Slider* freq = nullptr;
        ValueBox* freqBox = nullptr;
        Slider* gain = nullptr;
        ValueBox* gainBox = nullptr;
        bool blankBeforeFrequency = false;
        int percentPerStep = 5;
    };

    BandPairDialog(DialogHost& host, QWidget* parent);

    // Takes the two bands: each slider reads its positions as its box shows
    // them (so does a screen reader), and the four boxes show the sliders'
    // positions.
    void SetBands(const Band& low, const Band& high);
    // The OnChange of a band's sliders.
    void BandChange(QObject* sender, bool high);
    // Moves the four sliders while loading, then sends both bands, even
    // when the sliders already stood at the reference.
    void ApplyReference(int lowGain, int lowFreq, int highFreq, int highGain);
    // Stores the band through the main window and sends it; `reference`
    // when a reference button sends it. Moved by a slider, the band's other
    // fields go out as the model holds them; a reference sets them all.
    virtual void StoreBand(bool high, bool reference) = 0;

    Band FLow;
    Band FHigh;

private:
    static void ShowBandValue(const Band& band, const Slider* slider);
};
