#pragma once
// The microphone exciter: a low and a high band with frequency and gain, two
// reference settings and an on/off switch. The band sliders store their
// values through the main window and send the band themselves; the switch
// goes through the main window.

#include "dialogs/BandPairDialog.h"

class BitmapButton;
class GroupBox;
class Label;

class TfmExciter : public BandPairDialog {
public:
    explicit TfmExciter(DialogHost& host, QWidget* parent = nullptr);

    void isExciterLowFreqChange(QObject* Sender);
    void isExciterHighFreqChange(QObject* Sender);
    void bnBypassClick(QObject* Sender);
    void bnExpertClick(QObject* Sender);
    void bnKaraokeClick(QObject* Sender);

    GroupBox* rzgExciterLow;
    Label* lbExciterLow;
    Label* lbExciterLowFreq;
    Slider* isExciterLowFreq;
    ValueBox* cvdExciterLowFreq;
    Label* lbExciterLowGain;
    Slider* isExciterLowGain;
    ValueBox* cvdExciterLowGain;
    GroupBox* rzgExciterHigh;
    Label* lbExciterHigh;
    Label* lbExciterHighFreq;
    Slider* isExciterHighFreq;
    ValueBox* cvdExciterHighFreq;
    Label* lbExciterHighGain;
    Slider* isExciterHighGain;
    ValueBox* cvdExciterHighGain;
    BitmapButton* bnBypass;
    BitmapButton* bnExpert;
    BitmapButton* bnKaraoke;

protected:
    void FormShow() override;
    void StoreBand(bool high, bool reference) override;
};

extern TfmExciter* fmExciter;
