// A reply that no request waits for, sent by the processor out of turn in
// each state of the connection and of a transfer: every kind of reply the
// processor sends, in every state where none of its kind is awaited. It
// changes nothing: the model's copy of the processor, the window and the
// requests that reach the processor come out as in the same run without it,
// the link stays up, and the reply that is awaited is still taken when it
// comes. Each row runs its state twice, once without and once with the
// unasked reply, against a processor set up alike.

#include <QTimer>

#include "dialogs/FInformation.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStorePreset.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Led.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;
using Fault = ProcessorEmulator::Fault;

// Every kind of reply the processor sends, as the answer to the request
// that would get it. The error reply is not among them: whenever it comes
// it ends the link with a message.
struct StrayReply {
    const char* name;
    uint8_t request;
    std::initializer_list<uint8_t> payload;
};

const StrayReply kStrays[] = {
    {"Probe", QVT_PROBE, {}},
    {"Identity", QVT_IDENTIFY, {}},
    {"CurrentPreset", QVT_CURRENT_PRESET, {}},
    {"DeviceInfo", QVT_READ_EEPROM, {0, 0, 18}},
    {"Acknowledgement", QVT_STORE_PRESET, {3}},
    {"PresetFlags", QVT_PRESET_FLAGS, {}},
    {"ParamBlock", QVT_READ_PARAM_BLOCK, {5}},
    {"DownloadBlock", QVT_DOWNLOAD, {5, 2}},
    {"PresetBlock", QVT_READ_PRESET_BLOCK, {5}},
    {"PresetName", QVT_PRESET_NAME, {5}},
    {"LockStatus", QVT_LOCK_STATUS, {}},
    {"PasswordVerdict", QVT_PASS_SUBMIT, {0, '1', '2', '3', '4'}},
    {"CompActivity", QVT_COMP_ACTIVITY, {}},
    {"InputSignal", QVT_INPUT_SIGNAL, {}},
    {"IdlePollAnswer", QVT_POLL, {}},
};

// Where the unasked reply comes: just before the answer to the first
// request of code `before`, or (before = 0) on a settled line once the
// parameters are read. `then` is what the program does next; `awaited`
// are the requests whose answers are awaited there, so that a reply to
// them would be asked for.
enum class Then { Nothing, Recall };

struct StateCase {
    const char* name;
    uint8_t before;
    Then then;
    std::initializer_list<uint8_t> awaited;
};

const StateCase kStates[] = {
    // A unit answered the probe; its identity is awaited.
    {"IdentityAwaited", QVT_IDENTIFY, Then::Nothing, {QVT_IDENTIFY}},
    // The parameter read: the first preset name, then the first block.
    {"PresetNameAwaited", QVT_PRESET_NAME, Then::Nothing, {}},
    {"ParamBlockAwaited", QVT_READ_PARAM_BLOCK, Then::Nothing, {}},
    // Linked and idle; a recall follows. The status polls run by turns, so
    // one of their answers is always awaited.
    {"Linked", 0, Then::Recall, {QVT_COMP_ACTIVITY, QVT_INPUT_SIGNAL}},
    // A recall waits for its acknowledgement.
    {"RecallAwaitsItsAcknowledgement", QVT_RECALL_PRESET, Then::Recall, {QVT_STORE_PRESET}},
};

struct Case {
    StateCase state;
    StrayReply stray;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.state.name << '_' << c.stray.name;
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const StateCase& state : kStates) {
        for (const StrayReply& stray : kStrays) {
            // The acknowledgement stands for the answer to every request
            // that gets one.
            if (std::find(state.awaited.begin(), state.awaited.end(), stray.request) == state.awaited.end())
                cases.push_back({state, stray});
        }
    }
    return cases;
}

constexpr uint8_t kRecalled = 3;

// A device image of parameters unlike the factory ones, all within what
// the window shows.
ProcessorState::DeviceImage Image(uint8_t gain, int delay, const char* name)
{
    LUnitControl unit;
    unit.SetGain(0, 0, gain);
    unit.SetGain(1, 2, static_cast<uint8_t>(gain / 2));
    unit.SetDelay(1, 1, delay);
    unit.SetMusicInput(3);
    unit.SetPresetName(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name), 7));
    const BSTM image = unit.PackImage();
    ProcessorState::DeviceImage device{};
    device[0] = 0xFF;
    std::copy(image.begin(), image.end(), device.begin() + 1);
    return device;
}

// The processor of every run: its own parameters, preset names and
// current preset, U03 stored with parameters of its own, inputs that all
// carry a signal and no compressor at work, so that the window's lamps
// stay dark and no input button turns yellow for as long as nothing else
// speaks.
void Arrange(ProcessorState& s)
{
    s.image = Image(77, 1234, "LIVE 00");
    for (size_t k = 0; k < s.presets.size(); ++k)
        s.SetPresetName(s.presets[k], "LIVE " + std::to_string(10 + k));
    s.presets[kRecalled - 1] = Image(40, 321, "RECALL3");
    s.currentPreset = 4;
    s.compActivity = 0x00;
    s.inputSignal = 0x0F;
}

// The unasked reply, made from a processor that is not the one of the run
// (factory parameters, other names, the lock engaged, lamps lit and
// inputs silent), so that a reply taken would show in the model or the
// window.
Bytes StrayFrame(const StrayReply& stray)
{
    ProcessorEmulator other;
    other.UpdateState([](ProcessorState& s) {
        s.currentPreset = 9;
        s.lockEngaged = 1;
        s.compActivity = 0x0F;
        s.inputSignal = 0x00;
        s.presets[1][0] = 0xFF;
        s.deviceInfo.fill(0x5A);
    });
    return other.AnswerTo(stray.request, std::vector<uint8_t>(stray.payload));
}

// What a run leaves: the model's copy of the processor, what the window
// shows of it, and the requests the processor received.
struct Outcome {
    std::vector<uint8_t> params;
    std::vector<uint8_t> presetFlags;
    BSTM unitFile; // the preset records and the device information
    QStringList shown;
    std::vector<Bytes> requests;
};

QString Caption(const char* label)
{
    auto* l = fmMain->FindComponent<Label>(QString::fromLatin1(label));
    return l != nullptr ? l->Caption() : QStringLiteral("?");
}

// The preset strip and both preset lists.
QStringList Shown()
{
    QStringList shown{Caption("lbPstNum"), Caption("lbPstName")};
    for (int row = 0; row < fmRecallPreset->RowCount(); ++row)
        shown << QString::fromLatin1(fmRecallPreset->PresetName(row));
    for (int row = 0; row < fmStorePreset->RowCount(); ++row)
        shown << QString::fromLatin1(fmStorePreset->PresetName(row));
    return shown;
}

// What must hold at every moment of a run: the lamps dark, no input
// button yellow (silent), no message box and no unlock dialog. Returns
// what is amiss, or nothing.
std::string Loud()
{
    for (int k = 1; k <= 4; ++k) {
        auto* lamp = fmMain->FindComponent<Led>(QStringLiteral("ilrCompLedOut%1").arg(k));
        if (lamp == nullptr || lamp->Active())
            return "lamp " + std::to_string(k);
        for (const char* prefix : {"rzbIn", "rzbBackupIn"}) {
            auto* button = fmMain->FindComponent<BitmapButton>(QLatin1String(prefix) + QString::number(k));
            if (button == nullptr || button->FontColor() == QColor(Qt::yellow))
                return prefix + std::to_string(k) + " yellow";
        }
    }
    if (fmInformation->isVisible())
        return "message " + fmInformation->lbMessage->Caption().toStdString();
    if (fmLockPassWord->isVisible())
        return "unlock dialog";
    return {};
}

bool IsPollOrRefresh(const Bytes& f)
{
    const uint8_t code = f.size() > 5 ? f[5] : 0;
    return code == QVT_COMP_ACTIVITY || code == QVT_INPUT_SIGNAL || code == QVT_POLL || code == QVT_WORK_STATUS;
}

bool Requested(const ProcessorEmulator& unit, size_t from, uint8_t code, uint8_t index)
{
    const std::vector<Bytes> log = unit.LoggedBytes();
    for (size_t i = from; i < log.size(); ++i) {
        if (log[i].size() > 6 && log[i][5] == code && log[i][6] == index)
            return true;
    }
    return false;
}

class UnaskedReply : public ConnectionTest, public testing::WithParamInterface<Case> {
protected:
    // Connects and reads the parameters. The scan gives the probe 100 ms
    // for its answer; a machine busy enough to miss that finds no unit, and
    // the scan is started again from its dialog, as a user would (the
    // requests are compared from the last probe on).
    bool Connect()
    {
        StartConnect();
        int scans = 1;
        return RunUntil([&] {
            if (scans < 3 && ScanDialogShows("SID_NO_DEVICE") && fmNetwork->btnOK->isEnabled()) {
                ++scans;
                fmNetwork->btnOK->Click();
            }
            return ReadDone();
        });
    }

    // One run of the state, with the unasked reply or without it.
    Outcome Run(const Bytes* stray)
    {
        const StateCase& state = GetParam().state;
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        unit.UpdateState(Arrange);
        if (stray != nullptr && state.before != 0) {
            unit.SetGarbage(*stray);
            unit.InjectFault(Fault::GarbageBefore, state.before);
        }
        std::string loud;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (loud.empty())
                loud = Loud();
        });
        watch.start(2);

        EXPECT_TRUE(Connect()) << ScanState();
        if (stray != nullptr && state.before == 0) {
            EXPECT_TRUE(SettleLine(unit));
            unit.SendRaw(*stray);
        }
        // The line settles only when the link is still up: the markers
        // pass it after the unasked reply.
        EXPECT_TRUE(SettleLine(unit)) << "the link did not stay up";
        if (state.then == Then::Recall) {
            const size_t from = unit.LoggedBytes().size();
            QTimer::singleShot(0, fmMain, [] { fmMain->RecallPreset(kRecalled); });
            EXPECT_TRUE(RunUntil([&] {
                return Requested(unit, from, QVT_READ_PARAM_BLOCK, 8) && !fmProcess->isVisible();
            })) << "the recall did not end";
            EXPECT_TRUE(SettleLine(unit));
        }
        if (loud.empty())
            loud = Loud();
        EXPECT_EQ(loud, "") << "a lamp, an input button or a message changed";

        Outcome o;
        const LUnitControl* model = fmMain->GetUnit();
        o.params.assign(model->GetParams().begin(), model->GetParams().end());
        for (int k = 0; k < LUnitControl::UserPresets; ++k)
            o.presetFlags.push_back(model->GetPresetFlag(k));
        o.unitFile = model->BuildUnitFile();
        o.shown = Shown();
        const std::vector<Bytes> log = unit.LoggedBytes();
        const auto probe = std::find_if(log.rbegin(), log.rend(), [](const Bytes& f) { return f.size() > 5 && f[5] == QVT_PROBE; });
        for (auto f = probe == log.rend() ? log.begin() : std::prev(probe.base()); f != log.end(); ++f) {
            if (!IsPollOrRefresh(*f))
                o.requests.push_back(*f);
        }
        fmMain->Disconnect();
        RunFor(20ms);
        RemovePort("ttyUSB0");
        return o;
    }
};

TEST_P(UnaskedReply, ChangesNothingAndTheAwaitedReplyIsStillTaken)
{
    const Bytes stray = StrayFrame(GetParam().stray);
    ASSERT_FALSE(stray.empty());
    const Outcome without = Run(nullptr);
    ASSERT_FALSE(HasFailure()) << "the run without the unasked reply";
    const Outcome with = Run(&stray);
    EXPECT_EQ(with.params, without.params) << "the model's parameters";
    EXPECT_EQ(with.presetFlags, without.presetFlags) << "the model's preset flags";
    EXPECT_EQ(with.unitFile, without.unitFile) << "the model's records and device information";
    EXPECT_EQ(with.shown, without.shown) << "the preset strip and lists";
    EXPECT_EQ(with.requests, without.requests) << "the requests that reached the processor";
}

INSTANTIATE_TEST_SUITE_P(StatesAndReplies, UnaskedReply, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.state.name) + "_" + info.param.stray.name;
                         });

} // namespace
