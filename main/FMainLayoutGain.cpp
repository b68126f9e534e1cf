// The gain overview page: the three small response plots of the
// microphone, music and effect equalisers, and a fader strip per channel
// that mirrors the channel pages' levels, limiters, mutes and input choice.

#include "main/FMain.h"
#include "main/LayoutBlocks.h"

using namespace layout;

namespace {

// The curve bar of the gain page, in rzgMain.
constexpr LayoutRow kGainCurveRows[] = {
    Row(K::Group, "rzgFftGain", "@", 0, 0, 1112, 260).Flags(F::Dark),
    Row(K::Label, "lbFftGainInB", "rzgFftGain", 203, 3, 80, 17).Flags(F::Bold),
    Row(K::Label, "lbFftGainInA", "rzgFftGain", 557, 3, 80, 17).Flags(F::Bold),
    Row(K::Label, "lbFftGainOut5", "rzgFftGain", 912, 3, 80, 17).Flags(F::Bold),
    Row(K::Plot, "fftGainInB", "rzgFftGain", 23, 22, 360, 231).Tag(0),
    Row(K::Plot, "fftGainInA", "rzgFftGain", 377, 22, 360, 231).Tag(0),
    Row(K::Plot, "fftGainOut5", "rzgFftGain", 732, 22, 360, 231).Tag(0),
};

// Left and middle parts of the gain page, in page coordinates. The backup input toggles carry tags
// 0 to 4, which SelectMusicInput reads to press rzbIn plus the same number, so each tag must match
// its button's number. The effect strip's limiter buttons carry tag 6, which StepLimiter accepts
// besides 0 and 1; it then finds the limiter boxes by that channel's suffix, and the hidden
// up-down holds the limiter position.
constexpr LayoutRow kGainRows[] = {
    Row(K::Group, "rzgBackupInput", "@", 8, 4, 110, 282),
    Row(K::Label, "lbBackupInSelect", "rzgBackupInput", 0, 4, 110, 16).Flags(kTitle),
    Row(K::Toggle, "rzbBackupIn0", "rzgBackupInput", 10, 28, 90, 38).Tag(0).GroupIndex(1).Flags(F::Down),
    Row(K::Toggle, "rzbBackupIn1", "rzgBackupInput", 10, 78, 90, 38).Tag(1).GroupIndex(1).Text("DVD"),
    Row(K::Toggle, "rzbBackupIn2", "rzgBackupInput", 10, 128, 90, 38).Tag(2).GroupIndex(1).Text("TV"),
    Row(K::Toggle, "rzbBackupIn3", "rzgBackupInput", 10, 178, 90, 38).Tag(3).GroupIndex(1).Text("AUX"),
    Row(K::Toggle, "rzbBackupIn4", "rzgBackupInput", 10, 228, 90, 38).Tag(4).GroupIndex(1).Text("BGM"),

    // The effect level strip: a plain 0-100 scale, limiter 0-100.
    Row(K::Group, "rzgStripBackupOut5", "@", 394, 4, 128, 282),
    Row(K::Label, "lbGainBackupOut5", "rzgStripBackupOut5", 0, 4, 128, 16).Flags(kTitle),
    Row(K::Slider, "isGainBackupOut5", "rzgStripBackupOut5", 8, 24, 44, 222).Tag(2).Values(V::Plain(V::EffectLevel), 70).Page(5),
    Row(K::ValueBox, "cvdGainBackupOut5", "rzgStripBackupOut5", 2, 252, 60, 20).Text(" 70").Flags(kBox),
    Row(K::Label, "lbLimitBackupOut5", "rzgStripBackupOut5", 64, 26, 62, 16).Flags(kBox),
    Row(K::ValueBox, "cvdLimitBackupOut5", "rzgStripBackupOut5", 66, 46, 58, 20).Text("100").Flags(kBox),
    Row(K::Button, "rzsLimitAddBackupOut5", "rzgStripBackupOut5", 66, 72, 28, 28).Tag(6).Text("+"),
    Row(K::Button, "rzsLimitSubBackupOut5", "rzgStripBackupOut5", 96, 72, 28, 28).Tag(6).Text("-"),
    Row(K::UpDown, "udLimitBackupOut5", "rzgStripBackupOut5", 66, 104, 14, 24).Tag(1).Values(V::Plain(V::EffectLevel), 24, LevelTexts::Out5LimiterText).Flags(F::Hidden),
};

} // namespace

// The plots run InB, InA, Out5 from left to right. Each is 360 wide, but their left edges lie only
// 354 or 355 apart, so neighbours overlap by a few pixels. Each title label's left edge sits at
// its plot's centre (23 + 180 = 203).
void TfmMain::BuildGainCurves()
{
    BuildRows({kGainCurveRows, "Gain", 0, "rzgMain", 0, 0});
}

void TfmMain::BuildGainPage()
{
    // The strips step 134 to the right: InA at 126, InB at 260, the effect strip of kGainRows at
    // 394, then Out1 to Out4 at 528, 662, 796 and 930. kGainRows is placed at 0,0 because its rows
    // already hold page coordinates. Each number after a suffix matches the channel numbers the
    // level, mute and limiter handlers use: 0 and 1 for the inputs, 2 to 5 for the outputs.
    const LayoutPlacement placements[] = {
        {kBackupStripInput, "InA", 0, "rzgParamGain", 126, 4},
        {kBackupStripInput, "InB", 1, "rzgParamGain", 260, 4},
        {kGainRows, "Gain", 0, "rzgParamGain", 0, 0},
        {kBackupStripOutput, "Out1", 2, "rzgParamGain", 528, 4},
        {kBackupStripOutput, "Out2", 3, "rzgParamGain", 662, 4},
        {kBackupStripOutput, "Out3", 4, "rzgParamGain", 796, 4},
        {kBackupStripOutput, "Out4", 5, "rzgParamGain", 930, 4},
    };
    for (const LayoutPlacement& p : placements) {
        BuildRows(p);
    }
}
