// Every control that shows a number, at both ends of its range and once
// inside: the processor holds a value, the control stands where the test's
// own table (support_ControlValues.h: offset, width, scale and shift, from
// the record layout) says that value stands, and an edit at that position
// brings the same value back into the processor's record. The oracle is the
// test processor's record, read through its own image layout.

#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "ProcessorRecord.h"
#include "ProcessorState.h"
#include "dialogs/FComp.h"
#include "link/ParamRangesRecord.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "support_ControlValues.h"
#include "support_FileTransfers.h"
#include "widgets/BitmapButton.h"
#include "widgets/Slider.h"
#include "widgets/UpDown.h"

namespace {

using Record = ProcessorRecord::Record;
using DeviceImage = ProcessorState::DeviceImage;

enum class Point { Lowest, Inside, Highest };

void PrintTo(Point p, std::ostream* os)
{
    *os << (p == Point::Lowest ? "Lowest" : p == Point::Inside ? "Inside" : "Highest");
}

int ValueAt(const Record& rec, const PositionRow& r)
{
    return r.width == 1 ? rec[r.offset] : rec[r.offset] | rec[r.offset + 1u] << 8;
}

void PutAt(Record& rec, const PositionRow& r, int value)
{
    rec[r.offset] = uint8_t(value & 0xFF);
    if (r.width == 2)
        rec[r.offset + 1u] = uint8_t(value >> 8);
}

// The value of the row's field at the point of its range.
int ValueOf(const PositionRow& r, Point p)
{
    const ParamRanges::Range* range = ParamRanges::RangeAt(r.offset);
    const int lo = range->span.min;
    const int hi = range->span.max;
    return p == Point::Lowest ? lo : p == Point::Highest ? hi : (lo + hi) / 2;
}

// Another value of the field's range.
int OtherValue(const PositionRow& r, Point p)
{
    const ParamRanges::Range* range = ParamRanges::RangeAt(r.offset);
    const int v = ValueOf(r, p);
    return v < range->span.max ? v + 1 : v - 1;
}

Record RecordOf(const DeviceImage& device)
{
    Record rec{};
    ProcessorRecord::Parse(std::span<const uint8_t, ProcessorRecord::kImageSize>(device.data() + 1,
                                                                                ProcessorRecord::kImageSize),
                           rec);
    return rec;
}

void PutRecord(DeviceImage& device, const Record& rec)
{
    const ProcessorRecord::Image image = ProcessorRecord::Pack(rec);
    std::copy(image.begin(), image.end(), device.begin() + 1);
}

// The user's edit of a control that leaves it where it stood: a step away
// and back, so that its handler stores and sends the value of its position.
void EditInPlace(const PositionRow& r, Point point)
{
    const std::string name = r.control;
    if (name == "udOut3Agc") {
        auto* ud = Control<UpDown>(r.control);
        bool allow = false;
        const int p = ud->Position();
        fmMain->udOut3AgcChangingEx(ud, allow, p < ud->Max() ? p + 1 : p - 1, 0);
        fmMain->udOut3AgcChangingEx(ud, allow, p, 0);
        return;
    }
    if (name.rfind("udLimit", 0) == 0) {
        // A limiter steps by its buttons, into its range and back: down and
        // up from its highest value, else up and down (a step below the
        // level snaps back up to it, and the level never stands above the
        // limiter).
        const bool backup = name.rfind("udLimitBackup", 0) == 0;
        const std::string x = name.substr(backup ? 13 : 7);
        const std::string kind = backup ? "Backup" : "";
        auto* add = fmMain->FindComponent<BitmapButton>(QString::fromStdString("rzsLimitAdd" + kind + x));
        auto* sub = fmMain->FindComponent<BitmapButton>(QString::fromStdString("rzsLimitSub" + kind + x));
        ASSERT_NE(add, nullptr) << name;
        ASSERT_NE(sub, nullptr) << name;
        if (point == Point::Highest) {
            sub->Click();
            add->Click();
        } else {
            add->Click();
            sub->Click();
        }
        return;
    }
    auto* s = Control<Slider>(r.control);
    ASSERT_NE(s, nullptr) << name;
    const int p = s->Position();
    s->SetPosition(p < s->Max() ? p + 1 : p - 1);
    s->SetPosition(p);
}

class ControlRoundTrip : public ConnectionTest, public testing::WithParamInterface<Point> {};

TEST_P(ControlRoundTrip, EachControlShowsTheProcessorsValueAndSendsItBack)
{
    const Point point = GetParam();
    const std::vector<PositionRow> rows(std::begin(kPositions), std::end(kPositions));
    for (const PositionRow& r : rows)
        ASSERT_NE(ParamRanges::RangeAt(r.offset), nullptr) << r.control;

    // The processor holds the point's value in every field a control shows.
    Record held = ProcessorRecord::Factory();
    for (const PositionRow& r : rows)
        PutAt(held, r, ValueOf(r, point));
    DeviceImage device = ProcessorState::FactoryImage();
    PutRecord(device, held);
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([&](ProcessorState& s) { s.image = device; });
    ASSERT_TRUE(ConnectAndRead());
    // The compressor dialog takes Out1's values when it opens.
    ASSERT_TRUE(RunAction([] { fmMain->rzbCompOut1Click(fmMain->FindComponent<BitmapButton>("rzbCompOut1")); },
                          [] { return fmComp->isVisible(); }));

    // Processor to window: each control stands at its value's position.
    for (const PositionRow& r : rows) {
        SCOPED_TRACE(r.control);
        const std::optional<Shown> shown = ShownBy(r.control);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->position, r.scale * ValueOf(r, point) + r.shift);
    }

    // Window to processor: the processor's record is changed behind the
    // window's back, and an edit of each control where it stands brings its
    // value back.
    unit.UpdateState([&](ProcessorState& s) {
        Record other = RecordOf(s.image);
        for (const PositionRow& r : rows)
            PutAt(other, r, OtherValue(r, point));
        PutRecord(s.image, other);
    });
    ASSERT_TRUE(RunAction([&] {
        for (const PositionRow& r : rows)
            EditInPlace(r, point);
    }));
    ASSERT_TRUE(SettleLine(unit));
    const Record now = RecordOf(unit.State().image);
    for (const PositionRow& r : rows) {
        SCOPED_TRACE(r.control);
        EXPECT_EQ(ValueAt(now, r), ValueOf(r, point));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ControlRoundTrip, testing::Values(Point::Lowest, Point::Inside, Point::Highest),
                         [](const testing::TestParamInfo<Point>& i) {
                             return std::string(i.param == Point::Lowest   ? "Lowest"
                                                : i.param == Point::Inside ? "Inside"
                                                                           : "Highest");
                         });

} // namespace
