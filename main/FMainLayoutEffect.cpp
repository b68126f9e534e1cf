// The effect output page (Out5): band table with horizontal band sliders,
// limiter, the echo row, the reverb row and the effect level.

#include "main/FMain.h"
#include "main/LayoutBlocks.h"

using namespace layout;

namespace {

// Rows are built in order, and BuildRows looks each named parent up among the controls already
// registered, stopping the program with qFatal if it is missing, so every group's row must come
// before the rows placed inside it. Rows with "@" as parent go straight into the page group.
// Within each 71-wide group the title sits at 4, the fader spans 22 to 110 and the readout 112 to
// 132, inside the group's 138. The echo row starts at top 4 and the reverb row at 146, so both end
// at 284. The effect-level group, 4 to 284 and 280 tall, spans both rows and fits inside the page
// group's 290. F::Horizontal makes the three band faders horizontal. udLimitOut5 is created hidden
// but is still registered and given its value entry like any visible row. None of these names
// appears in the relayout rules, so resizing moves them only as the page group moves.
constexpr LayoutRow kEffectRows[] = {
    Row(K::Header, "rzsEqOut5", "@", 6, 4, 456, 20),
    Row(K::BandTable, "peqPeqOut5", "@", 6, 24, 456, 150).Bands(5, 8),
    Row(K::Header, "rzsEqFreqOut5", "@", 6, 180, 64, 24),
    Row(K::Slider, "isEqFreqOut5", "@", 72, 178, 300, 28).Values(V::Plain(V::FreqIndex), 0).Page(15).Flags(F::Horizontal),
    Row(K::Label, "lbEqFreqOut5", "@", 376, 180, 86, 24).Text("19.7Hz").Flags(kBox),
    Row(K::Header, "rzsEqBwOut5", "@", 6, 208, 64, 24),
    Row(K::Slider, "isEqBwOut5", "@", 72, 206, 300, 28).Values(V::Plain(V::QIndex), 0).Page(5).Flags(F::Horizontal),
    Row(K::Label, "lbEqBwOut5", "@", 376, 208, 86, 24).Text("0.4").Flags(kBox),
    Row(K::Header, "rzsEqGainOut5", "@", 6, 236, 64, 24),
    Row(K::Slider, "isEqGainOut5", "@", 72, 234, 300, 28).Values(V::Plain(V::GainIndex), 24).Page(2).Flags(F::Horizontal),
    Row(K::Label, "lbEqGainOut5", "@", 376, 236, 86, 24).Text("+0.0dB").Flags(kBox),
    Row(K::Label, "lbLimitOut5", "@", 6, 265, 64, 18).Flags(kTitle),
    Row(K::ValueBox, "cvdLimitOut5", "@", 72, 264, 60, 20).Text("+12.0dB").Flags(kBox),
    Row(K::Button, "rzsLimitAddOut5", "@", 138, 262, 30, 24).Text("+"),
    Row(K::Button, "rzsLimitSubOut5", "@", 172, 262, 30, 24).Text("-"),
    Row(K::UpDown, "udLimitOut5", "@", 206, 262, 14, 24).Values(V::Plain(V::EffectLevel), 24, LevelTexts::Out5LimiterText).Tag(1).Flags(F::Hidden),

    // Echo row; the second-echo groups stand in their stereo places.
    Row(K::Group, "rzgEchoGain", "@", 470, 4, 71, 138),
    Row(K::Label, "lbEchoGain", "rzgEchoGain", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isEchoGain", "rzgEchoGain", 13, 22, 44, 88).Tag(2).Values(V::Plain(V::Percent), 0).Page(5),
    Row(K::ValueBox, "cvdEchoGain", "rzgEchoGain", 4, 112, 63, 20).Text(" 0").Flags(kBox),
    Row(K::Group, "rzgEchoRepeat", "@", 545, 4, 71, 138),
    Row(K::Label, "lbEchoRepeat", "rzgEchoRepeat", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isEchoRepeat", "rzgEchoRepeat", 13, 22, 44, 88).Tag(0).Values(V::Plain(V::Percent), 0).Page(5),
    Row(K::ValueBox, "cvdEchoRepeat", "rzgEchoRepeat", 4, 112, 63, 20).Text("   0%").Flags(kBox),
    Row(K::Group, "rzgEchoDelay", "@", 620, 4, 71, 138),
    Row(K::Label, "lbEchoDelay", "rzgEchoDelay", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isEchoDelay", "rzgEchoDelay", 13, 22, 44, 88).Tag(0).Values(V::Plain(V::EchoDelay), 0).Page(20),
    Row(K::ValueBox, "cvdEchoDelay", "rzgEchoDelay", 4, 112, 63, 20).Text("   0 ms").Flags(kBox),
    Row(K::Group, "rzgEchoRepeat2", "@", 696, 4, 71, 138),
    Row(K::Label, "lbEchoRepeat2", "rzgEchoRepeat2", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isEchoRepeat2", "rzgEchoRepeat2", 13, 22, 44, 88).Tag(3).Values(V::Plain(V::Percent), 0).Page(5),
    Row(K::ValueBox, "cvdEchoRepeat2", "rzgEchoRepeat2", 4, 112, 63, 20).Text("   0%").Flags(kBox),
    Row(K::Group, "rzgEchoDelay2", "@", 771, 4, 71, 138),
    Row(K::Label, "lbEchoDelay2", "rzgEchoDelay2", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isEchoDelay2", "rzgEchoDelay2", 13, 22, 44, 88).Tag(1).Values(V::Plain(V::EchoDelay), 0).Page(20),
    Row(K::ValueBox, "cvdEchoDelay2", "rzgEchoDelay2", 4, 112, 63, 20).Text("   0 ms").Flags(kBox),
    Row(K::Group, "rzgEchoDouble", "@", 847, 4, 71, 138),
    Row(K::Label, "lbEchoDouble", "rzgEchoDouble", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isEchoDouble", "rzgEchoDouble", 13, 22, 44, 88).Tag(1).Values(V::Plain(V::Percent), 0).Page(5),
    Row(K::ValueBox, "cvdEchoDouble", "rzgEchoDouble", 4, 112, 63, 20).Text("   0%").Flags(kBox),
    Row(K::Group, "rzgInvEcho", "@", 922, 4, 71, 138),
    Row(K::Label, "lbInvEcho", "rzgInvEcho", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Toggle, "rzbInvEcho", "rzgInvEcho", 6, 30, 59, 30).Tag(1).GroupIndex(3).Flags(kSwitch),
    Row(K::Toggle, "rzbEchoMode", "rzgInvEcho", 6, 84, 59, 30).Tag(0).GroupIndex(4).Flags(kSwitch),

    // Reverb row.
    Row(K::Group, "rzgRvbGain", "@", 470, 146, 71, 138),
    Row(K::Label, "lbRvbGain", "rzgRvbGain", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isRvbGain", "rzgRvbGain", 13, 22, 44, 88).Tag(5).Values(V::Plain(V::Percent), 0).Page(5),
    Row(K::ValueBox, "cvdRvbGain", "rzgRvbGain", 4, 112, 63, 20).Text(" 0").Flags(kBox),
    Row(K::Group, "rzgRvbTime", "@", 545, 146, 71, 138),
    Row(K::Label, "lbRvbTime", "rzgRvbTime", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isRvbTime", "rzgRvbTime", 13, 22, 44, 88).Tag(1).Values(V::Plain(V::RvbTime), 0).Page(10),
    Row(K::ValueBox, "cvdRvbTime", "rzgRvbTime", 4, 112, 63, 20).Text("0.1ms").Flags(kBox),
    Row(K::Group, "rzgRvbPreDelay", "@", 620, 146, 71, 138),
    Row(K::Label, "lbRvbPreDelay", "rzgRvbPreDelay", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isRvbPreDelay", "rzgRvbPreDelay", 13, 22, 44, 88).Tag(0).Values(V::Plain(V::RvbPreDelay), 0).Page(10),
    Row(K::ValueBox, "cvdRvbPreDelay", "rzgRvbPreDelay", 4, 112, 63, 20).Text("   0 ms").Flags(kBox),
    Row(K::Group, "rzgRvbExciter", "@", 696, 146, 71, 138),
    Row(K::Label, "lbRvbExciter", "rzgRvbExciter", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isRvbExciter", "rzgRvbExciter", 13, 22, 44, 88).Tag(4).Values(V::Plain(V::RvbExciter), 0).Page(5),
    Row(K::ValueBox, "cvdRvbExciter", "rzgRvbExciter", 4, 112, 63, 20).Text(" 0").Flags(kBox),
    Row(K::Group, "rzgRvbLowCut", "@", 771, 146, 71, 138),
    Row(K::Label, "lbRvbLowCut", "rzgRvbLowCut", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isRvbLowCut", "rzgRvbLowCut", 13, 22, 44, 88).Tag(1).Values(V::Plain(V::RvbLowCut), 0).Page(7),
    Row(K::ValueBox, "cvdRvbLowCut", "rzgRvbLowCut", 4, 112, 63, 20).Text(" 19.7").Flags(kBox),
    Row(K::Group, "rzgRvbHighCut", "@", 847, 146, 71, 138),
    Row(K::Label, "lbRvbHighCut", "rzgRvbHighCut", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isRvbHighCut", "rzgRvbHighCut", 13, 22, 44, 88).Tag(0).Values(V::Plain(V::RvbHighCut), 200).Page(5),
    Row(K::ValueBox, "cvdRvbHighCut", "rzgRvbHighCut", 4, 112, 63, 20).Text("2.00K").Flags(kBox),
    Row(K::Group, "rzgInvRvb", "@", 922, 146, 71, 138),
    Row(K::Label, "lbInvRvb", "rzgInvRvb", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Toggle, "rzbInvRvb", "rzgInvRvb", 6, 30, 59, 30).Tag(2).GroupIndex(3).Flags(kSwitch),

    // Effect level, at full height beside both rows.
    Row(K::Group, "rzgGainOut5", "@", 997, 4, 71, 280),
    Row(K::Label, "lbGainOut5", "rzgGainOut5", 0, 4, 71, 16).Flags(kTitle),
    Row(K::Slider, "isGainOut5", "rzgGainOut5", 13, 22, 44, 228).Tag(2).Values(V::Plain(V::EffectLevel), 70).Page(5),
    Row(K::ValueBox, "cvdGainOut5", "rzgGainOut5", 4, 254, 63, 20).Text("70").Flags(kBox),
};

} // namespace

// BuildLayout calls this after the page groups have been built, and rzgParamOut5 must already be
// registered by then. BuildLayout also calls the other page builders before this one.
void TfmMain::BuildEffectPage()
{
    // The placement fields are rows, name suffix, tag, parent, left and top. The names here
    // already end in Out5 and contain no '#', so the suffix leaves them unchanged. The tag 6
    // replaces the tag only on rows that carry LayoutRow::kChannelTag, and 6 is the same tag the
    // top bar gives rzbMenuOut5. The zero offsets apply only to "@" rows, which therefore keep
    // their listed positions inside rzgParamOut5.
    BuildRows({kEffectRows, "Out5", 6, "rzgParamOut5", 0, 0});
}
