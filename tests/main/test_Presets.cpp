// Storing and recalling the processor's presets against the emulator over a
// pseudo-terminal, through the store list, the recall list and the name
// dialog as a user drives them: the exact frames, the names in both lists,
// the window refreshed from the re-read image, and what happens without a
// connection, with indexes out of range and when the processor refuses.

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include "dialogs/FInformation.h"
#include "dialogs/FProcess.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "resources/LangTable.h"
#include "support_ConnectionRig.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/ValueListEditor.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"
#include "widgets/ValueListEditor.h"
#include "TestLanguages.h"

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

using PresetTest = ConnectionTest;

QByteArray Gbk(const QString& text)
{
    return LangTable::WideToAnsi(text);
}

// The request frames of the store and recall chains, without the status
// polls, idle polls and working status that run beside them.
std::vector<Bytes> PresetFrames(const ProcessorEmulator& unit)
{
    std::vector<Bytes> frames;
    for (const Bytes& f : unit.LoggedBytes()) {
        const uint8_t code = f.size() > 5 ? f[5] : 0;
        if (code != QVT_COMP_ACTIVITY && code != QVT_INPUT_SIGNAL && code != QVT_POLL && code != QVT_WORK_STATUS)
            frames.push_back(f);
    }
    return frames;
}

// A request to the unit at `address` (1 unless given), from the wire
// layout: the test processor's encoder, not the program's command classes.
Bytes Frame(uint8_t code, Bytes payload = {}, uint8_t address = 1)
{
    return ProcessorFrames::Request(address, code, payload);
}

// Runs `step` from the event loop (where modal windows can run) and waits
// until it has returned.
bool RunStep(const std::function<void()>& step, std::chrono::milliseconds timeout = 30s)
{
    auto finished = std::make_shared<bool>(false);
    QTimer::singleShot(0, fmMain, [step, finished] {
        step();
        *finished = true;
    });
    return RunUntil([finished] { return *finished; }, timeout);
}

// Opens a list modally as its main-window button does, and runs `inside`
// while the list is up.
bool WithList(bool store, const std::function<void()>& inside, std::chrono::milliseconds timeout = 5s)
{
    return RunStep(
        [store, inside] {
            QTimer::singleShot(0, fmMain, inside);
            if (store)
                fmMain->bStoreClick(nullptr);
            else
                fmMain->bRecallClick(nullptr);
        },
        timeout);
}

QString LabelText(const char* name)
{
    auto* label = fmMain->FindComponent<Label>(QString::fromLatin1(name));
    return label != nullptr ? label->Caption() : QStringLiteral("<none>");
}

// Closes every message box as a user would, keeping its texts.
class MessageBoxUser {
public:
    MessageBoxUser()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (fmInformation->isVisible()) {
                FSeen << fmInformation->lbMessage->Caption();
                fmInformation->btnOK->Click();
            }
        });
        FTimer.start();
    }
    const QStringList& Seen() const { return FSeen; }

private:
    QTimer FTimer;
    QStringList FSeen;
};

bool TransferDone()
{
    return !fmProcess->isVisible() && fmMain->GetSeqState() == SEQ_IDLE && fmMain->tmInLevelDet->Enabled();
}

TEST_F(PresetTest, StoreThroughTheDialogsSendsTheNameThenTheStore)
{
    struct Case {
        int row;
        QString typed;
        QByteArray stored; // the 7 bytes that reach the processor
        bool enter;        // Enter in the edit box in place of OK
    };
    const Case cases[] = {
        {3, QStringLiteral("LIVE 07"), "LIVE 07", false},
        {0, QString(), "       ", true},
        {4, QStringLiteral("AB"), "AB     ", false},
        {6, QStringLiteral("50%off"), "50%off ", false},
        // Set by code, so longer than the box lets a user type.
        {8, QStringLiteral("ABCDEFGHIJ"), "ABCDEFG", false},
        // Four two-byte characters do not fit in 7 bytes: the fourth goes whole.
        {15, QStringLiteral("中文名字"), Gbk(QStringLiteral("中文名")) + ' ', true},
    };
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        unit.ClearLog();
        ASSERT_TRUE(WithList(true, [&] {
            fmStorePreset->vledPresetName->ClickCell(1, c.row + 1);
            EXPECT_TRUE(fmStoreName->isVisible());
            EXPECT_EQ(fmStoreName->lTitle->Caption(), QString::asprintf("U%02d : ", c.row + 1));
            EXPECT_TRUE(fmStoreName->edName->isEnabled());
            fmStoreName->edName->SetText(c.typed);
            if (c.enter)
                QTest::keyClick(fmStoreName->edName, Qt::Key_Return);
            else
                fmStoreName->btnOK->Click();
        }));
        ASSERT_TRUE(RunUntil(TransferDone));

        ASSERT_EQ(c.stored.size(), 7);
        const auto* name = reinterpret_cast<const uint8_t*>(c.stored.constData());
        LUnitControl expected;
        expected.SetPresetName(std::span<const uint8_t>(name, 7));
        const std::vector<Bytes> frames = PresetFrames(unit);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0], Frame(0x26, Bytes(fmMain->GetUnit()->GetPresetName(), fmMain->GetUnit()->GetPresetName() + 14)));
        EXPECT_EQ(Bytes(frames[0].begin() + 6, frames[0].begin() + 13), Bytes(name, name + 7));
        EXPECT_EQ(frames[1], Frame(0x21, {static_cast<uint8_t>(c.row + 1)}));

        const ProcessorState state = unit.State();
        EXPECT_EQ(state.presets[c.row][0], 0xFF) << "stored on the processor";
        EXPECT_EQ(Bytes(state.presets[c.row].begin() + 1, state.presets[c.row].begin() + 8), Bytes(name, name + 7));
        EXPECT_EQ(fmMain->GetCurPreset(), c.row + 1);
        EXPECT_EQ(fmMain->GetUnit()->GetPresetFlag(c.row), 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(fmMain->GetUnit()->GetPresetName()), 7), c.stored);
        EXPECT_EQ(LabelText("lbPstNum"), QString::asprintf("U%02d", c.row + 1));
        EXPECT_EQ(LabelText("lbPstName"), LangTable::AnsiToWide(c.stored));
        EXPECT_EQ(fmStorePreset->PresetName(c.row), c.stored);
        EXPECT_EQ(fmRecallPreset->PresetName(c.row + 1), c.stored);
        EXPECT_EQ(fmStoreName->edName->Text(), LangTable::AnsiToWide(c.stored));
        EXPECT_FALSE(fmStorePreset->isVisible());
        EXPECT_FALSE(fmStoreName->isVisible());
    }
}

// The link writes one request at a time and the acknowledgement names no
// request: a store started while a setter still waits for its answer must
// not take that answer for the name's, or it would report the store done
// before the processor has stored anything.
TEST_F(PresetTest, StoreBehindAnEarlierRequestEndsWithTheStoresOwnAcknowledgement)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    ASSERT_TRUE(SettleLine(unit));
    unit.SetPaced(true);
    unit.ClearLog();
    bool stored = false;
    bool storedOnReturn = false;
    ASSERT_TRUE(RunStep([&] {
        fmMain->GetUnit()->SetGain(0, 0, 50); // answered by an acknowledgement
        stored = fmMain->StorePreset(2, "Behind ");
        storedOnReturn = unit.State().presets[2][0] == 0xFF;
    }));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(storedOnReturn) << "the store was reported before the processor stored it";
    const std::vector<Bytes> frames = PresetFrames(unit);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0][5], QVT_GAIN);
    EXPECT_EQ(frames[1][5], QVT_PRESETNAME);
    EXPECT_EQ(frames[2], Frame(0x21, {3}));
    EXPECT_EQ(fmStorePreset->PresetName(2), "USER03 ") << "only the name dialog renames rows";
}

// A parameter set unlike the factory one, named "LIVE 07".
ProcessorState::DeviceImage LiveImage()
{
    LUnitControl unit;
    unit.SetGain(0, 0, 77);
    unit.SetDelay(1, 1, 1234);
    unit.SetPresetName(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("LIVE 07"), 7));
    const BSTM image = unit.PackImage();
    ProcessorState::DeviceImage device{};
    device[0] = 0xFF;
    std::copy(image.begin(), image.end(), device.begin() + 1);
    return device;
}

TEST_F(PresetTest, RecallRereadsThePresetAndRefreshesTheWindow)
{
    struct Case {
        int preset;
        const char* title;
        QString shownName;
        const char* number;
        QString labelName;
        int gainInA;
    };
    const Case cases[] = {
        {16, "U16 : ", QStringLiteral("LIVE 07"), "U16", QStringLiteral("LIVE 07"), 77},
        {0, "F01 : ", QStringLiteral("KTV1"), "F01", QStringLiteral("KTV1   "), -1},
    };
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.presets[15] = LiveImage(); });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    const int factoryGain = fmMain->GetUnit()->GetGain(0, 0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        unit.ClearLog();
        ASSERT_TRUE(WithList(false, [&] {
            fmRecallPreset->vledPresetName->ClickCell(0, c.preset + 1);
            EXPECT_EQ(fmStoreName->lTitle->Caption(), QString::fromUtf8(c.title));
            EXPECT_EQ(fmStoreName->edName->Text(), c.shownName);
            EXPECT_FALSE(fmStoreName->edName->isEnabled()) << "read-only in recall mode";
            fmStoreName->btnOK->Click();
        }));
        ASSERT_TRUE(RunUntil(TransferDone));

        std::vector<Bytes> expected{Frame(0x20, {static_cast<uint8_t>(c.preset)})};
        for (uint8_t n = 0; n < 9; ++n)
            expected.push_back(Frame(0x27, {n}));
        EXPECT_EQ(PresetFrames(unit), expected);
        EXPECT_EQ(fmMain->GetCurPreset(), c.preset);
        EXPECT_EQ(LabelText("lbPstNum"), QString::fromLatin1(c.number));
        EXPECT_EQ(LabelText("lbPstName"), c.labelName);
        const int gain = c.gainInA >= 0 ? c.gainInA : factoryGain;
        EXPECT_EQ(fmMain->GetUnit()->GetGain(0, 0), gain);
        auto* slider = fmMain->FindComponent<Slider>(QStringLiteral("isGainInA"));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->Position(), gain + slider->Min()) << "the window shows the re-read image";
        EXPECT_FALSE(fmRecallPreset->isVisible());
        EXPECT_FALSE(fmStoreName->isVisible());
    }
}

TEST_F(PresetTest, ListsShowTheNamesReadFromTheProcessor)
{
    struct Case {
        int preset; // 1-16
        QByteArray sent;
        QByteArray shown;
    };
    const Case cases[] = {
        {1, "Ballad ", "Ballad "},
        {2, QByteArray("AB\0\0\0\0\0", 7), "AB     "},
        {5, Gbk(QStringLiteral("中文名")) + ' ', Gbk(QStringLiteral("中文名")) + ' '},
        // A two-byte character cut by the field's end shows as '?'.
        {9, "ABCDEF" + Gbk(QStringLiteral("中")).left(1), "ABCDEF?"},
        {16, "%s%d%n ", "%s%d%n "},
    };
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([&](ProcessorState& s) {
        for (const Case& c : cases)
            std::copy_n(c.sent.constData(), 7, s.presets[c.preset - 1].begin() + 1);
    });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        EXPECT_EQ(fmStorePreset->PresetName(c.preset - 1), c.shown);
        EXPECT_EQ(fmRecallPreset->PresetName(c.preset), c.shown);
    }
    EXPECT_EQ(fmStorePreset->PresetName(2), "USER03 ") << "the emulator's own names";
    EXPECT_EQ(fmRecallPreset->PresetName(0), "KTV1   ");
    for (const PresetList* list : {static_cast<PresetList*>(fmStorePreset), static_cast<PresetList*>(fmRecallPreset)}) {
        for (int k = 0; k < list->RowCount(); ++k)
            EXPECT_EQ(Gbk(list->vledPresetName->Strings().at(k)).size(), 18) << "row " << k;
    }
    EXPECT_EQ(fmStorePreset->vledPresetName->Strings().at(4).left(11), QStringLiteral("     U05=  "));
    EXPECT_EQ(fmRecallPreset->vledPresetName->Strings().at(0), QStringLiteral("     F01=  KTV1   "));
}

TEST_F(PresetTest, CancelInTheNameDialogLeavesTheListOpenForAnotherChoice)
{
    fmStorePreset->SetPresetName(4, "Rock   ");
    ASSERT_TRUE(WithList(true, [] {
        fmStorePreset->vledPresetName->ClickCell(1, 2);
        EXPECT_EQ(fmStoreName->lTitle->Caption(), QStringLiteral("U02 : "));
        fmStoreName->bnCancel->Click();
        EXPECT_FALSE(fmStoreName->isVisible());
        EXPECT_TRUE(fmStorePreset->isVisible());
        fmStorePreset->vledPresetName->ClickCell(0, 5);
        EXPECT_TRUE(fmStoreName->isVisible());
        EXPECT_EQ(fmStoreName->lTitle->Caption(), QStringLiteral("U05 : "));
        EXPECT_EQ(fmStoreName->edName->Text(), QStringLiteral("Rock"));
        EXPECT_EQ(fmStoreName->PresetIndex(), 4);
        EXPECT_TRUE(fmStoreName->StoreMode());
        fmStoreName->bnCancel->Click();
        fmStorePreset->bnCancel->Click();
    }));
    EXPECT_FALSE(fmStorePreset->isVisible());
    EXPECT_EQ(fmStorePreset->PresetName(4), "Rock   ");
}

// In a list the keys that move only move: nothing opens and nothing is
// sent. Enter or Space chooses the current row, and the name dialog, in
// store and in recall mode, tells a screen reader which preset it acts on
// and that preset's name.
struct ListKeysCase {
    const char* name;
    bool store;
    Qt::Key choose;
    const char* title; // of the row two Downs from the first
};

class ListKeys : public PresetTest, public testing::WithParamInterface<ListKeysCase> {};

TEST_P(ListKeys, MovesOnlySelectAndEnterOrSpaceChooses)
{
    const ListKeysCase& c = GetParam();
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    PresetList* list = c.store ? static_cast<PresetList*>(fmStorePreset) : static_cast<PresetList*>(fmRecallPreset);
    list->SetPresetName(2, "Club   ");
    ASSERT_TRUE(WithList(c.store, [&] {
        ValueListEditor* grid = list->vledPresetName;
        grid->setCurrentCell(0, 0);
        for (const Qt::Key move : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                 Qt::Key_Up, Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(grid, move);
            EXPECT_FALSE(fmStoreName->isVisible()) << "a move opened the name dialog";
        }
        grid->setCurrentCell(2, 0);
        QTest::keyClick(grid, Qt::Key_End);
        QTest::keyClick(grid, Qt::Key_Home);
        EXPECT_FALSE(fmStoreName->isVisible()) << "a move opened the name dialog";
        ASSERT_EQ(grid->currentRow(), 2);
        QTest::keyClick(grid, c.choose);
        EXPECT_TRUE(fmStoreName->isVisible());
        EXPECT_EQ(fmStoreName->PresetIndex(), 2);
        EXPECT_EQ(fmStoreName->StoreMode(), c.store);
        const QString name = QAccessible::queryAccessibleInterface(fmStoreName)->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(QLatin1String(c.title)) && name.contains(QStringLiteral("Club")))
            << name.toStdString();
        fmStoreName->bnCancel->Click();
        list->bnCancel->Click();
    }));
    for (const BSTM& frame : SettledRequests(unit)) {
        EXPECT_NE(frame[5], QVT_STORE_PRESET);
        EXPECT_NE(frame[5], QVT_RECALL_PRESET);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListKeys,
    testing::Values(ListKeysCase{"StoreByEnter", true, Qt::Key_Return, "U03"},
                    ListKeysCase{"RecallBySpace", false, Qt::Key_Space, "U02"}),
    [](const testing::TestParamInfo<ListKeysCase>& i) { return std::string(i.param.name); });

// Without a processor nothing is sent and nothing pops up: a recall does
// nothing visible, a store only gives the chosen row its name in both
// lists. Neither may leave a state that a later link's first
// acknowledgement would continue into a store or a recall.
TEST_F(PresetTest, WithoutAConnectionAStoreOnlyRenamesTheRowsAndARecallDoesNothing)
{
    const QString number = LabelText("lbPstNum");
    const QString name = LabelText("lbPstName");
    MessageBoxUser user;
    ASSERT_TRUE(WithList(false, [] {
        fmRecallPreset->vledPresetName->ClickCell(1, 5);
        fmStoreName->btnOK->Click();
    }));
    EXPECT_EQ(fmStorePreset->PresetName(4), "Default");
    EXPECT_EQ(fmRecallPreset->PresetName(5), "Default");
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
    EXPECT_FALSE(fmRecallPreset->isVisible());

    ASSERT_TRUE(WithList(true, [] {
        fmStorePreset->vledPresetName->ClickCell(1, 5);
        fmStoreName->edName->SetText(QStringLiteral("Ghost"));
        fmStoreName->btnOK->Click();
    }));
    EXPECT_EQ(fmStorePreset->PresetName(4), "Ghost  ");
    EXPECT_EQ(fmRecallPreset->PresetName(5), "Ghost  ");
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
    EXPECT_EQ(fmMain->GetUnit()->GetPresetFlag(4), 0);
    EXPECT_EQ(LabelText("lbPstNum"), number);
    EXPECT_EQ(LabelText("lbPstName"), name);
    EXPECT_FALSE(fmStorePreset->isVisible());

    EXPECT_TRUE(user.Seen().isEmpty()) << user.Seen().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(fmProcess->isVisible());

    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    fmMain->GetUnit()->SetGain(0, 0, 50); // answered by an acknowledgement
    for (const Bytes& frame : SettledRequests(unit)) {
        EXPECT_NE(frame[5], QVT_STORE_PRESET);
        EXPECT_NE(frame[5], QVT_RECALL_PRESET);
        EXPECT_NE(frame[5], QVT_READ_PRESET_BLOCK);
    }
    EXPECT_EQ(unit.State().presets[4][0], 0x00);
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
}

TEST_F(PresetTest, IndexesOutOfRangeSendNothingAndChangeNoRow)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    const int current = fmMain->GetCurPreset();
    unit.ClearLog();
    ASSERT_TRUE(RunStep([] {
        EXPECT_FALSE(fmMain->StorePreset(16, "ABCDEFG"));
        EXPECT_FALSE(fmMain->StorePreset(-1, "ABCDEFG"));
        EXPECT_FALSE(fmMain->StorePreset(2, nullptr));
        fmMain->RecallPreset(17);
        fmMain->RecallPreset(-1);
        fmMain->RequestPreset(0);
        fmMain->RequestPreset(18);
    }));
    EXPECT_TRUE(SettledRequests(unit).empty());
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
    EXPECT_EQ(fmMain->GetCurPreset(), current);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(fmMain->GetUnit()->GetPresetFlag(k), 0);

    const QStringList storeRows = fmStorePreset->vledPresetName->Strings();
    const QStringList recallRows = fmRecallPreset->vledPresetName->Strings();
    for (int row : {-1, 17, 100}) {
        fmMain->SetStorePresetName(row, "Bad    ");
        fmMain->SetRecallPresetName(row, "Bad    ");
    }
    fmMain->SetStorePresetName(16, "Bad    ");
    EXPECT_EQ(fmStorePreset->vledPresetName->Strings(), storeRows);
    EXPECT_EQ(fmRecallPreset->vledPresetName->Strings(), recallRows);
}

TEST_F(PresetTest, RequestPresetAsksForTheStoredSlotThenItsFirstBlock)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.presets[2][0] = 0xFF; });
    // Outside an upload a preset block would be a reply nobody waits for;
    // the unit answers the block request with the idle answer instead.
    unit.SetReply({QVT_READ_PRESET_BLOCK, QVT_POLL, [](ProcessorState&, auto) { return Bytes{}; }});
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    for (uint8_t slot : {uint8_t{3}, uint8_t{17}}) {
        SCOPED_TRACE(int(slot));
        unit.ClearLog();
        fmMain->tmInLevelDet->SetEnabled(false);
        fmMain->RequestPreset(slot);
        EXPECT_EQ(fmMain->GetSeqState(), SEQ_PRESET_READ);
        ASSERT_TRUE(RunUntil([&] { return PresetFrames(unit).size() >= 2; }));
        const std::vector<Bytes> expected{Frame(0x24, {slot}),
                                          Frame(0x28, {0})};
        EXPECT_EQ(PresetFrames(unit), expected);
        EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
        ASSERT_TRUE(SettleLine(unit));
    }
}

// A processor that answers the store or the recall with an error: the
// message goes up, the link goes down, the progress window (which has no
// button) goes with it, and the lists keep the names they had.
TEST_F(PresetTest, RefusedStoreOrRecallEndsTheTransferAndKeepsTheRows)
{
    for (uint8_t refused : {uint8_t{QVT_STORE_PRESET}, uint8_t{QVT_RECALL_PRESET}}) {
        SCOPED_TRACE(int(refused));
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        unit.SetReply({refused, 2, [](ProcessorState&, std::span<const uint8_t>) { return Bytes{}; }});
        ASSERT_TRUE(ConnectAndRead()) << ScanState();
        MessageBoxUser user;
        bool stored = true;
        ASSERT_TRUE(RunStep([&] {
            if (refused == QVT_STORE_PRESET)
                stored = fmMain->StorePreset(6, "Refused");
            else
                fmMain->RecallPreset(7);
        }));
        EXPECT_FALSE(fmProcess->isVisible());
        EXPECT_EQ(user.Seen(), QStringList{Text("SID_INFO_ERROR_CMD")});
        EXPECT_EQ(stored, refused != QVT_STORE_PRESET);
        EXPECT_EQ(fmStorePreset->PresetName(6), "USER07 ");
        EXPECT_EQ(fmRecallPreset->PresetName(7), "USER07 ");
        ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr; }));
        RemovePort("ttyUSB0");
        RunFor(50ms);
    }
}

// The processor refuses the name of a store, and an acknowledgement reaches
// the line while the user reads the message: the store ended with the
// refusal, so the acknowledgement, handled before the link closes,
// continues nothing: the store request never goes out.
TEST_F(PresetTest, AnAcknowledgementAfterARefusalContinuesNothing)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.SetReply({QVT_PRESETNAME, QVT_REPLY_ERROR, nullptr});
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    unit.ClearLog();
    bool acknowledged = false;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!fmInformation->isVisible())
            return;
        if (!acknowledged) {
            unit.SendRaw(ProcessorEmulator::ReplyFrame(1, QVT_REPLY_ACK, {}));
            acknowledged = true;
            return;
        }
        fmInformation->btnOK->Click();
    });
    user.start();
    ASSERT_TRUE(RunStep([] { fmMain->StorePreset(6, "Refused"); }));
    ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr; })) << ScanState();
    ASSERT_TRUE(acknowledged);
    // The release is the last the link writes: once the processor has it,
    // it has everything sent before.
    const Bytes release = Frame(0x11, {}, 255);
    ASSERT_TRUE(RunUntil([&] { return !unit.LoggedBytes().empty() && unit.LoggedBytes().back() == release; }));
    for (const Bytes& f : unit.LoggedBytes())
        EXPECT_NE(f[5], QVT_STORE_PRESET) << "a store after the refusal";
    EXPECT_EQ(fmStorePreset->PresetName(6), "USER07 ");
}

// A link that drops before the processor has acknowledged the store: the
// progress window goes with the link, the store reports failure and the
// lists keep the names they had.
TEST_F(PresetTest, StoreCutOffByALostLinkKeepsTheRows)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.InjectFault(ProcessorEmulator::Fault::HangUp, QVT_STORE_PRESET);
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    auto stored = std::make_shared<std::optional<bool>>();
    QTimer::singleShot(0, fmMain, [stored] { *stored = fmMain->StorePreset(6, "Lost   "); });
    // The lost link opens the scan dialog; once it is closed the store returns.
    ASSERT_TRUE(RunUntil([] { return ScanDialogShows("SID_LINK_BROKEN"); }, 60s)) << ScanState();
    ASSERT_TRUE(RunUntil([stored] { return stored->has_value(); }));
    EXPECT_FALSE(stored->value());
    EXPECT_FALSE(fmProcess->isVisible());
    EXPECT_EQ(fmMain->GetLink(), nullptr);
    EXPECT_EQ(fmStorePreset->PresetName(6), "USER07 ");
    EXPECT_EQ(fmRecallPreset->PresetName(7), "USER07 ");
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
}

TEST_F(PresetTest, DialogScreenshotsInEveryLanguage)
{
    for (const TestLanguage& s : kTestLanguages) {
        auto* item = fmMain->FindComponent<QAction>(QString::fromLatin1(s.menuItem));
        ASSERT_NE(item, nullptr);
        item->trigger();
        const QString suffix = QString::fromLatin1(s.suffix);
        fmStorePreset->SetPresetName(2, LangTable::WideToAnsi(QStringLiteral("演唱会")).toStdString() + " ");
        ASSERT_TRUE(WithList(true, [&] {
            fmStorePreset->vledPresetName->ClickCell(1, 3);
            Settle();
            EXPECT_FALSE(SaveScreenshot(fmStorePreset, QStringLiteral("preset_store_list_") + suffix).isEmpty());
            EXPECT_FALSE(SaveScreenshot(fmStoreName, QStringLiteral("preset_name_store_") + suffix).isEmpty());
            EXPECT_EQ(fmStorePreset->vledPresetName->Title(0), Text("SID_NUMBER"));
            EXPECT_EQ(fmStoreName->btnOK->Caption(), Text("SID_EXIT_OK"));
            fmStoreName->bnCancel->Click();
            fmStorePreset->bnCancel->Click();
        }));
        ASSERT_TRUE(WithList(false, [&] {
            fmRecallPreset->vledPresetName->ClickCell(1, 1);
            Settle();
            EXPECT_FALSE(SaveScreenshot(fmRecallPreset, QStringLiteral("preset_recall_list_") + suffix).isEmpty());
            EXPECT_FALSE(SaveScreenshot(fmStoreName, QStringLiteral("preset_name_recall_") + suffix).isEmpty());
            EXPECT_EQ(fmRecallPreset->Caption(), Text("SID_RECALL_PRESET"));
            EXPECT_EQ(fmStoreName->Caption(), Text("SID_PST_NAME"));
            fmStoreName->bnCancel->Click();
            fmRecallPreset->bnCancel->Click();
        }));
    }
}

} // namespace
