// The two input pages of the main window: microphone (InA) and music (InB).

#include "main/FMain.h"
#include "main/LayoutBlocks.h"

using namespace layout;

namespace {

// Microphone page: band table, band sliders, level with polarity, limiter,
// noise gate, exciter, low cut and feedback suppression.
constexpr LayoutRow kMicRows[] = {
    Row(K::Header, "rzsEqInA", "@", 6, 4, 536, 20),
    Row(K::BandTable, "peqPeqInA", "@", 6, 24, 536, 261).Bands(11, 8),
    Row(K::Toggle, "rzbInvInA", "rzgLevelInA", 3, 246, 54, 28).Tag(0).GroupIndex(3).Flags(kSwitch),
    Row(K::Group, "rzgGateInA", "@", 788, 98, 62, 90),
    Row(K::Label, "lbGateInA", "rzgGateInA", 0, 4, 62, 16).Flags(kTitle),
    Row(K::Toggle, "rzbGateInA", "rzgGateInA", 4, 30, 54, 28).Tag(0).GroupIndex(3).Flags(kSwitch),
    Row(K::Group, "rzgExciter", "@", 788, 192, 62, 90),
    Row(K::Label, "lbExciter", "rzgExciter", 0, 4, 62, 16).Flags(kTitle),
    Row(K::Button, "rzsExciterSetup", "rzgExciter", 4, 30, 54, 28).Tag(0),
    Row(K::Group, "rzgLowCutInA", "@", 854, 4, 86, 282),
    Row(K::Label, "lbLowCutFreqInA", "rzgLowCutInA", 0, 4, 86, 16).Flags(kTitle),
    Row(K::Slider, "isLowCutFreqInA", "rzgLowCutInA", 21, 22, 44, 150).Tag(0).Values(V::Plain(V::FreqIndex), 0).Page(15),
    Row(K::ValueBox, "cvdLowCutFreqInA", "rzgLowCutInA", 2, 176, 82, 20).Text("19.7Hz").Flags(kBox | F::BlackText),
    Row(K::Label, "lbLowCutSlopInA", "rzgLowCutInA", 0, 200, 86, 16).Flags(kBox),
    Row(K::Combo, "rzcLowCutSlopInA", "rzgLowCutInA", 3, 218, 80, 22).Tag(0).Range(0, 0, -1).Text("LK -24"),
    Row(K::Toggle, "rzbLowCutBypassInA", "rzgLowCutInA", 3, 248, 80, 28).Tag(0).GroupIndex(3).Flags(kSwitch),
    Row(K::Group, "rzgFbt", "@", 944, 4, 68, 282),
    Row(K::Label, "lbFbt", "rzgFbt", 0, 4, 68, 16).Flags(kTitle),
    Row(K::Toggle, "rzbFbtLevel0", "rzgFbt", 4, 24, 60, 30).Tag(0).GroupIndex(1).Flags(F::Down),
    Row(K::Toggle, "rzbFbtLevel1", "rzgFbt", 4, 60, 60, 30).Tag(1).GroupIndex(1),
    Row(K::Toggle, "rzbFbtLevel2", "rzgFbt", 4, 96, 60, 30).Tag(2).GroupIndex(1),
    Row(K::Toggle, "rzbFbtLevel3", "rzgFbt", 4, 132, 60, 30).Tag(3).GroupIndex(1),
    Row(K::Toggle, "rzbFbtLevel4", "rzgFbt", 4, 168, 60, 30).Tag(4).GroupIndex(1),
    Row(K::Toggle, "rzbFbtLevel5", "rzgFbt", 4, 204, 60, 30).Tag(5).GroupIndex(1),
    Row(K::Toggle, "rzbFbtLevel6", "rzgFbt", 4, 240, 60, 30).Tag(6).GroupIndex(1),
};

// Music page: band table, input selection, band sliders, level, limiter,
// noise gate, BBE, low cut and the two source pre-gains.
constexpr LayoutRow kMusicRows[] = {
    Row(K::Header, "rzsEqInB", "@", 6, 4, 536, 20),
    Row(K::BandTable, "peqPeqInB", "@", 6, 24, 536, 190).Bands(7, 2),
    Row(K::Group, "rzgInput", "@", 6, 218, 536, 66),
    Row(K::Label, "lbInSelect", "rzgInput", 6, 25, 76, 18).Flags(kTitle),
    Row(K::Toggle, "rzbIn0", "rzgInput", 86, 17, 84, 34).Tag(0).GroupIndex(1).Flags(F::Down),
    Row(K::Toggle, "rzbIn1", "rzgInput", 174, 17, 84, 34).Tag(1).GroupIndex(1).Text("DVD"),
    Row(K::Toggle, "rzbIn2", "rzgInput", 262, 17, 84, 34).Tag(2).GroupIndex(1).Text("TV"),
    Row(K::Toggle, "rzbIn3", "rzgInput", 350, 17, 84, 34).Tag(3).GroupIndex(1).Text("AUX"),
    Row(K::Toggle, "rzbIn4", "rzgInput", 438, 17, 84, 34).Tag(4).GroupIndex(1).Text("BGM"),
    Row(K::Group, "rzgGateInB", "@", 788, 98, 62, 90),
    Row(K::Label, "lbGateInB", "rzgGateInB", 0, 4, 62, 16).Flags(kTitle),
    Row(K::Toggle, "rzbGateInB", "rzgGateInB", 4, 30, 54, 28).Tag(1).GroupIndex(3).Flags(kSwitch),
    Row(K::Group, "rzgBBE", "@", 788, 192, 62, 90),
    Row(K::Label, "lbBBE", "rzgBBE", 0, 4, 62, 16).Flags(kTitle),
    Row(K::Button, "rzsBBESetup", "rzgBBE", 4, 30, 54, 28).Tag(1),
    Row(K::Group, "rzgLowCutInB", "@", 854, 4, 86, 282),
    Row(K::Label, "lbLowCutInB", "rzgLowCutInB", 0, 4, 86, 16).Flags(kTitle),
    Row(K::Slider, "isLowCutFreqInB", "rzgLowCutInB", 21, 22, 44, 150).Tag(1).Values(V::Plain(V::FreqIndex), 0).Page(15),
    Row(K::ValueBox, "cvdLowCutFreqInB", "rzgLowCutInB", 2, 176, 82, 20).Text("19.7Hz").Flags(kBox | F::BlackText),
    Row(K::Label, "lbLowCutSlopInB", "rzgLowCutInB", 0, 200, 86, 16).Flags(kBox),
    Row(K::Combo, "rzcLowCutSlopInB", "rzgLowCutInB", 3, 218, 80, 22).Tag(1).Range(0, 0, 9).Text("LK -24"),
    Row(K::Toggle, "rzbLowCutBypassInB", "rzgLowCutInB", 3, 248, 80, 28).Tag(1).GroupIndex(3).Flags(kSwitch),
    // The source names are the processor's own input labels, as on the
    // input buttons.
    Row(K::Group, "rzgDvdGain", "@", 944, 4, 60, 282),
    Row(K::Label, "lbDvdGain", "rzgDvdGain", 0, 4, 60, 16).Text("DVD").Flags(kTitle),
    Row(K::Slider, "isDvdGain", "rzgDvdGain", 8, 22, 44, 224).Tag(0).Values(V::Level(V::PreGain), 0, LevelTexts::PreGainText).Page(5),
    Row(K::ValueBox, "cvdDvdGain", "rzgDvdGain", 2, 252, 56, 20).Text("+0.0dB").Flags(kBox),
    Row(K::Group, "rzgBgmGain", "@", 1006, 4, 60, 282),
    Row(K::Label, "lbBgmGain", "rzgBgmGain", 0, 4, 60, 16).Text("BGM").Flags(kTitle),
    Row(K::Slider, "isBgmGain", "rzgBgmGain", 8, 22, 44, 224).Tag(1).Values(V::Level(V::PreGain), 0, LevelTexts::PreGainText).Page(5),
    Row(K::ValueBox, "cvdBgmGain", "rzgBgmGain", 2, 252, 56, 20).Text("+0.0dB").Flags(kBox),
};

} // namespace

// Builds both input pages from the same three shared blocks plus each page's own rows. Each
// placement's number, 0 for the mic and 1 for the music page, matches the Tag of that page's gate,
// low cut and bypass rows. Inside the rows, the FBT toggles carry tags 0 to 6 and the music input
// toggles 0 to 4, the ranges rzbFbtLevel0Click and SelectMusicInput accept. isDvdGain carries tag
// 0 and isBgmGain tag 1, which choose the value box in isDvdGainChange.
void TfmMain::BuildInputPages()
{
    // Across each page, the band table spans 6 to 542, with the parameter block at 548 and the
    // level block at 724. Next comes the 788 column: the limit block heads it, and the gate (y 98)
    // and the exciter or BBE (y 192) groups fill it below. Low cut sits at 854, then FBT, or the
    // DVD and BGM pre-gains at 944 and 1006.
    const LayoutPlacement placements[] = {
        {kEqParamBlock, "InA", 0, "rzgParamInA", 548, 4},
        {kInputLevelBlock, "InA", 0, "rzgParamInA", 724, 4},
        {kLimitBlock, "InA", 0, "rzgParamInA", 788, 4},
        {kMicRows, "InA", 0, "rzgParamInA", 0, 0},
        {kEqParamBlock, "InB", 1, "rzgParamInB", 548, 4},
        {kInputLevelBlock, "InB", 1, "rzgParamInB", 724, 4},
        {kLimitBlock, "InB", 1, "rzgParamInB", 788, 4},
        {kMusicRows, "InB", 1, "rzgParamInB", 0, 0},
    };
    // Placements are built in list order, so each page's own rows come after its blocks. The mic
    // page's polarity toggle goes into rzgLevelInA, a group that kMicRows itself does not define.
    for (const LayoutPlacement& p : placements) {
        BuildRows(p);
    }
}
