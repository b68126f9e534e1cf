/*
 * Builds and runs the compressor dialog: four slider columns (threshold, attack, release, ratio),
 * each with a value box, plus a transfer-curve plot and an activity lamp. Each slider's OnChange
 * handler rewrites its value box from the position and redraws the curve for threshold and ratio.
 * Unless the dialog is loading, it also passes the position to the host under a parameter index
 * from 0 to 3. FormShow reloads every caption from the host's language texts and then names the
 * sliders after them.
 */
#include "dialogs/FComp.h"

#include <algorithm>

#include "dialogs/DialogHost.h"
#include "dialogs/EffectDialogParts.h"
#include "link/ParamRanges.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"
#include "widgets/XYPlot.h"

TfmComp* fmComp = nullptr;

// Indexed by ratio slider position through RatioIndex; entry i here and entry i of CompRatioValues
// describe the same setting, e.g. position 7 shows 1:3.0 and DrawCurve divides by 3.0.
const std::array<const char*, CompRatioCount> CompRatioNames = {
    "1.0", "1.1", "1.3", "1.5", "1.7", "2.0", "2.5", "3.0", "3.5", "4.0", "5.0", "6.0", "8.0", "10.0", "20.0", "Limit"};
const std::array<float, CompRatioCount> CompRatioValues = {1.0f, 1.1f, 1.3f, 1.5f, 1.7f,  2.0f,  2.5f,  3.0f,
                                                           3.5f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 20.0f, 20.1f};

namespace {

using namespace EffectDialogParts;

// Axes of the transfer curve: input and output level from -40 to +20 dB.
constexpr double kAxisMin = -40.0;
constexpr double kAxisSpan = 60.0;
// Works out to +20 dB, the right edge at which DrawCurve evaluates the curve.
constexpr double kAxisMax = kAxisMin + kAxisSpan;

// A position outside the table counts as its nearest end.
int RatioIndex(int position)
{
    // Keeps the table lookups in range: -1 reads entry 0 and 99 reads entry 15.
    return std::clamp(position, 0, CompRatioCount - 1);
}

} // namespace

TfmComp::TfmComp(DialogHost& host, QWidget* parent)
    : EffectDialog(host, parent)
{
    setObjectName(QStringLiteral("fmComp"));
    StyleForm(this, 625, 298);

    ipComp = new XYPlot(this);
    ipComp->setObjectName(QStringLiteral("ipComp"));
    ipComp->setGeometry(10, 10, 280, 232);
    ipComp->SetXAxis(kAxisMin, kAxisSpan);
    ipComp->SetYAxis(kAxisMin, kAxisSpan);
    ipComp->SetGridVisible(true);
    ipComp->SetTickSpacing(10, 10);
    // Channels are numbered in the order they are added: the curve is channel 0 and the knee
    // marker channel 1, the indices that FormCreate and DrawCurve clear and fill.
    XYPlot::ChannelStyle curve;
    curve.color = Qt::white;
    curve.lineWidth = 2;
    ipComp->AddChannel(curve);
    XYPlot::ChannelStyle knee;
    knee.color = ColorFromTColor(8421631);
    knee.lineWidth = 5;
    knee.dotted = true;
    knee.markersVisible = true;
    knee.markerSize = 5;
    knee.markerPenWidth = 3;
    ipComp->AddChannel(knee);

    rzgCompLed = MakeGroup(this, "rzgCompLed", QRect(10, 248, 280, 40));
    lbCompLed = MakeTitle(rzgCompLed, "lbCompLed", QRect(10, 10, 170, 20));
    lbCompLed->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ilrCompLed = new Led(rzgCompLed);
    ilrCompLed->setObjectName(QStringLiteral("ilrCompLed"));
    ilrCompLed->setGeometry(200, 12, 60, 16);
    ilrCompLed->SetActiveColor(Qt::yellow);
    ilrCompLed->SetInactiveColor(QColor(0x80, 0x80, 0x00));

    // The threshold slider stands at the threshold code - 180 (0 dB).
    namespace V = ParamRanges;
    constexpr V::Scale kThreshold = V::CompThresholdScale;
    const SliderColumn threshold = MakeSliderColumn(
        this, {"Threshold", QRect(300, 10, 76, 278), kThreshold.LowestPosition(), kThreshold.HighestPosition(), 40,
               10, 0, true});
    const SliderColumn attack = MakeSliderColumn(
        this, {"Attack", QRect(381, 10, 76, 278), V::CompAttack.min, V::CompAttack.max, 49, 10, 0, true});
    const SliderColumn release = MakeSliderColumn(
        this, {"Release", QRect(462, 10, 76, 278), V::CompRelease.min, V::CompRelease.max, 499, 10, 0, true});
    const SliderColumn ratio =
        MakeSliderColumn(this, {"Ratio", QRect(543, 10, 76, 278), V::CompRatio.min, V::CompRatio.max, 7, 10, 0, true});
    rzgThreshold = threshold.group;
    lbThreshold = threshold.label;
    isThreshold = threshold.slider;
    cvdThreshold = threshold.box;
    rzgAttack = attack.group;
    lbAttack = attack.label;
    isAttack = attack.slider;
    cvdAttack = attack.box;
    rzgRelease = release.group;
    lbRelease = release.label;
    isRelease = release.slider;
    cvdRelease = release.box;
    rzgRatio = ratio.group;
    lbRatio = ratio.label;
    isRatio = ratio.slider;
    cvdRatio = ratio.box;

    // The layout's texts of the layout's positions.
    isThreshold->SetTextAt(ThresholdText);
    isAttack->SetTextAt(TimeText);
    isRelease->SetTextAt(TimeText);
    // The maximum is read once, after MakeSliderColumn has set the range, so the top position
    // keeps showing Limit without the lambda asking the slider each time.
    const int ratioMax = isRatio->Max();
    isRatio->SetTextAt([ratioMax](int p) { return RatioText(p, ratioMax); });
    ShowSliderTexts({isThreshold, isAttack, isRelease, isRatio});

    // The handlers are attached last, so nothing set up above can run them.
    isThreshold->OnChange = [this](QObject* s) { isThresholdChange(s); };
    isAttack->OnChange = [this](QObject* s) { isAttackChange(s); };
    isRelease->OnChange = [this](QObject* s) { isReleaseChange(s); };
    isRatio->OnChange = [this](QObject* s) { isRatioChange(s); };

    CenterOnScreen();
    // Draws the starting curve once the plot's two channels exist.
    FormCreate(this);
}

QString TfmComp::ThresholdText(int position)
{
    // Each step is half a decibel, with a sign: position -20 gives -10.0dB and position 0 gives
    // +0.0dB.
    return QString::asprintf(" %+5.1fdB", position * 0.5);
}

QString TfmComp::TimeText(int position)
{
    // Positions count from zero but times from 1 ms, so position 49 reads 50ms.
    return QString::asprintf("%3dms", position + 1);
}

QString TfmComp::RatioText(int position, int max)
{
    // The top position is named Limit by the slider's own maximum rather than by the table.
    if (position == max) {
        return QStringLiteral("Limit");
    }
    return QStringLiteral("1:") + QString::fromLatin1(CompRatioNames[static_cast<std::size_t>(RatioIndex(position))]);
}

void TfmComp::FormCreate(QObject*)
{
    // Before any slider moves, the curve is the 1:1 diagonal from -40 to +20 dB through -10 dB,
    // with the knee marker near the top corner.
    ipComp->Clear(0);
    ipComp->AddXY(0, 20, 20);
    ipComp->AddXY(0, -10, -10);
    ipComp->AddXY(0, -40, -40);
    ipComp->Clear(1);
    ipComp->AddXY(1, 19.8, 20.4);
}

void TfmComp::FormShow()
{
    const auto text = [this](const char* key) { return FHost.GetLangText(QString::fromLatin1(key)); };
    SetCaption(text("SID_COMP_TITLE"));
    lbCompLed->SetCaption(text("SID_COMP_LED"));
    lbThreshold->SetCaption(text("SID_COMP_THRESHOLD"));
    lbAttack->SetCaption(text("SID_COMP_ATTACK"));
    lbRelease->SetCaption(text("SID_COMP_RELEASE"));
    lbRatio->SetCaption(text("SID_COMP_RATIO"));
    const QString& language = FHost.GetLanguage();
    // Comes after the SetCaption calls because each slider and value box takes its name from its
    // label's newly set caption.
    NameSliderColumn(isThreshold, cvdThreshold, {lbThreshold->Caption()}, language);
    NameSliderColumn(isAttack, cvdAttack, {lbAttack->Caption()}, language);
    NameSliderColumn(isRelease, cvdRelease, {lbRelease->Caption()}, language);
    NameSliderColumn(isRatio, cvdRatio, {lbRatio->Caption()}, language);
    SetAccessibleName(ilrCompLed, lbCompLed->Caption());
}

// The static curve: below the threshold T the output follows the input;
// above it the output rises by the ratio's divisor, or not at all for the
// limiter. The knee marker sits just beside (T, T).
void TfmComp::DrawCurve()
{
    const double t = isThreshold->Position() * 0.5;
    const int r = isRatio->Position();
    // Worked case: threshold position -20 gives t = -10; ratio position 5 divides by 2.0, so d =
    // (20 - (-10)) / 2 = 15 and the curve ends at (20, 5). At the ratio slider's maximum d is 0
    // and the curve stays flat at t above the knee.
    const double d = r == isRatio->Max() ? 0.0 : (kAxisMax - t) / CompRatioValues[static_cast<std::size_t>(RatioIndex(r))];
    ipComp->Clear(0);
    ipComp->AddXY(0, kAxisMax, t + d);
    ipComp->AddXY(0, t, t);
    ipComp->AddXY(0, kAxisMin, kAxisMin);
    ipComp->Clear(1);
    // The marker is offset from (t, t), e.g. (-9.8, -10.4) for t = -10.
    ipComp->AddXY(1, t + 0.2, t - 0.4);
}

void TfmComp::isThresholdChange(QObject*)
{
    const int p = isThreshold->Position();
    cvdThreshold->SetText(ThresholdText(p));
    DrawCurve();
    // While Loading() is true, only the value box and the curve update; the host receives nothing.
    if (!Loading()) {
        // Index 0 is the threshold; attack, release and ratio use 1, 2 and 3 below.
        FHost.SetCompParam(FChannel, 0, p);
    }
}

void TfmComp::isAttackChange(QObject*)
{
    const int p = isAttack->Position();
    cvdAttack->SetText(TimeText(p));
    if (!Loading()) {
        FHost.SetCompParam(FChannel, 1, p);
    }
}

void TfmComp::isReleaseChange(QObject*)
{
    const int p = isRelease->Position();
    cvdRelease->SetText(TimeText(p));
    if (!Loading()) {
        FHost.SetCompParam(FChannel, 2, p);
    }
}

void TfmComp::isRatioChange(QObject*)
{
    const int p = isRatio->Position();
    cvdRatio->SetText(RatioText(p, isRatio->Max()));
    DrawCurve();
    if (!Loading()) {
        FHost.SetCompParam(FChannel, 3, p);
    }
}
