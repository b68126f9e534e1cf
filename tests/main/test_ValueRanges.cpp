// Values outside the ranges of the window's controls. Each control's range
// and the clamp of its field come from one row. A processor's record is kept
// as the processor holds it: the window shows it as far as each control can,
// the user is told, for each image that the processor sends, which blocks
// hold values the window cannot show, nothing goes back to the processor
// unasked, an edit sends the held values of the fields that the user left
// alone, and a value the user types and confirms goes out as typed. The processor
// emulator's record is the oracle: it is written from the wire.

#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "dialogs/FInformation.h"
#include "link/CM_QVT.h"
#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "link/ParamImage.h"
#include "link/ParamRanges.h"
#include "link/ParamRangesRecord.h"
#include "link/QvtCodes.h"
#include "link/RecordBytes.h"
#include "ProcessorRecord.h"
#include "main/FMain.h"
#include "RecordingMain.h"
#include "support_ConnectionRig.h"
#include "support_ControlValues.h"
#include "support_FileTransfers.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"

namespace {

using namespace std::chrono_literals;
using Dialog = TfmMain::TFileDialog;
using DeviceImage = ProcessorState::DeviceImage;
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

// ---- What the processor holds ----

// A processor's record with every ranged field one above its highest
// value, the BBE low band's pair one above its highest position, and the
// working status one above its last mode.
DeviceImage OneAboveEveryMaximum()
{
    Record rec = DefaultParams;
    for (std::size_t offset = 0; offset < rec.size(); ++offset) {
        if (const ParamRanges::Range* r = ParamRanges::RangeAt(offset))
            PutAt(rec, offset, r->width, r->span.max + 1);
    }
    rec[236] = 24 + 2 * 11;   // position 21
    rec[244] = 10;
    const ParamImage::Image image = ParamImage::Pack(rec);
    DeviceImage device{};
    device[0] = 0xFF;
    std::copy(image.begin(), image.end(), device.begin() + 1);
    device[347] = 3;
    return device;
}

DeviceImage EveryByte0xFF()
{
    DeviceImage device;
    device.fill(0xFF);
    return device;
}

// Every block of the window, in English, in the order of the record.
const char* const kEveryBlock =
    "Mic polarity, Mic FBT, Mic low cut, Mic level, Mic EQ, Effect EQ, Effect level, Effect limiter, Echo mode, "
    "Echo delay 1, Echo repeat 1, Echo delay 2, Echo repeat 2, Echo level, Echo double, Echo polarity, "
    "Reverb pre-delay, Reverb time, Reverb level, Reverb exciter, Reverb polarity, Reverb high cut, "
    "Reverb low cut, Mic limiter, Mic exciter, Mic gate, Music low cut, Music level, Music EQ, Music limiter, "
    "Music BBE, Music gate, LR balance, LR EQ, LR level, LR delay, LR polarity, LR compressor, Center balance, "
    "Center effect switch, Center EQ, Center level, Center delay, Center polarity, Center compressor, Woofer EQ, "
    "Woofer low cut, Woofer high cut, Woofer AGC, Woofer level, Woofer balance, Woofer effect switch, "
    "Woofer delay, Woofer polarity, Woofer compressor, Aux balance, Aux effect switch, Aux EQ, Aux level, "
    "Aux delay, Aux polarity, Aux compressor, Music input, Music DVD pre-gain, Music BGM pre-gain";

QString UnshownMessage(const QString& blocks)
{
    return QStringLiteral("The processor holds values that the window cannot show as they are, in: %1.\n"
                          "The window shows the nearest value it can; the processor keeps its own until you "
                          "change it.")
        .arg(blocks);
}

// The parameter image that the model holds, packed as a save packs it.
BSTM ModelImage()
{
    const ParamImage::Image image = ParamImage::Pack(fmMain->GetUnit()->GetParams());
    return BSTM(image.begin(), image.end());
}

BSTM ImageOf(const DeviceImage& device)
{
    return BSTM(device.begin() + 1, device.end() - 1);
}

template <class T>
T* Named(const char* name)
{
    T* c = Control<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class HeldValues : public FileTransferTest {
protected:
    // Connects to a processor that holds `image` and waits until its record
    // is read and the message about it has been shown; returns the message
    // (empty when none came) and leaves the box closed.
    QString ConnectHolding(ProcessorEmulator& unit, const DeviceImage& image, const QString& shot)
    {
        unit.UpdateState([&](ProcessorState& s) { s.image = image; });
        QString shown;
        StartConnect();
        const bool done = RunUntil([&] {
            if (shown.isEmpty() && fmInformation->isVisible()) {
                shown = fmInformation->lbMessage->text();
                if (!shot.isEmpty())
                    SaveScreenshot(fmInformation, shot);
            }
            return ReadDone() && !shown.isEmpty();
        });
        EXPECT_TRUE(done) << ScanState();
        return shown;
    }

    // Lets `polls` more status polls go out and be answered.
    static void LetPollsRun(const ProcessorEmulator& unit, std::size_t polls)
    {
        const std::size_t from = unit.LoggedBytes().size();
        EXPECT_TRUE(RunUntil([&] { return unit.LoggedBytes().size() >= from + polls && ReadDone(); }, 30s));
    }
};

struct ImageCase {
    const char* name;
    DeviceImage (*image)();
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProcessorRecord : public HeldValues, public testing::WithParamInterface<ImageCase> {};

TEST_P(ProcessorRecord, IsKeptShownAsFarAsEachControlCanAndItsBlocksNamed)
{
    const DeviceImage image = GetParam().image();
    ChooseLanguage("English");
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    const QString shown =
        ConnectHolding(unit, image, QStringLiteral("values_unshown_%1").arg(QLatin1String(GetParam().name)));
    EXPECT_EQ(shown, UnshownMessage(QLatin1String(kEveryBlock)));

    // Nothing went back but the polls and the working status that the
    // refresh passes on, as the processor holds it; the processor's record
    // is as it was.
    LetPollsRun(unit, 4);
    std::vector<BSTM> frames = TransferFrames(unit);
    const std::vector<BSTM> sequence = SequenceFrames(1);
    ASSERT_GE(frames.size(), sequence.size());
    EXPECT_EQ(std::vector<BSTM>(frames.begin(), frames.begin() + std::ptrdiff_t(sequence.size())), sequence);
    frames.erase(frames.begin(), frames.begin() + std::ptrdiff_t(sequence.size()));
    EXPECT_EQ(frames, std::vector<BSTM>{RequestFrame(1, QVT_WORK_STATUS, {image[347]})});
    EXPECT_EQ(unit.State().image, image);
    EXPECT_EQ(ModelImage(), ImageOf(image)) << "the model is the processor's copy";

    // The compressor dialog takes Out1's values when it opens.
    ASSERT_TRUE(RunAction([] { fmMain->rzbCompOut1Click(fmMain->FindComponent<BitmapButton>("rzbCompOut1")); },
                          [] { return fmComp->isVisible(); }));

    // Every control shows the nearest end of its range.
    for (const PositionRow& r : kPositions) {
        SCOPED_TRACE(r.control);
        const std::optional<Shown> position = ShownBy(r.control);
        ASSERT_TRUE(position.has_value());
        EXPECT_EQ(position->position, r.scale > 0 ? position->max : position->min);
    }
    EXPECT_EQ(fmBbe->isBbeLowGain->Position(), fmBbe->isBbeLowGain->Max());
    // A switch shows down for anything but 0; the exciter's only for 1.
    for (const SwitchRow& r : kSwitches) {
        SCOPED_TRACE(r.control);
        EXPECT_EQ(Control<BitmapButton>(r.control)->Down(), r.fromFull == 1);
    }
    // A mode outside its set presses none of its buttons, on the gain page
    // neither.
    for (const ChoiceRow& r : kChoices) {
        for (const char* prefix : {r.prefix, r.prefix == std::string("rzbIn") ? "rzbBackupIn" : r.prefix}) {
            for (int v = 0; v <= r.highest; ++v) {
                SCOPED_TRACE(prefix + std::to_string(v));
                EXPECT_FALSE(Control<BitmapButton>((prefix + std::to_string(v)).c_str())->Down());
            }
        }
    }
    for (const SlopeRow& r : kSlopes) {
        SCOPED_TRACE(r.box);
        const auto* box = Control<ComboBox>(r.box);
        EXPECT_EQ(box->ItemIndex(), box->count() - 1);
        if (r.bypass != nullptr) {
            EXPECT_FALSE(Control<BitmapButton>(r.bypass)->Down());
        }
    }
    for (int c = 0; c < 7; ++c) {
        const auto* table = fmMain->FindComponent<TMyPEQHpLp>("peqPeq" + TfmMain::ChannelSuffix(c));
        ASSERT_NE(table, nullptr);
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            SCOPED_TRACE(testing::Message() << "channel " << c << " band " << b);
            EXPECT_EQ(FreqToIndex(table->GetFreqValue(b)), c == 4 ? 118 : 300);
            EXPECT_EQ(table->GetGainValue(b), 12.0f);
            EXPECT_EQ(QToIndex(table->GetQValue(b)), 100);
            EXPECT_EQ(table->GetTypeValue(b), 4);
        }
    }
    SaveScreenshot(fmMain, QStringLiteral("values_held_%1").arg(QLatin1String(GetParam().name)));

    // A save writes what the processor holds; only the all-outputs mute,
    // which a save always clears, is left off.
    answers->Answer(Dialog::sdSavePreset, PathStd("held.prs"));
    ASSERT_TRUE(RunAction([] { fmMain->SavePreset(); }));
    BSTM expected = ImageOf(image);
    expected[343] &= 0xFE;
    expected.insert(expected.end(), {0x0D, 0x0A});
    EXPECT_EQ(ReadBytes(Path("held.prs")), expected);
    EXPECT_TRUE(TransferFrames(unit).size() == sequence.size() + 1) << "the save sent nothing";
}

INSTANTIATE_TEST_SUITE_P(Values, ProcessorRecord,
                         testing::Values(ImageCase{"OneAboveEveryMaximum", OneAboveEveryMaximum},
                                         ImageCase{"Every0xFF", EveryByte0xFF}),
                         [](const testing::TestParamInfo<ImageCase>& i) { return std::string(i.param.name); });

// The message comes once for each image that the processor sends and that
// holds such values, whatever sends it: the connection's read, a recall, a
// factory reset; and every time again. An image that every control can show
// brings no message. Each row is a run of steps, each with the message it
// brings.
enum class ImageStep { Connect, Reconnect, Recall, FactoryReset };

struct TellStep {
    ImageStep step;
    bool unshown;   // the image that the step reads holds values the window cannot show
};

struct TellCase {
    const char* name;
    std::vector<TellStep> steps;
};

void PrintTo(const TellCase& c, std::ostream* os)
{
    *os << c.name;
}

class TellEveryImage : public HeldValues, public testing::WithParamInterface<TellCase> {};

TEST_P(TellEveryImage, ThatHoldsValuesTheWindowCannotShow)
{
    ChooseLanguage("English");
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    DeviceImage unshown = ProcessorState::FactoryImage();
    unshown[1 + 12] = 115;   // the microphone's level
    unshown[1 + 96] = 0x01;  // the echo delay: 401
    unshown[1 + 97] = 0x91;
    const DeviceImage shown = ProcessorState::FactoryImage();
    const auto blocksRead = [&] {
        std::size_t n = 0;
        for (const BSTM& f : unit.LoggedBytes())
            n += f.size() > 5 && f[5] == QVT_READ_PARAM_BLOCK ? 1 : 0;
        return n;
    };

    for (const TellStep& step : GetParam().steps) {
        SCOPED_TRACE(int(step.step));
        const DeviceImage& image = step.unshown ? unshown : shown;
        // Where the step reads its image from.
        unit.UpdateState([&](ProcessorState& s) {
            s.image = image;
            s.presets[0] = image;
            s.presets[0][0] = 0xFF;
        });
        unit.SetReply({QVT_RESET, ProcessorEmulator::kAckCode, [image](ProcessorState& s, std::span<const uint8_t>) {
                           s.image = image;
                           return ProcessorEmulator::Bytes{};
                       }});
        const std::size_t before = blocksRead();
        std::function<void()> act;
        switch (step.step) {
        case ImageStep::Reconnect:
            fmMain->Disconnect();
            [[fallthrough]];
        case ImageStep::Connect:
            act = [] { fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink"))->Click(); };
            break;
        case ImageStep::Recall:
            act = [] { fmMain->RecallPreset(1); };
            break;
        case ImageStep::FactoryReset:
            act = [] { fmMain->FactoryReset(); };
            break;
        }
        // The user closes each message as it comes, until the image is read
        // and every timer of the window that came due meanwhile has run.
        QStringList told;
        Steady read([&] { return blocksRead() == before + 9 && ReadDone(); }, 300ms);
        ASSERT_TRUE(RunAction(act, [&] {
            if (fmInformation->isVisible()) {
                told << fmInformation->lbMessage->text();
                fmInformation->btnOK->Click();
                return false;
            }
            return read();
        }));
        EXPECT_EQ(ModelImage(), ImageOf(image));
        EXPECT_EQ(told, step.unshown ? QStringList{UnshownMessage(QStringLiteral("Mic level, Echo delay 1"))} : QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, TellEveryImage,
    testing::Values(TellCase{"Connection", {{ImageStep::Connect, true}}},
                    TellCase{"ConnectionThatShowsEverything", {{ImageStep::Connect, false}}},
                    TellCase{"RecallAfterAStartThatShowsEverything", {{ImageStep::Connect, false}, {ImageStep::Recall, true}}},
                    TellCase{"RecallOfTheSameImageAgain", {{ImageStep::Connect, true}, {ImageStep::Recall, true}, {ImageStep::Recall, true}}},
                    TellCase{"RecallThatShowsEverything", {{ImageStep::Connect, true}, {ImageStep::Recall, false}}},
                    TellCase{"FactoryReset", {{ImageStep::Connect, false}, {ImageStep::FactoryReset, true}}},
                    TellCase{"EveryConnection", {{ImageStep::Connect, true}, {ImageStep::Reconnect, true}, {ImageStep::Reconnect, false}}}),
    [](const testing::TestParamInfo<TellCase>& i) { return std::string(i.param.name); });

// The message speaks the interface language.
TEST_F(HeldValues, TheMessageSpeaksTheInterfaceLanguage)
{
    const struct {
        const char* item;
        const char* blocks;
    } languages[] = {{"ChineseSimplified", "话筒增益、回声延时 1"}, {"ChineseTraditional", "麥克風增益、回音延遲 1"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.item);
        ChooseLanguage(l.item);
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        DeviceImage image = ProcessorState::FactoryImage();
        image[1 + 12] = 115;
        image[1 + 96] = 0x01;
        image[1 + 97] = 0x91;
        const QString shown = ConnectHolding(unit, image, QStringLiteral("values_unshown_%1").arg(QLatin1String(l.item)));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(l.blocks))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("processor"))) << shown.toStdString();
        fmMain->Disconnect();
        RemovePort("ttyUSB0");
    }
}

// The effect output's level above its limiter shows at the limiter; the
// limiter's steps go from where it stands, as the level's slider shows the
// level, and a step that the level's slider holds back keeps the limiter as
// held.
TEST_F(HeldValues, TheLimiterStepsFromWhereItStandsOverAHeldLevelAboveIt)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    DeviceImage image = ProcessorState::FactoryImage();
    image[1 + 93] = 90;   // effect level
    image[1 + 94] = 50;   // its limiter
    EXPECT_FALSE(ConnectHolding(unit, image, {}).isEmpty());
    EXPECT_EQ(Named<Slider>("isGainOut5")->Position(), 50);

    const auto step = [&](int direction) {
        unit.ClearLog();
        QTimer::singleShot(0, fmMain, [direction] {
            if (direction > 0)
                fmMain->rzsLimitAddInAClick(Named<QObject>("rzsLimitAddOut5"));
            else
                fmMain->rzsLimitSubInAClick(Named<QObject>("rzsLimitSubOut5"));
        });
        EXPECT_TRUE(RunUntil([&] { return !TransferFrames(unit).empty() && ReadDone(); }));
        return unit.State().image[1 + 94];
    };
    EXPECT_EQ(step(-1), 50) << "held back by the level, which its slider shows at 50";
    EXPECT_EQ(step(+1), 51);
    EXPECT_EQ(unit.State().image[1 + 93], 90) << "the level stays as held";
}

// ---- An edit of a processor's record ----

// One edit by the user, the command it sends, and the bytes of the
// processor's parameter image that it changes (image offset, value); every
// other byte stays as the processor held it.
struct EditCase {
    const char* name;
    std::function<void()> edit;
    uint8_t code;
    std::vector<std::pair<int, uint8_t>> changed;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldEdit : public HeldValues, public testing::WithParamInterface<EditCase> {};

TEST_P(HeldEdit, ChangesWhatTheUserChangedAndNothingElse)
{
    const EditCase& c = GetParam();
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    const DeviceImage held = EveryByte0xFF();
    EXPECT_FALSE(ConnectHolding(unit, held, {}).isEmpty());
    unit.ClearLog();

    QTimer::singleShot(0, fmMain, c.edit);
    const auto sent = [&] {
        const std::vector<BSTM> frames = unit.LoggedBytes();
        return std::any_of(frames.begin(), frames.end(), [&](const BSTM& f) { return f.size() > 5 && f[5] == c.code; });
    };
    ASSERT_TRUE(RunUntil([&] { return sent() && ReadDone(); }));

    DeviceImage expected = held;
    for (const auto& [offset, value] : c.changed)
        expected[std::size_t(1 + offset)] = value;
    const DeviceImage now = unit.State().image;
    for (std::size_t i = 1; i < 347; ++i)
        EXPECT_EQ(now[i], expected[i]) << "image byte " << i - 1;
    EXPECT_EQ(ModelImage(), ImageOf(now)) << "the model holds what the processor holds";
}

INSTANTIATE_TEST_SUITE_P(
    Values, HeldEdit,
    testing::Values(
        // The compressor: the threshold on its page, the attack in its dialog.
        EditCase{"CompressorThreshold", [] { Named<Slider>("isCompThresholdOut1")->SetPosition(0); }, QVT_COMP,
                 {{224, 180}}},
        EditCase{"CompressorAttack",
                 [] {
                     fmComp->SetChannel(1);
                     fmComp->isAttack->SetPosition(10);
                 },
                 QVT_COMP, {{257, 10}}},
        // A band's gain: its frequency, Q and type stay as held.
        EditCase{"EqBandGain", [] { Named<Slider>("isEqGainInA")->SetPosition(30); }, QVT_PEQ, {{13, 30}}},
        EditCase{"LowCutFrequency", [] { Named<Slider>("isLowCutFreqInA")->SetPosition(100); }, QVT_HIGH_PASS,
                 {{10, 0}, {11, 100}}},
        EditCase{"ExciterLowFrequency", [] { fmExciter->isExciterLowFreq->SetPosition(60); }, QVT_BBE_XOVER,
                 {{115, 0}, {116, 60}}},
        // The BBE low band's held pair is no slider position's: it goes out
        // whole with the new frequency.
        EditCase{"BbeLowFrequency", [] { fmBbe->isBbeLowFreq->SetPosition(30); }, QVT_BBE_XOVER, {{164, 0}, {165, 30}}},
        EditCase{"BbeLowGain", [] { fmBbe->isBbeLowGain->SetPosition(12); }, QVT_BBE_XOVER, {{163, 28}, {166, 10}}},
        EditCase{"BbeHighGain", [] { fmBbe->isBbeHighGain->SetPosition(0); }, QVT_BBE_XOVER, {{167, 24}}},
        EditCase{"EchoRepeat", [] { Named<Slider>("isEchoRepeat")->SetPosition(50); }, QVT_ECHO, {{98, 50}}},
        EditCase{"SecondEchoRepeat", [] { Named<Slider>("isEchoRepeat2")->SetPosition(50); }, QVT_ECHO2, {{101, 50}}},
        // Releases and steps that leave the control where it stood send the
        // value held.
        EditCase{"DelayReleasedWhereItStood",
                 [] {
                     auto* s = Named<Slider>("isLDelayOut1");
                     fmMain->isLDelayOut1MouseDown(s, Qt::LeftButton, Qt::NoModifier, 0, 0);
                     fmMain->isLDelayOut1MouseUp(s, Qt::LeftButton, Qt::NoModifier, 0, 0);
                 },
                 QVT_DELAY, {}},
        EditCase{"EchoDelayReleasedWhereItStood",
                 [] {
                     auto* s = Named<Slider>("isEchoDelay");
                     fmMain->isEchoDelayMouseDown(s, Qt::LeftButton, Qt::NoModifier, 0, 0);
                     fmMain->isEchoDelayMouseUp(s, Qt::LeftButton, Qt::NoModifier, 0, 0);
                 },
                 QVT_ECHO, {}},
        EditCase{"LimiterStepBeyondItsEnd", [] { fmMain->rzsLimitAddInAClick(Named<QObject>("rzsLimitAddInA")); },
                 QVT_LIMIT, {}},
        EditCase{"AgcStepBeyondItsEnd",
                 [] {
                     auto* ud = Named<UpDown>("udOut3Agc");
                     bool allow = false;
                     fmMain->udOut3AgcChangingEx(ud, allow, ud->Min() - 1, -1);
                 },
                 QVT_AGC, {}}),
    [](const testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

// ---- A value the user confirms ----

// The processor holds values beyond the ends that the boxes show. The user
// types into a box the value it shows, at its end, and confirms it with
// Enter or by leaving the box: the value goes out as typed, although the
// box shows what it showed before, and the processor holds it afterwards.
// Every typed box: the frequency, Q and gain of band 1 on every page, and
// the woofer's AGC; each way of confirming.
struct TypedCase {
    const char* name;
    const char* page;       // the page's suffix
    bool enter;             // confirmed by Enter, else by leaving the box (Tab)
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConfirmedValue : public HeldValues, public testing::WithParamInterface<TypedCase> {
protected:
    // Types into the box the text it shows, confirms it, and returns the
    // frames that reach the processor.
    std::vector<BSTM> Retype(ProcessorEmulator& unit, ValueBox* box)
    {
        return RequestsSentBy(unit, [&] {
            box->setFocus(Qt::TabFocusReason);
            // The number is typed without its unit, which keeps it within
            // the characters the box takes ("20.16KHz" as "20.16K", "  -60.0dB"
            // as "-60.0").
            QString shownText = box->Text().trimmed();
            if (shownText.endsWith(QStringLiteral("Hz")) || shownText.endsWith(QStringLiteral("dB")))
                shownText.chop(2);
            box->selectAll();
            QTest::keyClicks(box, shownText);
            QTest::keyClick(box, GetParam().enter ? Qt::Key_Return : Qt::Key_Tab);
        });
    }
};

TEST_P(ConfirmedValue, GoesOutAsTypedWhereTheProcessorHoldsOneBeyondTheBoxsEnd)
{
    const TypedCase& c = GetParam();
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    EXPECT_FALSE(ConnectHolding(unit, EveryByte0xFF(), {}).isEmpty());
    const bool agc = c.page == std::string("Agc");
    const QString x = agc ? QStringLiteral("Out3") : QLatin1String(c.page);
    fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + x)->Click();
    QApplication::setActiveWindow(fmMain);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain));

    if (agc) {
        auto* box = Named<ValueBox>("edOut3Agc");
        ASSERT_NE(box, nullptr);
        const std::vector<BSTM> frames = Retype(unit, box);
        EXPECT_EQ(frames, std::vector<BSTM>{RequestFrame(1, QVT_AGC, {120})});
        return;
    }

    const struct {
        const char* suffix;
        uint8_t side, channel;
        uint16_t band1;   // record offset of band 1
        uint16_t highestFreq;
    } pages[] = {{"InA", 0, 0, 22, 300}, {"InB", 0, 1, 190, 300}, {"Out1", 1, 0, 262, 300}, {"Out2", 1, 1, 330, 300},
                 {"Out3", 1, 2, 376, 118}, {"Out4", 1, 3, 442, 300}, {"Out5", 1, 4, 88, 300}};
    const auto* page = std::find_if(std::begin(pages), std::end(pages), [&](const auto& p) { return x == QLatin1String(p.suffix); });
    ASSERT_NE(page, std::end(pages));
    auto* table = fmMain->FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeq") + x);
    ASSERT_NE(table, nullptr);

    // Each column in turn; the band's other values go out as the processor
    // holds them by then.
    enum Column { Freq, Q, Gain };
    for (Column column : {Freq, Q, Gain}) {
        SCOPED_TRACE(int(column));
        ValueBox* box = column == Freq ? table->FrequencyEdit(0) : column == Q ? table->QEdit(0) : table->GainEdit(0);
        ASSERT_NE(box, nullptr);
        Record held{};
        const DeviceImage before = unit.State().image;
        ::ProcessorRecord::Parse(std::span<const uint8_t, ::ProcessorRecord::kImageSize>(before.data() + 1, ::ProcessorRecord::kImageSize),
                               held);
        const uint16_t at = page->band1;
        uint8_t gain = held[at];
        uint16_t freq = uint16_t(held[at + 2] | held[at + 3] << 8);
        uint8_t q = held[at + 4];
        switch (column) {
        case Freq: freq = page->highestFreq; break;
        case Q: q = 100; break;
        case Gain: gain = 48; break;
        }
        const std::vector<BSTM> frames = Retype(unit, box);
        EXPECT_EQ(frames, std::vector<BSTM>{RequestFrame(1, QVT_PEQ,
                                                         {page->side, page->channel, 0, gain, uint8_t(freq & 0xFF),
                                                          uint8_t(freq >> 8), q, held[at + 5], 0})});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ConfirmedValue,
    testing::Values(TypedCase{"MicEnter", "InA", true}, TypedCase{"MicLeave", "InA", false},
                    TypedCase{"MusicEnter", "InB", true}, TypedCase{"MusicLeave", "InB", false},
                    TypedCase{"LREnter", "Out1", true}, TypedCase{"LRLeave", "Out1", false},
                    TypedCase{"CenterEnter", "Out2", true}, TypedCase{"CenterLeave", "Out2", false},
                    TypedCase{"WooferEnter", "Out3", true}, TypedCase{"WooferLeave", "Out3", false},
                    TypedCase{"AuxEnter", "Out4", true}, TypedCase{"AuxLeave", "Out4", false},
                    TypedCase{"EffectEnter", "Out5", true}, TypedCase{"EffectLeave", "Out5", false},
                    TypedCase{"AgcEnter", "Agc", true}, TypedCase{"AgcLeave", "Agc", false}),
    [](const testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.name); });

// Passing through a box without typing confirms nothing: the processor
// keeps the value it holds beyond the box's end.
TEST_F(HeldValues, PassingThroughATypedBoxKeepsTheValueHeld)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    EXPECT_FALSE(ConnectHolding(unit, EveryByte0xFF(), {}).isEmpty());
    fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuOut3"))->Click();
    QApplication::setActiveWindow(fmMain);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain));
    auto* table = fmMain->FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeqOut3"));
    ASSERT_NE(table, nullptr);
    for (ValueBox* box : {table->FrequencyEdit(0), table->QEdit(0), table->GainEdit(0), Named<ValueBox>("edOut3Agc")}) {
        ASSERT_NE(box, nullptr);
        RequestsSentBy(unit, [&] {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Tab);
        });
    }
    EXPECT_EQ(unit.State().image, EveryByte0xFF());
}

} // namespace
