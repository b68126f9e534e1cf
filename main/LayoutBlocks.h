#pragma once
// Blocks of controls that several pages of the main window share. Each
// block is placed once per page (see LayoutPlacement); '#' in a name is the
// page's channel suffix and "@" the page group that holds the block.
//
// Column geometry of the channel pages: a page group is 1072 x 290 pixels;
// blocks stand 4 pixels from its top and are 282 pixels high, a strip of a
// console: caption on top, slider, value boxes and switches below.

#include "dialogs/FComp.h"
#include "link/ParamRanges.h"
#include "main/LayoutRow.h"
#include "main/LevelTexts.h"

#include <iterator>

namespace layout {

using K = ControlKind;
namespace F = LayoutFlag;

constexpr unsigned kBox = F::Center;
constexpr unsigned kTitle = F::Center | F::Bold;
constexpr unsigned kSwitch = F::AllowAllUp;

// The value ranges and the scales that place them come from ParamRanges;
// each row that shows a value names its scale and the text of a position.
namespace V = ParamRanges;

// The curve bar of a channel page: title, keyboard hint, reset and
// show-all buttons above the response plot. Placed into rzgMain.
inline constexpr LayoutRow kCurveGroupBlock[] = {
    Row(K::Group, "rzgFft#", "@", 0, 0, 1112, 260).Flags(F::Dark),
    Row(K::Label, "lbFftChannel#", "rzgFft#", 18, 3, 200, 17).Flags(F::Bold),
    Row(K::Label, "lbFftParam#", "rzgFft#", 230, 3, 600, 17).Flags(F::Hidden),
    Row(K::ResetButton, "vrbEqReset#", "rzgFft#", 847, 1, 100, 20),
    Row(K::PowerButton, "vrbEqShowAll#", "rzgFft#", 953, 1, 122, 20),
    Row(K::Plot, "fftDraw#", "rzgFft#", 18, 22, 1075, 231),
};

// The three sliders of the selected equaliser band, vertical.
inline constexpr LayoutRow kEqParamBlock[] = {
    Row(K::Group, "rzgEqParam#", "@", 0, 0, 172, 282),
    Row(K::Label, "lbEqParam#", "rzgEqParam#", 0, 4, 172, 16).Flags(kTitle),
    Row(K::Label, "lbEqFreq#", "rzgEqParam#", 2, 22, 56, 16).Flags(kBox),
    Row(K::Slider, "isEqFreq#", "rzgEqParam#", 8, 40, 44, 206).Values(V::Plain(V::FreqIndex), 0).Page(15),
    Row(K::ValueBox, "cvdEqFreq#", "rzgEqParam#", 1, 252, 57, 20).Text("19.7Hz").Flags(kBox),
    Row(K::Label, "lbEqBw#", "rzgEqParam#", 58, 22, 56, 16).Flags(kBox),
    Row(K::Slider, "isEqBw#", "rzgEqParam#", 64, 40, 44, 206).Values(V::Plain(V::QIndex), 0).Page(5),
    Row(K::ValueBox, "cvdEqBw#", "rzgEqParam#", 58, 252, 56, 20).Text("0.4").Flags(kBox),
    Row(K::Label, "lbEqGain#", "rzgEqParam#", 114, 22, 56, 16).Flags(kBox),
    Row(K::Slider, "isEqGain#", "rzgEqParam#", 120, 40, 44, 206).Values(V::Plain(V::GainIndex), 24).Page(3),
    Row(K::ValueBox, "cvdEqGain#", "rzgEqParam#", 114, 252, 57, 20).Text("+0.0dB").Flags(kBox),
};

// Channel level of an input, with room for one switch below.
inline constexpr LayoutRow kInputLevelBlock[] = {
    Row(K::Group, "rzgLevel#", "@", 0, 0, 60, 282),
    Row(K::Label, "lbGain#", "rzgLevel#", 0, 4, 60, 16).Flags(kTitle),
    Row(K::Slider, "isGain#", "rzgLevel#", 8, 22, 44, 190).Values(V::Level(V::InputLevel), 0, LevelTexts::LevelText).Page(6),
    Row(K::ValueBox, "cvdGain#", "rzgLevel#", 2, 216, 56, 20).Text("+0.0dB").Flags(kBox),
};

// Limiter of an input or of the effect output: value and step buttons; the
// up-down that holds the value is hidden.
inline constexpr LayoutRow kLimitBlock[] = {
    Row(K::Group, "rzgLimit#", "@", 0, 0, 62, 90),
    Row(K::Label, "lbLimit#", "rzgLimit#", 0, 4, 62, 16).Flags(kTitle),
    Row(K::ValueBox, "cvdLimit#", "rzgLimit#", 2, 24, 58, 20).Text("+12.0dB").Flags(kBox),
    Row(K::Button, "rzsLimitAdd#", "rzgLimit#", 3, 52, 27, 28).Text("+"),
    Row(K::Button, "rzsLimitSub#", "rzgLimit#", 32, 52, 27, 28).Text("-"),
    Row(K::UpDown, "udLimit#", "rzgLimit#", 0, 0, 14, 24).Values(V::Level(V::InputLimiter), 24, LevelTexts::InputLimiterText).Tag(1).Flags(F::Hidden),
};

// Channel level of an output with its polarity and mute switches.
inline constexpr LayoutRow kOutputLevelBlock[] = {
    Row(K::Group, "rzgLevel#", "@", 0, 0, 60, 282),
    Row(K::Label, "lbGain#", "rzgLevel#", 0, 4, 60, 16).Flags(kTitle),
    Row(K::Slider, "isGain#", "rzgLevel#", 8, 22, 44, 168).Values(V::Level(V::OutputLevel), 0, LevelTexts::LevelText).Page(5),
    Row(K::ValueBox, "cvdGain#", "rzgLevel#", 2, 194, 56, 20).Text("+0.0dB").Flags(kBox),
    Row(K::Toggle, "rzbPhase#", "rzgLevel#", 3, 220, 54, 26).GroupIndex(4).Flags(kSwitch),
    Row(K::Toggle, "rzbGainMute#", "rzgLevel#", 3, 250, 54, 26).GroupIndex(3).Flags(kSwitch),
};

// Music/microphone balance of an output with its effect switch.
inline constexpr LayoutRow kBalanceBlock[] = {
    Row(K::Group, "rzgBal#", "@", 0, 0, 64, 282),
    Row(K::Label, "lbBal#", "rzgBal#", 0, 4, 64, 16).Flags(kTitle),
    Row(K::Label, "lbBalMusic#", "rzgBal#", 0, 22, 64, 14).Flags(kBox | F::Small),
    Row(K::Slider, "isBal#", "rzgBal#", 10, 38, 44, 154).Values(V::Negated(V::Balance), -100, LevelTexts::BalanceText).Page(10),
    Row(K::Label, "lbBalMic#", "rzgBal#", 0, 194, 64, 14).Flags(kBox | F::Small),
    Row(K::ValueBox, "cvdBal#", "rzgBal#", 2, 212, 60, 20).Text(" +000").Flags(kBox),
    Row(K::Toggle, "rzbBalEff#", "rzgBal#", 4, 246, 56, 28).GroupIndex(3).Flags(kSwitch),
};

// Delays in samples with time and distance boxes: one per channel, or a
// left and a right one (their Tags 0-3 come from the placement).
inline constexpr LayoutRow kDelayBlock[] = {
    Row(K::Group, "rzgDelay#", "@", 0, 0, 64, 282),
    Row(K::Label, "lbDelay#", "rzgDelay#", 0, 4, 64, 16).Flags(kTitle),
    Row(K::Slider, "isDelay#", "rzgDelay#", 10, 22, 44, 186).Values(V::Plain(V::Delay), 0, LevelTexts::DelayTimeText).Page(240),
    Row(K::ValueBox, "cvdDelay#", "rzgDelay#", 2, 214, 60, 20).Text("0.00ms").Flags(kBox),
    Row(K::ValueBox, "cvdMeter#", "rzgDelay#", 2, 240, 60, 20).Text("0.00M").Flags(kBox),
};
inline constexpr LayoutRow kLDelayBlock[] = {
    Row(K::Group, "rzgLDelay#", "@", 0, 0, 64, 282),
    Row(K::Label, "lbLDelay#", "rzgLDelay#", 0, 4, 64, 16).Flags(kTitle),
    Row(K::Slider, "isLDelay#", "rzgLDelay#", 10, 22, 44, 186).Values(V::Plain(V::Delay), 0, LevelTexts::DelayTimeText).Page(240),
    Row(K::ValueBox, "cvdLDelay#", "rzgLDelay#", 2, 214, 60, 20).Text("0.00ms").Flags(kBox),
    Row(K::ValueBox, "cvdLMeter#", "rzgLDelay#", 2, 240, 60, 20).Text("0.00M").Flags(kBox),
};
inline constexpr LayoutRow kRDelayBlock[] = {
    Row(K::Group, "rzgRDelay#", "@", 0, 0, 64, 282),
    Row(K::Label, "lbRDelay#", "rzgRDelay#", 0, 4, 64, 16).Flags(kTitle),
    Row(K::Slider, "isRDelay#", "rzgRDelay#", 10, 22, 44, 186).Values(V::Plain(V::Delay), 0, LevelTexts::DelayTimeText).Page(240),
    Row(K::ValueBox, "cvdRDelay#", "rzgRDelay#", 2, 214, 60, 20).Text("0.00ms").Flags(kBox),
    Row(K::ValueBox, "cvdRMeter#", "rzgRDelay#", 2, 240, 60, 20).Text("0.00M").Flags(kBox),
};

// Compressor of an output: threshold slider, activity lamp and the button
// that opens the compressor dialog.
inline constexpr LayoutRow kCompBlock[] = {
    Row(K::Group, "rzgComp#", "@", 0, 0, 64, 282),
    Row(K::Label, "lbComp#", "rzgComp#", 0, 4, 64, 16).Flags(kTitle),
    Row(K::Led, "ilrCompLed#", "rzgComp#", 22, 23, 20, 10),
    Row(K::Slider, "isCompThreshold#", "rzgComp#", 10, 38, 44, 168).Values(V::CompThresholdScale, 0, TfmComp::ThresholdText).Page(6),
    Row(K::ValueBox, "cvdCompThreshold#", "rzgComp#", 2, 212, 60, 20).Text("  +0.0dB").Flags(kBox),
    Row(K::Button, "rzbComp#", "rzgComp#", 4, 246, 56, 28),
};

// A fader strip of the gain overview page; the limiter and mute columns
// beside the fader come with the blocks below.
inline constexpr LayoutRow kBackupStripInput[] = {
    Row(K::Group, "rzgStripBackup#", "@", 0, 0, 128, 282),
    Row(K::Label, "lbGainBackup#", "rzgStripBackup#", 0, 4, 128, 16).Flags(kTitle),
    Row(K::Slider, "isGainBackup#", "rzgStripBackup#", 8, 24, 44, 222).Values(V::Level(V::InputLevel), 0, LevelTexts::LevelText).Page(6),
    Row(K::ValueBox, "cvdGainBackup#", "rzgStripBackup#", 2, 252, 60, 20).Text("+0.0dB").Flags(kBox),
    Row(K::Label, "lbLimitBackup#", "rzgStripBackup#", 64, 26, 62, 16).Flags(kBox),
    Row(K::ValueBox, "cvdLimitBackup#", "rzgStripBackup#", 66, 46, 58, 20).Text("+12.0dB").Flags(kBox),
    Row(K::Button, "rzsLimitAddBackup#", "rzgStripBackup#", 66, 72, 28, 28).Text("+"),
    Row(K::Button, "rzsLimitSubBackup#", "rzgStripBackup#", 96, 72, 28, 28).Text("-"),
    Row(K::UpDown, "udLimitBackup#", "rzgStripBackup#", 66, 104, 14, 24).Values(V::Level(V::InputLimiter), 24, LevelTexts::InputLimiterText).Tag(1).Flags(F::Hidden),
};
inline constexpr LayoutRow kBackupStripOutput[] = {
    Row(K::Group, "rzgStripBackup#", "@", 0, 0, 128, 282),
    Row(K::Label, "lbGainBackup#", "rzgStripBackup#", 0, 4, 128, 16).Flags(kTitle),
    Row(K::Slider, "isGainBackup#", "rzgStripBackup#", 8, 24, 44, 222).Values(V::Level(V::OutputLevel), 0, LevelTexts::LevelText).Page(5),
    Row(K::ValueBox, "cvdGainBackup#", "rzgStripBackup#", 2, 252, 60, 20).Text("+0.0dB").Flags(kBox),
    Row(K::Toggle, "rzbGainMuteBackup#", "rzgStripBackup#", 66, 244, 58, 28).GroupIndex(3).Flags(kSwitch),
};

// The ten slopes of a cut filter's slope box, in slope-type order 1-10.
inline constexpr const char* kSlopeNames[] = {"BW -6",  "BL -6",  "BW -12", "BL -12", "LK -12",
                                              "BW -18", "BL -18", "BW -24", "BL -24", "LK -24"};
static_assert(std::size(kSlopeNames) == V::SlopeType.max, "one slope name per slope type but the bypass");

} // namespace layout
