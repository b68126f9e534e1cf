// Each control's range and the clamp of its field come from one row: the
// window's sliders, up-downs and sets of buttons span what the clamp of a
// preset file reads.

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "link/DefaultParams.h"
#include "link/ParamRanges.h"
#include "link/RecordBytes.h"
#include "main/FMain.h"
#include "support_ControlValues.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Slider.h"

namespace {

using Record = std::array<uint8_t, ParamLayout::RecordSize>;

int ValueAt(const Record& rec, std::size_t offset, int width)
{
    return width == 1 ? rec[offset] : RecordBytes::Get16(rec, offset);
}

void PutAt(Record& rec, std::size_t offset, int width, int value)
{
    if (width == 1)
        rec[offset] = uint8_t(value);
    else
        RecordBytes::Put16(rec, offset, uint16_t(value));
}

// ---- One source of each range ----

// The band sliders of each page show the selected band; band 1 here.
std::vector<PositionRow> BandSliderRows()
{
    const struct {
        const char* suffix;
        uint16_t eq;
    } pages[] = {{"InA", 22}, {"InB", 190}, {"Out1", 262}, {"Out2", 330}, {"Out3", 376}, {"Out4", 442}, {"Out5", 88}};
    static std::vector<std::string> names;
    std::vector<PositionRow> rows;
    names.reserve(3 * std::size(pages));
    for (const auto& p : pages) {
        for (const auto& [slider, field, width] :
             {std::tuple("isEqGain", 0, 1), std::tuple("isEqFreq", 2, 2), std::tuple("isEqBw", 4, 1)}) {
            names.push_back(std::string(slider) + p.suffix);
            rows.push_back({names.back().c_str(), uint16_t(p.eq + field), uint8_t(width), 1, 0});
        }
    }
    return rows;
}

using ControlRanges = MainWindowTest;

// Every slider and up-down that shows a field spans exactly the range that
// the clamp of that field reads, moved or turned round as the control shows
// the value; a preset file's value beyond either end becomes that end. A
// change of the range's row therefore moves the control and the clamp
// together: neither is written anywhere else.
TEST_F(ControlRanges, EachControlSpansTheRowThatTheClampOfItsFieldReads)
{
    std::vector<PositionRow> rows(std::begin(kPositions), std::end(kPositions));
    for (const PositionRow& r : BandSliderRows())
        rows.push_back(r);
    for (const PositionRow& r : rows) {
        SCOPED_TRACE(r.control);
        const ParamRanges::Range* range = ParamRanges::RangeAt(r.offset);
        ASSERT_NE(range, nullptr);
        ASSERT_EQ(range->width, r.width);
        const std::optional<Shown> shown = ShownBy(r.control);
        ASSERT_TRUE(shown.has_value());
        const int a = r.scale * range->span.min + r.shift;
        const int b = r.scale * range->span.max + r.shift;
        EXPECT_EQ(shown->min, std::min(a, b));
        EXPECT_EQ(shown->max, std::max(a, b));

        Record above = DefaultParams;
        PutAt(above, r.offset, r.width, r.width == 1 ? 0xFF : 0xFFFF);
        ParamRanges::Clamp(above);
        EXPECT_EQ(ValueAt(above, r.offset, r.width), range->span.max);
        Record below = DefaultParams;
        PutAt(below, r.offset, r.width, 0);
        ParamRanges::Clamp(below);
        EXPECT_EQ(ValueAt(below, r.offset, r.width), range->span.min);
    }

    // The BBE low band's slider shows the position of its pair of bytes.
    const Slider* lowGain = Control<Slider>("isBbeLowGain");
    ASSERT_NE(lowGain, nullptr);
    EXPECT_EQ(std::pair(lowGain->Min(), lowGain->Max()),
              std::pair(int(ParamRanges::BbeLowGain.min), int(ParamRanges::BbeLowGain.max)));
    Record pair = DefaultParams;
    pair[236] = 0xFF;
    pair[244] = 0xFF;
    ParamRanges::Clamp(pair);
    EXPECT_EQ((pair[236] - 24) / 2 + pair[244], lowGain->Max());

    // A set of buttons has one button per value of its field's row.
    for (const ChoiceRow& c : kChoices) {
        SCOPED_TRACE(c.prefix);
        const ParamRanges::Range* range = ParamRanges::RangeAt(c.offset);
        ASSERT_NE(range, nullptr);
        for (int v = range->span.min; v <= range->span.max; ++v)
            EXPECT_NE(Control<BitmapButton>((c.prefix + std::to_string(v)).c_str()), nullptr) << v;
        EXPECT_EQ(Control<BitmapButton>((c.prefix + std::to_string(range->span.max + 1)).c_str()), nullptr);
    }
    // A slope box lists the slopes 1 up to its field's highest; 0 is the bypass.
    for (const SlopeRow& s : kSlopes) {
        SCOPED_TRACE(s.box);
        const ParamRanges::Range* range = ParamRanges::RangeAt(s.offset);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->span.min, 0);
        EXPECT_EQ(Control<ComboBox>(s.box)->count(), range->span.max);
    }
}

} // namespace
