#pragma once
// The compressor dialog: threshold, attack, release and ratio of one output
// compressor (Out1-Out4), with the static transfer curve and the activity
// lamp. Every slider change goes to the model and the processor at once
// through the main window; nothing is undone on closing.

#include <array>
#include <cstdint>

#include "dialogs/EffectDialog.h"

class GroupBox;
class Label;
class Led;
class Slider;
class ValueBox;
class XYPlot;

// The ratio slider's positions: texts and the divisors of the curve above
// the threshold. The last position is the limiter, flat above the knee.
inline constexpr int CompRatioCount = 16;
extern const std::array<const char*, CompRatioCount> CompRatioNames;
extern const std::array<float, CompRatioCount> CompRatioValues;

class TfmComp : public EffectDialog {
public:
    explicit TfmComp(DialogHost& host, QWidget* parent = nullptr);

    void SetChannel(int output) { FChannel = output; }
    int GetChannel() const { return FChannel; }

    void FormCreate(QObject* Sender);
    void isThresholdChange(QObject* Sender);
    void isAttackChange(QObject* Sender);
    void isReleaseChange(QObject* Sender);
    void isRatioChange(QObject* Sender);

    // The value texts of the sliders' positions.
    static QString ThresholdText(int position);
    static QString TimeText(int position);
    static QString RatioText(int position, int max);

    // The form's controls, by their layout names.
    GroupBox* rzgCompLed;
    Label* lbCompLed;
    Led* ilrCompLed;
    GroupBox* rzgThreshold;
    Label* lbThreshold;
    Slider* isThreshold;
    ValueBox* cvdThreshold;
    GroupBox* rzgAttack;
    Label* lbAttack;
    Slider* isAttack;
    ValueBox* cvdAttack;
    GroupBox* rzgRelease;
    Label* lbRelease;
    Slider* isRelease;
    ValueBox* cvdRelease;
    GroupBox* rzgRatio;
    Label* lbRatio;
    Slider* isRatio;
    ValueBox* cvdRatio;
    XYPlot* ipComp;

protected:
    void FormShow() override;

private:
    void DrawCurve();

    int FChannel = 0;
};

extern TfmComp* fmComp;
