#pragma once
// The music input's BBE enhancer: a low and a high band with frequency and
// gain, two reference settings and the mode off, on or auto. The band
// sliders store their values through the main window and send the band
// themselves; the mode goes through the main window.

#include <cstdint>

#include "dialogs/BandPairDialog.h"

class BitmapButton;
class GroupBox;
class Label;

class TfmBbe : public BandPairDialog {
public:
    explicit TfmBbe(DialogHost& host, QWidget* parent = nullptr);

    void isBbeLowFreqChange(QObject* Sender);
    void isBbeHighFreqChange(QObject* Sender);
    void bnExpertClick(QObject* Sender);
    void bnKaraokeClick(QObject* Sender);
    void rzbMode0Click(QObject* Sender);
    void sbBbeAutoClick(QObject* Sender);

    // The low band's two stored values of a gain position g: the first grows
    // by 2 per step above 10, the second holds up to 10.
    static uint8_t LowFirstValue(int g);
    static uint8_t LowSecondValue(int g);

    GroupBox* rzgBbeMode;
    Label* lbBbeMode;
    BitmapButton* rzbMode0;
    BitmapButton* rzbMode1;
    BitmapButton* rzbMode2;
    BitmapButton* sbBbeAuto;
    GroupBox* rzgBbeLow;
    Label* lbBbeLow;
    GroupBox* rzgBbeLowFreq;
    Label* lbBbeLowFreq;
    Slider* isBbeLowFreq;
    ValueBox* cvdBbeLowFreq;
    GroupBox* rzgBbeLowGain;
    Label* lbBbeLowGain;
    Slider* isBbeLowGain;
    ValueBox* cvdBbeLowGain;
    GroupBox* rzgBbeHigh;
    Label* lbBbeHigh;
    GroupBox* rzgBbeHighFreq;
    Label* lbBbeHighFreq;
    Slider* isBbeHighFreq;
    ValueBox* cvdBbeHighFreq;
    GroupBox* rzgBbeHighGain;
    Label* lbBbeHighGain;
    Slider* isBbeHighGain;
    ValueBox* cvdBbeHighGain;
    BitmapButton* bnExpert;
    BitmapButton* bnKaraoke;

protected:
    void FormShow() override;
    void StoreBand(bool high, bool reference) override;
};

extern TfmBbe* fmBbe;
