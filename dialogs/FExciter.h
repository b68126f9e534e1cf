#pragma once
// The microphone exciter: a low and a high band with frequency and gain, two
// reference settings and an on/off switch. The band sliders store their
// values through the main window and send the band themselves; the switch
// goes through the main window.

#include <cstdint>

#include "widgets/ModalForm.h"

class BitmapButton;
class GroupBox;
class Label;
class Slider;
class ValueBox;

class TfmExciter : public ModalForm {
public:
    explicit TfmExciter(QWidget* parent = nullptr);

    void SetLoading(uint8_t flag) { FLoading = flag; }
    bool Loading() const { return FLoading == 1; }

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

private:
    void ApplyReference(int lowGain, int lowFreq, int highFreq, int highGain);
    // Stores and sends a band. Moved by a slider, the band's other field
    // goes out as the model holds it; a reference button sets both.
    void StoreBand(bool high, bool append, bool fromReference);

    uint8_t FLoading = 0;
};

extern TfmExciter* fmExciter;
