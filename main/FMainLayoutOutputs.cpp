// The four output pages of the main window: main left/right (Out1),
// centre (Out2), subwoofer (Out3) and aux (Out4).

#include "main/FMain.h"
#include "main/LayoutBlocks.h"
#include "main/LevelTexts.h"
#include "widgets/ValueBox.h"

using namespace layout;

namespace {

// Out1's own rows, in page coordinates: eight bands in a table 240 high. The balance group is kept
// hidden at x 992, to the right of the compressor block placed at 924. Its slider starts at -100
// on a negated balance scale.
constexpr LayoutRow kMainRows[] = {
    Row(K::Header, "rzsEqOut1", "@", 6, 4, 536, 20),
    Row(K::BandTable, "peqPeqOut1", "@", 6, 24, 536, 240).Bands(8, 8),
    // The main output has no balance: its group is kept, hidden.
    Row(K::Group, "rzgBalOut1", "@", 992, 4, 64, 282).Flags(F::Hidden),
    Row(K::Label, "lbBalMusicOut1", "rzgBalOut1", 0, 22, 64, 14).Flags(kBox | F::Small),
    Row(K::Slider, "isBalOut1", "rzgBalOut1", 10, 38, 44, 154).Values(V::Negated(V::Balance), -100, LevelTexts::BalanceText).Page(10),
    Row(K::Label, "lbBalMicOut1", "rzgBalOut1", 0, 194, 64, 14).Flags(kBox | F::Small),
    Row(K::ValueBox, "cvdBalOut1", "rzgBalOut1", 2, 212, 60, 20).Text(" +000").Flags(kBox),
};

// The centre and aux pages have the same shape, a header over a five-band table 180 high; only the
// suffix in the names differs.
constexpr LayoutRow kCentreRows[] = {
    Row(K::Header, "rzsEqOut2", "@", 6, 4, 536, 20),
    Row(K::BandTable, "peqPeqOut2", "@", 6, 24, 536, 180).Bands(5, 8),
};

// These are the same two rows as the centre page, under Out4 names.
constexpr LayoutRow kAuxRows[] = {
    Row(K::Header, "rzsEqOut4", "@", 6, 4, 536, 20),
    Row(K::BandTable, "peqPeqOut4", "@", 6, 24, 536, 180).Bands(5, 8),
};

// The subwoofer page has horizontal band sliders under its band table
// (their value texts go to labels; the frequency box only takes the
// keyboard focus and lies under its label), both cut filters and the AGC.
constexpr LayoutRow kSubRows[] = {
    Row(K::Header, "rzsEqOut3", "@", 6, 4, 536, 20),
    Row(K::BandTable, "peqPeqOut3", "@", 6, 24, 536, 150).Bands(5, 8),
    Row(K::Header, "rzsEqFreqOut3", "@", 6, 182, 70, 26),
    Row(K::Slider, "isEqFreqOut3", "@", 80, 180, 380, 30).Values(V::Plain(V::Out3EqFreq), 0).Page(6).Flags(F::Horizontal),
    Row(K::Label, "lbEqFreqOut3", "@", 464, 182, 78, 26).Text("19.7Hz").Flags(kBox),
    Row(K::Header, "rzsEqBwOut3", "@", 6, 216, 70, 26),
    Row(K::Slider, "isEqBwOut3", "@", 80, 214, 380, 30).Values(V::Plain(V::QIndex), 0).Page(5).Flags(F::Horizontal),
    Row(K::Label, "lbEqBwOut3", "@", 464, 216, 78, 26).Text("0.4").Flags(kBox),
    Row(K::Header, "rzsEqGainOut3", "@", 6, 250, 70, 26),
    Row(K::Slider, "isEqGainOut3", "@", 80, 248, 380, 30).Values(V::Plain(V::GainIndex), 24).Page(3).Flags(F::Horizontal),
    Row(K::Label, "lbEqGainOut3", "@", 464, 250, 78, 26).Text("+0.0dB").Flags(kBox),
    Row(K::Group, "rzgLowCutOut3", "@", 612, 4, 86, 282),
    Row(K::Label, "lbLowCutOut3", "rzgLowCutOut3", 0, 4, 86, 16).Flags(kTitle),
    Row(K::Slider, "isLowCutFreqOut3", "rzgLowCutOut3", 21, 22, 44, 150).Values(V::Plain(V::Out3CutFreq), 0).Page(7),
    Row(K::ValueBox, "cvdLowCutFreqOut3", "rzgLowCutOut3", 2, 176, 82, 20).Text("19.7Hz").Flags(kBox | F::BlackText),
    Row(K::Label, "lbLowCutSlopOut3", "rzgLowCutOut3", 0, 200, 86, 16).Flags(kBox),
    Row(K::Combo, "rzcLowCutSlopOut3", "rzgLowCutOut3", 3, 218, 80, 22).Range(0, 0, 9).Text("LK -24"),
    Row(K::Toggle, "rzbLowCutBypassOut3", "rzgLowCutOut3", 3, 248, 80, 28).GroupIndex(3).Flags(kSwitch),
    Row(K::Group, "rzgHighCutOut3", "@", 702, 4, 86, 282),
    Row(K::Label, "lbHighCutOut3", "rzgHighCutOut3", 0, 4, 86, 16).Flags(kTitle),
    Row(K::Slider, "isHighCutFreqOut3", "rzgHighCutOut3", 21, 22, 44, 150).Values(V::Plain(V::Out3CutFreq), 0).Page(7),
    Row(K::ValueBox, "cvdHighCutFreqOut3", "rzgHighCutOut3", 2, 176, 82, 20).Text("19.7Hz").Flags(kBox | F::BlackText),
    Row(K::Label, "lbHighCutSlopOut3", "rzgHighCutOut3", 0, 200, 86, 16).Flags(kBox),
    Row(K::Combo, "rzcHighCutSlopOut3", "rzgHighCutOut3", 3, 218, 80, 22).Range(0, 0, 9).Text("LK -24"),
    Row(K::Group, "rzgAgcOut3", "@", 996, 4, 68, 90),
    Row(K::Label, "lbAgcOut3", "rzgAgcOut3", 0, 4, 68, 16).Flags(kTitle),
    Row(K::Edit, "edOut3Agc", "rzgAgcOut3", 2, 28, 50, 24).Range(0, 5, 0).Text("  +0.0dB"),
    Row(K::UpDown, "udOut3Agc", "rzgAgcOut3", 52, 28, 14, 24).Values(V::Negated(V::Agc), 0, LevelTexts::AgcText),
};

} // namespace

// Builds the four output pages; every page's shared blocks and own rows sit in one array and are
// built in that order.
void TfmMain::BuildOutputPages()
{
    // After the level block, columns step 68. On Out1 the L and R delays at 788 and 856 take the
    // balance place, and the compressor sits at 924. Out4 adds balance, so its delays and
    // compressor move one step right (856, 924, 992). Out3 has no parameter block, so its level
    // block takes x 548 and the rest starts 4 further right (792, 860, 928), after the cut filters
    // kSubRows puts at 612 and 702. The L and R delay blocks take their own numbers, 0 and 1 on
    // Out1 and 2 and 3 on Out4; every other block takes the channel 2 to 5.
    const LayoutPlacement placements[] = {
        {kEqParamBlock, "Out1", 2, "rzgParamOut1", 548, 4},
        {kOutputLevelBlock, "Out1", 2, "rzgParamOut1", 724, 4},
        {kLDelayBlock, "Out1", 0, "rzgParamOut1", 788, 4},
        {kRDelayBlock, "Out1", 1, "rzgParamOut1", 856, 4},
        {kCompBlock, "Out1", 2, "rzgParamOut1", 924, 4},
        {kMainRows, "Out1", 2, "rzgParamOut1", 0, 0},

        {kEqParamBlock, "Out2", 3, "rzgParamOut2", 548, 4},
        {kOutputLevelBlock, "Out2", 3, "rzgParamOut2", 724, 4},
        {kBalanceBlock, "Out2", 3, "rzgParamOut2", 788, 4},
        {kDelayBlock, "Out2", 3, "rzgParamOut2", 856, 4},
        {kCompBlock, "Out2", 3, "rzgParamOut2", 924, 4},
        {kCentreRows, "Out2", 3, "rzgParamOut2", 0, 0},

        {kOutputLevelBlock, "Out3", 4, "rzgParamOut3", 548, 4},
        {kBalanceBlock, "Out3", 4, "rzgParamOut3", 792, 4},
        {kDelayBlock, "Out3", 4, "rzgParamOut3", 860, 4},
        {kCompBlock, "Out3", 4, "rzgParamOut3", 928, 4},
        {kSubRows, "Out3", 4, "rzgParamOut3", 0, 0},

        {kEqParamBlock, "Out4", 5, "rzgParamOut4", 548, 4},
        {kOutputLevelBlock, "Out4", 5, "rzgParamOut4", 724, 4},
        {kBalanceBlock, "Out4", 5, "rzgParamOut4", 788, 4},
        {kLDelayBlock, "Out4", 2, "rzgParamOut4", 856, 4},
        {kRDelayBlock, "Out4", 3, "rzgParamOut4", 924, 4},
        {kCompBlock, "Out4", 5, "rzgParamOut4", 992, 4},
        {kAuxRows, "Out4", 5, "rzgParamOut4", 0, 0},
    };
    // The AGC box's widest text is set only after this loop, once BuildRows has created edOut3Agc.
    for (const LayoutPlacement& p : placements) {
        BuildRows(p);
    }
    // The AGC box is narrow: its lowest values (" -60.0dB") must still
    // show whole, minus sign included.
    if (auto* agc = FindComponent<ValueBox>(QStringLiteral("edOut3Agc"))) {
        // AgcText is the same text function the udOut3Agc row is given, so the width fits the
        // texts the box will show. If the box was not built, nothing is set.
        agc->SetWidestText(LevelTexts::AgcText(-120));
    }
}
