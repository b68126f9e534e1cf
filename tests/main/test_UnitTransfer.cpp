// Unit upload and download against the processor emulator over a pseudo-
// terminal: the exact requests of each chain, the unit file an upload
// writes, what a download sends for the records of a file and what it
// refuses, and replies that come out of turn or too short.

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <sys/stat.h>

#include "dialogs/FInformation.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "link/CM_QVT.h"
#include "link/LUnitControl.h"
#include "link/ParamRangesRecord.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "RecordingMain.h"
#include "support_ConnectionRig.h"
#include "support_FileTransfers.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"
#include "widgets/Timer.h"

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;
using DeviceImage = ProcessorState::DeviceImage;
using Dialog = TfmMain::TFileDialog;

constexpr std::size_t kRecord = 353;
constexpr std::size_t kUnitFileSize = 6069;
const std::string kMagic = "**SorvantaV030**";

// A stored device image whose bytes tell its slot apart from every other.
DeviceImage StoredImage(int slot)
{
    DeviceImage d{};
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = static_cast<uint8_t>(slot * 7 + i * 3);
    d[0] = 0xFF;
    return d;
}

// The same with every value within its control's range, as a download
// sends it unchanged.
DeviceImage InRangeImage(int slot)
{
    DeviceImage d = StoredImage(slot);
    ParamRanges::ClampImage(std::span<uint8_t, 346>(d.data() + 1, 346));
    return d;
}

std::array<uint8_t, 18> DeviceInfo(uint8_t first)
{
    std::array<uint8_t, 18> info{};
    for (std::size_t i = 0; i < info.size(); ++i)
        info[i] = static_cast<uint8_t>(0x30 + i);
    info[0] = first;
    return info;
}

BSTM Frame(uint8_t code, const BSTM& payload = {})
{
    return RequestFrame(1, code, payload);
}

// A unit file: the magic, the device bytes, then 17 records each followed by
// CR LF; a stored record carries its slot number and device image, every
// other one the fill of an unstored slot.
BSTM UnitFile(const std::array<uint8_t, 18>& info, const std::vector<std::pair<int, DeviceImage>>& stored)
{
    BSTM f(kMagic.begin(), kMagic.end());
    f.insert(f.end(), info.begin(), info.end());
    for (int slot = 1; slot <= 17; ++slot) {
        const auto it = std::find_if(stored.begin(), stored.end(), [slot](const auto& s) { return s.first == slot; });
        if (it == stored.end()) {
            f.insert(f.end(), kRecord, 0x64);
        } else {
            f.push_back(static_cast<uint8_t>(slot));
            f.insert(f.end(), it->second.begin(), it->second.end());
            f.insert(f.end(), 4, 0);
        }
        f.insert(f.end(), {0x0D, 0x0A});
    }
    return f;
}

// The download frames of one record: blocks 0-8 of its device image.
std::vector<BSTM> RecordFrames(uint8_t index, const DeviceImage& image)
{
    std::vector<BSTM> frames;
    for (uint8_t block = 0; block < 9; ++block) {
        const int length = block < 8 ? 40 : 28;
        // Block number, preset index, then the block's bytes.
        BSTM payload{block, index};
        payload.insert(payload.end(), image.begin() + block * 40, image.begin() + block * 40 + length);
        frames.push_back(Frame(0x25, payload));
    }
    return frames;
}

// The transfer's frames without the release that the link may still have
// written as it closed after the processor's restart.
std::vector<BSTM> FramesBeforeRelease(const ProcessorEmulator& unit)
{
    std::vector<BSTM> frames = TransferFrames(unit);
    if (!frames.empty() && frames.back() == RequestFrame(255, QVT_RELEASE, {}))
        frames.pop_back();
    return frames;
}

class UnitTransfer : public FileTransferTest {
protected:
    // An emulator with these user presets stored, connected and read.
    ProcessorEmulator& Connected(const std::vector<int>& storedSlots, uint8_t firstDeviceByte = 0)
    {
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        unit.UpdateState([&](ProcessorState& s) {
            for (int slot : storedSlots)
                s.presets[std::size_t(slot - 1)] = StoredImage(slot);
            s.deviceInfo = DeviceInfo(firstDeviceByte);
            s.furtherSet = StoredImage(17);
        });
        EXPECT_TRUE(ConnectAndRead()) << ScanState();
        unit.ClearLog();
        return unit;
    }
    bool LinkBroken() { return RunUntil([] { return ScanDialogShows("SID_LINK_BROKEN"); }, 30s); }
};

// ---- Upload ----

struct UploadCase {
    const char* name;
    std::vector<int> stored;   // user presets stored on the processor
    uint8_t firstDeviceByte;   // nonzero: slot 17 is stored too
    std::vector<int> read;     // the slots read, in order
};

void PrintTo(const UploadCase& c, std::ostream* os)
{
    *os << c.name;
}

class Upload : public UnitTransfer, public testing::WithParamInterface<UploadCase> {};

TEST_P(Upload, ReadsEveryStoredSlotThenWritesTheUnitFile)
{
    const UploadCase& c = GetParam();
    ProcessorEmulator& unit = Connected(c.stored, c.firstDeviceByte);
    answers->Answer(Dialog::sdSaveUnit, PathStd("club"));
    std::size_t framesWhenAsked = 0;
    answers->onAsk = [&](Dialog) { framesWhenAsked = TransferFrames(unit).size(); };
    std::vector<int> positions;
    QObject::connect(fmProcess->ProgressBar, &QProgressBar::valueChanged, [&](int v) { positions.push_back(v); });

    ASSERT_TRUE(RunAction([] { fmMain->UploadClick(fmMain); }, [&] { return QFile::exists(Path("club.unt")); }));

    std::vector<BSTM> expected{Frame(0x19, {0, 0, 18})};
    for (int slot : c.read) {
        expected.push_back(Frame(QVT_READ_PRESET, {uint8_t(slot)}));
        for (uint8_t block = 0; block < 9; ++block)
            expected.push_back(Frame(QVT_READ_PRESET_BLOCK, {block}));
    }
    EXPECT_EQ(TransferFrames(unit), expected);
    EXPECT_EQ(framesWhenAsked, expected.size()) << "the save dialog comes after the last block";
    EXPECT_FALSE(fmProcess->isVisible());
    EXPECT_EQ(fmProcess->ProgressBar->Max(), int(c.stored.size()));
    // From 0, one step for the one further slot each case reads.
    EXPECT_EQ(positions, (std::vector<int>{0, 1}));

    const BSTM file = ReadBytes(Path("club.unt"));
    ASSERT_EQ(file.size(), kUnitFileSize);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 16), kMagic);
    const auto info = DeviceInfo(c.firstDeviceByte);
    EXPECT_EQ(BSTM(file.begin() + 16, file.begin() + 34), BSTM(info.begin(), info.end()));
    for (int slot = 1; slot <= 17; ++slot) {
        SCOPED_TRACE(slot);
        const auto at = file.begin() + 34 + (slot - 1) * 355;
        const bool read = std::find(c.read.begin(), c.read.end(), slot) != c.read.end();
        if (read) {
            const DeviceImage image = StoredImage(slot);
            EXPECT_EQ(at[0], slot);
            EXPECT_EQ(BSTM(at + 1, at + 349), BSTM(image.begin(), image.end()));
        } else {
            EXPECT_EQ(BSTM(at, at + 353), BSTM(353, 0x64));
        }
        EXPECT_EQ(BSTM(at + 353, at + 355), (BSTM{0x0D, 0x0A}));
    }
    // The status polls come back once the file is written.
    EXPECT_TRUE(RunUntil([] { return fmMain->tmInLevelDet->Enabled(); }, 30s));
    EXPECT_TRUE(fmMain->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Slots, Upload,
                         testing::Values(UploadCase{"U02AndU05", {2, 5}, 0, {2, 5}},
                                         UploadCase{"U16AndTheFurtherSet", {16}, 1, {16, 17}}),
                         [](const testing::TestParamInfo<UploadCase>& i) { return std::string(i.param.name); });

TEST_F(UnitTransfer, UploadNeedsAConnectionAndAStoredPreset)
{
    EXPECT_TRUE(ShowsMessage([] { fmMain->UploadClick(fmMain); }, "SID_INFO_CON_FIRST"));
    EXPECT_TRUE(ShowsMessage([] { fmMain->DownloadClick(fmMain); }, "SID_INFO_CON_FIRST"));
    EXPECT_EQ(answers->Asked(Dialog::odOpenUnit), 0);

    ProcessorEmulator& unit = Connected({});
    EXPECT_TRUE(ShowsMessage([] { fmMain->UploadClick(fmMain); }, "SID_INFO_NO_SAVE_EXIST"));
    EXPECT_TRUE(SettledRequests(unit).empty());
    EXPECT_TRUE(fmMain->tmInLevelDet->Enabled());
}

// A unit file that cannot be written is reported after the upload, and the
// connection and its polls go on.
TEST_F(UnitTransfer, UnwritableUnitFileIsReported)
{
    Connected({3});
    answers->Answer(Dialog::sdSaveUnit, PathStd("no-such-folder/club"));
    EXPECT_TRUE(ShowsMessage([] { fmMain->UploadClick(fmMain); }, "SID_INFO_ERROR_FILE"));
    EXPECT_TRUE(RunUntil([] { return fmMain->tmInLevelDet->Enabled(); }, 30s));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// An upload onto a FIFO named like the unit file reports the file error and
// leaves the FIFO a FIFO.
TEST_F(UnitTransfer, UploadOntoAFifoIsRefusedAndLeavesIt)
{
    Connected({3});
    const QByteArray fifo = QFile::encodeName(Path("club.unt"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    answers->Answer(Dialog::sdSaveUnit, PathStd("club"));
    EXPECT_TRUE(ShowsMessage([] { fmMain->UploadClick(fmMain); }, "SID_INFO_ERROR_FILE"));
    struct stat after {};
    ASSERT_EQ(::stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_TRUE(RunUntil([] { return fmMain->tmInLevelDet->Enabled(); }, 30s));
}

// The unit file's name is cut at its first '.' too: an existing file of the
// name actually written is asked about first, and declining writes nothing.
TEST_F(UnitTransfer, UploadAsksAboutTheUnitFileActuallyWritten)
{
    Connected({3});
    const BSTM old{'o', 'l', 'd'};
    WriteBytes(Path("club.unt"), old);
    answers->Answer(Dialog::sdSaveUnit, PathStd("club.v2.unt"));
    const QStringList asked = QuestionsAnswered([] { fmMain->UploadClick(fmMain); }, false,
                                                [] { return fmMain->tmInLevelDet->Enabled(); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(Path("club.unt"))) << asked[0].toStdString();
    EXPECT_EQ(ReadBytes(Path("club.unt")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("club.unt")});
}

// The unit file goes into the folder the save dialog names, dots and all,
// under the file name cut at its first '.' with ".unt", and nowhere else.
TEST_F(UnitTransfer, UploadWritesIntoADottedFolderUnderTheNameWithItsExtension)
{
    Connected({3});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my.sets")));
    answers->Answer(Dialog::sdSaveUnit, PathStd("my.sets/club.old"));
    ASSERT_TRUE(RunAction([] { fmMain->UploadClick(fmMain); },
                          [&] { return QFile::exists(Path("my.sets/club.unt")); }));
    EXPECT_EQ(ReadBytes(Path("my.sets/club.unt")).size(), kUnitFileSize);
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/my.sets")).entryList(QDir::Files),
              QStringList{QStringLiteral("club.unt")});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "a file beside the folder";
}

// A save dialog cancelled after the upload writes nothing, and the status
// polls come back.
TEST_F(UnitTransfer, UploadWithTheSaveDialogCancelledWritesNothing)
{
    Connected({3});
    answers->Answer(Dialog::sdSaveUnit, std::nullopt);
    ASSERT_TRUE(RunAction([] { fmMain->UploadClick(fmMain); },
                          [&] { return answers->Asked(Dialog::sdSaveUnit) == 1; }));
    EXPECT_TRUE(RunUntil([] { return fmMain->tmInLevelDet->Enabled(); }, 30s));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// ---- Download ----

// A unit file that the system will not open names its path and the reason,
// in the interface language (Simplified Chinese, the language at start).
TEST_F(UnitTransfer, DownloadOfAFileTheSystemRefusesSaysWhy)
{
    Connected({});
    answers->Answer(Dialog::odOpenUnit, PathStd("missing.unt"));
    EXPECT_EQ(MessageShownBy([] { fmMain->DownloadClick(fmMain); }),
              Text("SID_INFO_ERROR_DOWNLAOD") + QLatin1Char('\n') + Path("missing.unt")
                  + QStringLiteral(": ") + QStringLiteral("没有那个文件或目录"));
    EXPECT_TRUE(fmMain->IsConnected());
}

// Runs the download of `file` and waits until the link has been let go.
// While it runs, the user clicks the all-outputs mute and presses Space in
// the main window, as the window system delivers them.
struct DownloadRun {
    std::vector<int> positions;
    bool userTried = false;
    bool muteBefore = false;
    bool progressShownMeanwhile = false;
    // Controls of the main window that turned grey meanwhile: each tells a
    // screen reader of its change, and of its change back.
    int controlsDisabledMeanwhile = 0;
};

DownloadRun Download(const QString& path, DialogAnswers& answers)
{
    DownloadRun run;
    answers.Answer(Dialog::odOpenUnit, QFile::encodeName(path).toStdString());
    fmProcess->ProgressBar->SetPosition(0);
    const auto connection = QObject::connect(fmProcess->ProgressBar, &QProgressBar::valueChanged,
                                             [&](int v) { run.positions.push_back(v); });
    auto* mute = fmMain->FindComponent<QWidget>(QStringLiteral("rzbAllMute"));
    RunAction([] { fmMain->DownloadClick(fmMain); },
              [&] {
                  if (fmMain->GetDownloadSlot() >= 1 && fmMain->GetDownloadSlot() <= 17) {
                      run.progressShownMeanwhile |= fmProcess->isVisible();
                      int disabled = 0;
                      for (const QWidget* w : fmMain->findChildren<QWidget*>())
                          disabled += w->isVisible() && !w->isEnabled() ? 1 : 0;
                      run.controlsDisabledMeanwhile = std::max(run.controlsDisabledMeanwhile, disabled);
                      if (!run.userTried && fmProcess->isVisible()) {
                          run.userTried = true;
                          run.muteBefore = static_cast<BitmapButton*>(mute)->Down();
                          QTest::mouseClick(fmMain->windowHandle(), Qt::LeftButton, {},
                                            mute->mapTo(fmMain, mute->rect().center()));
                          QTest::keyClick(fmMain->windowHandle(), Qt::Key_Space);
                      }
                  }
                  return fmMain->GetLink() == nullptr;
              });
    QObject::disconnect(connection);
    return run;
}

TEST_F(UnitTransfer, DownloadSendsTheStoredRecordsThenRestartsTheProcessor)
{
    ProcessorEmulator& unit = Connected({});
    const auto info = DeviceInfo(0);
    WriteBytes(Path("club.unt"), UnitFile(info, {{1, InRangeImage(1)}, {3, InRangeImage(3)}}));

    const DownloadRun run = Download(Path("club.unt"), *answers);

    // The device bytes go back: EEPROM address 0, 18 bytes, the bytes.
    BSTM writeInfo{0, 0, 18};
    writeInfo.insert(writeInfo.end(), info.begin(), info.end());
    std::vector<BSTM> expected{Frame(QVT_RESET), Frame(0x1A, writeInfo)};
    for (const BSTM& f : RecordFrames(0, InRangeImage(1)))
        expected.push_back(f);
    for (const BSTM& f : RecordFrames(2, InRangeImage(3)))
        expected.push_back(f);
    expected.push_back(Frame(0x04));
    EXPECT_EQ(FramesBeforeRelease(unit), expected);

    // Positions 2, 3, 4 ... up to the bar's maximum of 16.
    std::vector<int> steps;
    for (int p = 2; p <= 16; ++p)
        steps.push_back(p);
    EXPECT_EQ(run.positions, steps);
    // The user's click and key reached no control of the main window (the
    // frames above hold no mute), and no control changed its state for it.
    EXPECT_TRUE(run.userTried);
    EXPECT_EQ(fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbAllMute"))->Down(), run.muteBefore);
    EXPECT_LT(run.controlsDisabledMeanwhile, 10);
    EXPECT_TRUE(run.progressShownMeanwhile);
    EXPECT_FALSE(fmProcess->isVisible());
    EXPECT_TRUE(fmProcess->StatusText().isEmpty());
    EXPECT_TRUE(fmMain->isEnabled());
    // The processor's restart ends the link, and the link takes the
    // finished download's counter with it.
    EXPECT_EQ(fmMain->GetDownloadSlot(), 0);
    const ProcessorState s = unit.State();
    EXPECT_EQ(s.presets[0], InRangeImage(1));
    EXPECT_EQ(s.presets[2], InRangeImage(3));
    EXPECT_EQ(s.deviceInfo, info);
}

// A unit file's presets reach the processor within the ranges of the
// window's controls, as a preset file's values do; the message after the
// download names the presets whose values it changed, the further set as
// U17, in the interface language.
TEST_F(UnitTransfer, DownloadBringsEveryPresetWithinTheRangesAndNamesThePresetsItChanged)
{
    ProcessorEmulator& unit = Connected({});
    ChooseLanguage("English");
    DeviceImage outside;   // every field 0xFF
    outside.fill(0xFF);
    outside[347] = 1;
    const DeviceImage inside = InRangeImage(3);
    DeviceImage further = InRangeImage(17);
    further[1 + 12] = 200;   // the microphone's level, above +12 dB
    WriteBytes(Path("club.unt"), UnitFile(DeviceInfo(1), {{1, outside}, {3, inside}, {17, further}}));
    answers->Answer(Dialog::odOpenUnit, PathStd("club.unt"));

    QString shown;
    bool linkGoneFirst = false;
    ASSERT_TRUE(RunAction([] { fmMain->DownloadClick(fmMain); },
                          [&] {
                              if (shown.isEmpty() && fmInformation->isVisible()) {
                                  shown = fmInformation->lbMessage->text();
                                  SaveScreenshot(fmInformation, QStringLiteral("download_clamped_presets"));
                              }
                              linkGoneFirst |= shown.isEmpty() && fmMain->GetLink() == nullptr;
                              return !shown.isEmpty() && fmMain->GetLink() == nullptr;
                          }));
    EXPECT_EQ(shown, QStringLiteral("Values outside the ranges of the window's controls were brought within them "
                                    "before the download, in: U01, U17."));
    EXPECT_FALSE(linkGoneFirst) << "the message comes once the last record is sent, before the link goes";

    const ProcessorState s = unit.State();
    const DeviceImage& stored = s.presets[0];
    EXPECT_EQ(stored[0], 0xFF);
    EXPECT_EQ(stored[1 + 12], 114) << "the microphone's level at +12 dB";
    EXPECT_EQ(stored[1 + 10] << 8 | stored[1 + 11], 300) << "its low cut at the top of the scale";
    EXPECT_EQ(stored[1 + 96] << 8 | stored[1 + 97], 400) << "the echo delay at its end";
    EXPECT_EQ(stored[1 + 220], 15) << "Out1's ratio at Limit";
    EXPECT_EQ(std::string(stored.begin() + 1, stored.begin() + 8), std::string(7, '\xFF')) << "the name has no range";
    EXPECT_EQ(stored[347], 1) << "the working status goes as the file holds it";
    DeviceImage clamped = outside;
    ParamRanges::ClampImage(std::span<uint8_t, 346>(clamped.data() + 1, 346));
    EXPECT_EQ(stored, clamped);
    EXPECT_EQ(s.presets[2], inside) << "a preset within the ranges goes as it is";
    EXPECT_EQ(s.furtherSet[1 + 12], 114);
}

// Files that are not whole unit files: longer ones send their 17 records
// and nothing of what follows; a record that the file does not hold whole
// is not sent; a record with another slot number goes to the slot of its
// place, every block of it.
struct DownloadCase {
    const char* name;
    std::function<BSTM()> file;
    std::vector<std::pair<uint8_t, int>> sent;   // preset index, slot of the image sent
};

void PrintTo(const DownloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownloadFile : public UnitTransfer, public testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadFile, SendsOnlyWholeRecordsOfItsPlaces)
{
    ProcessorEmulator& unit = Connected({});
    WriteBytes(Path("odd.unt"), GetParam().file());
    Download(Path("odd.unt"), *answers);

    std::vector<BSTM> expected;
    for (const auto& [index, slot] : GetParam().sent) {
        for (const BSTM& f : RecordFrames(index, InRangeImage(slot)))
            expected.push_back(f);
    }
    const std::vector<BSTM> got = FramesBeforeRelease(unit);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.back(), Frame(0x04));
    EXPECT_EQ(std::vector<BSTM>(got.begin() + 2, got.end() - 1), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DownloadFile,
    testing::Values(
        DownloadCase{"LongerThanSeventeenRecords",
                     [] {
                         BSTM f = UnitFile(DeviceInfo(1), {{2, InRangeImage(2)}, {17, InRangeImage(17)}});
                         // What follows the 17th record looks like one more stored record.
                         f.push_back(18);
                         const DeviceImage extra = InRangeImage(18);
                         f.insert(f.end(), extra.begin(), extra.end());
                         return f;
                     },
                     {{1, 2}, {16, 17}}},
        DownloadCase{"ShortestFileHoldsSixteenWholeRecords",
                     [] {
                         BSTM f = UnitFile(DeviceInfo(0), {{15, InRangeImage(15)}, {16, InRangeImage(16)}});
                         f.resize(5682);   // record 16 cut after its marker
                         return f;
                     },
                     {{14, 15}}},
        DownloadCase{"ForeignSlotNumber",
                     [] {
                         BSTM f = UnitFile(DeviceInfo(0), {{4, InRangeImage(4)}});
                         f[34 + 3 * 355] = 9;
                         return f;
                     },
                     {{3, 4}}}),
    [](const testing::TestParamInfo<DownloadCase>& i) { return std::string(i.param.name); });

// A file that is too short, has another magic or cannot be read is refused
// with the download-error text: nothing is sent and the window stays usable.
TEST_F(UnitTransfer, DownloadRefusesFilesThatAreNotUnitFiles)
{
    ProcessorEmulator& unit = Connected({});
    const BSTM good = UnitFile(DeviceInfo(0), {{1, InRangeImage(1)}});
    WriteBytes(Path("short.unt"), BSTM(good.begin(), good.begin() + 5681));
    BSTM foreign = good;
    foreign[9] = 'X';
    WriteBytes(Path("magic.unt"), foreign);
    WriteBytes(Path("empty.unt"), {});

    for (const char* name : {"short.unt", "magic.unt", "empty.unt", "missing.unt"}) {
        SCOPED_TRACE(name);
        unit.ClearLog();
        answers->Answer(Dialog::odOpenUnit, PathStd(name));
        EXPECT_TRUE(ShowsMessage([] { fmMain->DownloadClick(fmMain); }, "SID_INFO_ERROR_DOWNLAOD"));
        EXPECT_TRUE(SettledRequests(unit).empty());
        EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
        EXPECT_TRUE(fmMain->isEnabled());
        EXPECT_TRUE(fmMain->tmInLevelDet->Enabled());
    }
    // A cancelled dialog ends the download quietly.
    answers->Answer(Dialog::odOpenUnit, std::nullopt);
    ASSERT_TRUE(RunAction([] { fmMain->DownloadClick(fmMain); }));
    EXPECT_TRUE(TransferFrames(unit).empty());
    EXPECT_TRUE(fmMain->IsConnected());
}

// ---- Replies out of turn or too short ----

// A transfer reply that no running transfer waits for (sent by hand below),
// or that is too short for its handler, is a bad frame: the link ends, nothing more is asked, and
// no record or device byte is filed from it.
struct BadReplyCase {
    const char* name;
    std::vector<int> stored;
    std::function<void(ProcessorEmulator&)> arrange;
    std::function<void()> start;
    bool deviceInfoTaken = false;   // the upload took the device bytes before the bad reply
};

void PrintTo(const BadReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadTransferReply : public UnitTransfer, public testing::WithParamInterface<BadReplyCase> {};

TEST_P(BadTransferReply, EndsTheLinkAndFilesNothing)
{
    ProcessorEmulator& unit = Connected(GetParam().stored);
    if (GetParam().arrange)
        GetParam().arrange(unit);
    const LUnitControl before = *fmMain->GetUnit();
    answers->Answer(Dialog::sdSaveUnit, PathStd("club"));
    WriteBytes(Path("stored.unt"), UnitFile(DeviceInfo(0), {{1, StoredImage(1)}}));
    answers->Answer(Dialog::odOpenUnit, PathStd("stored.unt"));

    QTimer::singleShot(0, fmMain, [] { GetParam().start(); });
    ASSERT_TRUE(LinkBroken()) << ScanState();
    const LUnitControl& after = *fmMain->GetUnit();
    for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(std::ranges::equal(after.GetPresetRecord(k), before.GetPresetRecord(k)));
    }
    if (!GetParam().deviceInfoTaken) {
        EXPECT_TRUE(std::ranges::equal(after.GetDeviceInfo(), before.GetDeviceInfo()));
    }
    EXPECT_FALSE(QFile::exists(Path("club.unt")));
    EXPECT_FALSE(fmProcess->isVisible());
    EXPECT_TRUE(fmMain->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadTransferReply,
    testing::Values(
        // With no upload the slot counter is 0: record index -1.
        BadReplyCase{"PresetBlockWithoutUpload", {}, nullptr, [] {
                         fmMain->SendCommand(CM_QVT_CMD(1, QVT_READ_PRESET_BLOCK, 8), true, true);
                     }},
        BadReplyCase{"DeviceInfoWithoutUpload", {}, nullptr, [] {
                         fmMain->SendCommand(CM_QVT_READ_EEPROM(1, 0, 18), true, true);
                     }},
        // With no download the record counter is 0: record index -1.
        BadReplyCase{"DownloadBlockWithoutDownload", {}, nullptr, [] {
                         const DeviceImage image = StoredImage(1);
                         fmMain->SendCommand(CM_QVT_DOWNLOAD(1, 0, 0, 40, image.data()), true, true);
                     }},
        BadReplyCase{"ShortDeviceInfo", {2},
                     [](ProcessorEmulator& u) {
                         u.SetReply({QVT_READ_EEPROM, QVT_REPLY_DEVICE_INFO,
                                     [](ProcessorState&, std::span<const uint8_t>) { return Bytes(17, 0x01); }});
                     },
                     [] { fmMain->UploadClick(fmMain); }},
        BadReplyCase{"ShortPresetBlock", {2},
                     [](ProcessorEmulator& u) {
                         u.SetReply({QVT_READ_PRESET_BLOCK, QVT_REPLY_PRESET_BLOCK,
                                     [](ProcessorState&, std::span<const uint8_t> p) {
                                         Bytes b(40, 0xEE);   // block number and 39 bytes
                                         b[0] = p.empty() ? 0 : p[0];
                                         return b;
                                     }});
                     },
                     [] { fmMain->UploadClick(fmMain); }, true},
        BadReplyCase{"EmptyDownloadAnswer", {},
                     [](ProcessorEmulator& u) {
                         u.SetReply({QVT_DOWNLOAD, QVT_REPLY_DOWNLOAD_BLOCK,
                                     [](ProcessorState&, std::span<const uint8_t>) { return Bytes{}; }});
                     },
                     [] { fmMain->DownloadClick(fmMain); }}),
    [](const testing::TestParamInfo<BadReplyCase>& i) { return std::string(i.param.name); });

// After an upload has ended its slot counter stands past slot 17; a late
// block answer must not be filed as an 18th record.
TEST_F(UnitTransfer, BlockAfterTheUploadEndedIsABadFrame)
{
    Connected({4});
    answers->Answer(Dialog::sdSaveUnit, PathStd("club"));
    ASSERT_TRUE(RunAction([] { fmMain->UploadClick(fmMain); }, [&] { return QFile::exists(Path("club.unt")); }));
    ASSERT_EQ(fmMain->GetUploadSlot(), 18);
    const LUnitControl before = *fmMain->GetUnit();

    QTimer::singleShot(0, fmMain, [] { fmMain->SendCommand(CM_QVT_CMD(1, QVT_READ_PRESET_BLOCK, 8), true, true); });
    ASSERT_TRUE(LinkBroken()) << ScanState();
    for (int k = 0; k < 17; ++k)
        EXPECT_TRUE(std::ranges::equal(fmMain->GetUnit()->GetPresetRecord(k), before.GetPresetRecord(k)));
}

// A download that broke off with the link leaves no counter behind: on the
// next link an upload ends with the status poll running again.
TEST_F(UnitTransfer, DownloadCutOffByALostLinkLeavesThePollsOfTheNextLinkRunning)
{
    ProcessorEmulator& unit = Connected({2});
    WriteBytes(Path("club.unt"), UnitFile(DeviceInfo(0), {{1, StoredImage(1)}}));
    answers->Answer(Dialog::odOpenUnit, PathStd("club.unt"));
    unit.InjectFault(ProcessorEmulator::Fault::NoAnswer, QVT_DOWNLOAD, 100);
    QTimer::singleShot(0, fmMain, [] { fmMain->DownloadClick(fmMain); });
    ASSERT_TRUE(LinkBroken()) << ScanState();
    EXPECT_EQ(fmMain->GetDownloadSlot(), 0);

    // The upload of the next link sends no download block, so the fault
    // left over above does not touch it.
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    answers->Answer(Dialog::sdSaveUnit, PathStd("after"));
    ASSERT_TRUE(RunAction([] { fmMain->UploadClick(fmMain); }, [&] { return QFile::exists(Path("after.unt")); }));
    EXPECT_TRUE(RunUntil([] { return fmMain->tmInLevelDet->Enabled(); }, 30s));
    unit.ClearLog();
    const auto polls = [&unit] {
        std::size_t n = 0;
        for (const Bytes& frame : unit.LoggedBytes())
            n += frame[5] == QVT_COMP_ACTIVITY || frame[5] == QVT_INPUT_SIGNAL ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(RunUntil([&] { return polls() >= 2; }, 30s)) << polls() << " status polls";
}

} // namespace
