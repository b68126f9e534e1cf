// Preset files through the File menu's operations, with the file dialogs
// answered by the test: what Save writes (and what it leaves when the write
// fails), what Open refuses, and what Open loads and sends with and without
// a processor on the line.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "link/CM_QVT.h"
#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "link/LUnitHost.h"
#include "link/ParamLayout.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "support_FileTransfers.h"
#include "dialogs/FInformation.h"
#include "support_MainWindow.h"
#include "widgets/Label.h"

namespace {

using namespace std::chrono_literals;
using Dialog = TfmMain::TFileDialog;

// Collects the frames a model sends, as the window would hand them to the link.
class FrameCollector : public LUnitHost {
public:
    bool IsSendSuppressed() const override { return false; }
    uint8_t GetDeviceAddress() const override { return 1; }
    void SendCommand(const LCmd& cmd, bool, bool framed) override { frames.push_back(LCmd::BuildFrame(cmd, framed)); }
    void SetRecallPresetName(int, const std::string&) override {}
    void SetStorePresetName(int, const std::string&) override {}
    std::optional<std::string> AskUnitFileName() override { return std::nullopt; }
    std::vector<BSTM> frames;
};

std::vector<uint8_t> ModelParams()
{
    const auto params = fmMain->GetUnit()->GetParams();
    return {params.begin(), params.end()};
}

// A preset file unlike the defaults: its own name and a few changed values.
BSTM DistinctPresetFile()
{
    LUnitControl unit;
    unit.SetPresetName(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("CLUB 42"), 7));
    unit.SetGain(0, 0, 77);
    unit.SetDelay(1, 1, 1234);
    BSTM file = unit.PackImage();
    file.push_back(0x0D);
    file.push_back(0x0A);
    return file;
}

QString PresetNameShown()
{
    const auto* label = fmMain->FindComponent<Label>(QStringLiteral("lbPstName"));
    return label != nullptr ? label->Caption() : QString();
}

using PresetFiles = FileTransferTest;

TEST_F(PresetFiles, SavingAFreshModelWritesTheImageAndLineEnd)
{
    answers->Answer(Dialog::sdSavePreset, PathStd("club.old"));
    ASSERT_TRUE(RunAction([] { fmMain->SavePreset(); }));

    const BSTM file = ReadBytes(Path("club.prs"));
    ASSERT_EQ(file.size(), 348u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 7), "KTV1   ");
    EXPECT_EQ(BSTM(file.end() - 4, file.end()), (BSTM{0x5A, 0x5A, 0x0D, 0x0A}));
    LUnitControl fresh;
    BSTM expected = fresh.PackImage();
    expected.insert(expected.end(), {0x0D, 0x0A});
    EXPECT_EQ(file, expected);
    EXPECT_FALSE(QFile::exists(Path("club.old")));
}

// The file name is cut at its first '.' and ".prs" appended; the folders on
// the way stay whole, so a dot in a folder name keeps the file in the folder
// that was chosen.
struct SaveNameCase {
    const char* name;
    const char* chosen;
    const char* written;
};

void PrintTo(const SaveNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class PresetSaveName : public FileTransferTest, public testing::WithParamInterface<SaveNameCase> {};

TEST_P(PresetSaveName, CutsTheFileNameAtItsFirstDot)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my.sets")));
    answers->Answer(Dialog::sdSavePreset, PathStd(GetParam().chosen));
    ASSERT_TRUE(RunAction([] { fmMain->SavePreset(); }));
    EXPECT_EQ(ReadBytes(Path(GetParam().written)).size(), 348u);
    QStringList files;
    for (const QString& folder : {QString(), QStringLiteral("my.sets")})
        for (const QString& f : QDir(dir.filePath(folder)).entryList(QDir::Files))
            files << (folder.isEmpty() ? f : folder + QLatin1Char('/') + f);
    EXPECT_EQ(files, QStringList{QString::fromLatin1(GetParam().written)});
}

INSTANTIATE_TEST_SUITE_P(
    PresetFiles, PresetSaveName,
    testing::Values(SaveNameCase{"NoDot", "club", "club.prs"}, SaveNameCase{"OneDot", "club.old", "club.prs"},
                    SaveNameCase{"TwoDots", "club.a.b", "club.prs"},
                    SaveNameCase{"DottedFolder", "my.sets/club", "my.sets/club.prs"},
                    SaveNameCase{"DottedFolderAndName", "my.sets/club.old", "my.sets/club.prs"}),
    [](const testing::TestParamInfo<SaveNameCase>& i) { return std::string(i.param.name); });

// A save onto something that is not a regular file does not replace it: the
// FIFO stays a FIFO, nothing is written into it, and the user is told.
TEST_F(PresetFiles, SaveOntoAFifoIsRefusedAndLeavesIt)
{
    const QByteArray fifo = QFile::encodeName(Path("club.prs"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    answers->Answer(Dialog::sdSavePreset, PathStd("club.prs"));
    EXPECT_TRUE(ShowsMessage([] { fmMain->SavePreset(); }, "SID_INFO_ERROR_FILE"));
    struct stat after {};
    ASSERT_EQ(::stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("club.prs")});
}

TEST_F(PresetFiles, CancelledSaveWritesNothingButStillClearsTheAllOutputsMute)
{
    fmMain->GetUnit()->SetMute(1, 9, 1);
    ASSERT_EQ(fmMain->GetUnit()->GetParams()[ParamLayout::MuteBits] & 1, 1);
    ASSERT_TRUE(RunAction([] { fmMain->SavePreset(); }));
    EXPECT_EQ(answers->Asked(Dialog::sdSavePreset), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(fmMain->GetUnit()->GetParams()[ParamLayout::MuteBits] & 1, 0);
}

// A save that cannot create its file, or runs out of room half-way, is
// reported; an earlier file of that name stays as it was and no temporary
// file is left behind.
TEST_F(PresetFiles, FailedSaveIsReportedAndLeavesTheEarlierFile)
{
    answers->Answer(Dialog::sdSavePreset, PathStd("no-such-folder/club.prs"));
    EXPECT_TRUE(ShowsMessage([] { fmMain->SavePreset(); }, "SID_INFO_ERROR_FILE"));

    WriteBytes(Path("club.prs"), BSTM{'o', 'l', 'd'});
    answers->Answer(Dialog::sdSavePreset, PathStd("club.prs"));
    bool shown = false;
    WithFileSizeLimit(100, [&] { shown = ShowsMessage([] { fmMain->SavePreset(); }, "SID_INFO_ERROR_FILE"); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(ReadBytes(Path("club.prs")), (BSTM{'o', 'l', 'd'}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("club.prs")});
}

// Without a processor the file loads into the model and the window; no
// frame leaves the program, although a processor waits on a port.
TEST_F(PresetFiles, OpenWithoutAProcessorLoadsAndRefreshesAndSendsNothing)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    const BSTM file = DistinctPresetFile();
    WriteBytes(Path("club.prs"), file);
    answers->Answer(Dialog::odOpenPreset, PathStd("club.prs"));

    ASSERT_TRUE(RunAction([] { fmMain->OpenClick(fmMain); }));
    RunFor(100ms);

    LUnitControl expected;
    expected.LoadImage(file);
    EXPECT_EQ(ModelParams(), std::vector<uint8_t>(expected.GetParams().begin(), expected.GetParams().end()));
    EXPECT_EQ(PresetNameShown(), QStringLiteral("CLUB 42"));
    EXPECT_TRUE(unit.LoggedBytes().empty());
    EXPECT_FALSE(fmMain->IsSendSuppressed());
}

// Connected, the file's whole parameter set goes to the processor: the same
// frames that the model sends for that image, in order.
TEST_F(PresetFiles, OpenWhileConnectedSendsTheWholeParameterSet)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    const BSTM file = DistinctPresetFile();
    WriteBytes(Path("club.prs"), file);
    answers->Answer(Dialog::odOpenPreset, PathStd("club.prs"));

    FrameCollector collector;
    LUnitControl expected = *fmMain->GetUnit();
    expected.SetHost(&collector);
    expected.LoadImage(file);
    ASSERT_EQ(collector.frames.size(), 111u);

    unit.ClearLog();
    ASSERT_TRUE(RunAction([] { fmMain->OpenClick(fmMain); }));
    // The refresh after the load sends the working status, which the
    // preset file does not carry.
    collector.frames.push_back(
        LCmd::BuildFrame(CM_QVT_CMD(1, QVT_WORK_STATUS, static_cast<uint8_t>(expected.GetWorkStatus())), true));
    ASSERT_TRUE(RunUntil([&] { return TransferFrames(unit).size() >= 112; }));
    RunFor(50ms);
    EXPECT_EQ(TransferFrames(unit), collector.frames);
    EXPECT_EQ(PresetNameShown(), QStringLiteral("CLUB 42"));
    EXPECT_TRUE(fmMain->IsConnected());
}

// Files of the wrong length, and files that cannot be read, are refused
// with the file-error text: the model stays as it was and nothing is sent.
TEST_F(PresetFiles, OpenRefusesFilesThatAreNotAPresetFile)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    BSTM image = DistinctPresetFile();
    WriteBytes(Path("short.prs"), BSTM(image.begin(), image.end() - 1));
    BSTM longer = image;
    longer.push_back(0x0A);
    WriteBytes(Path("long.prs"), longer);
    WriteBytes(Path("empty.prs"), {});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.prs")));

    const struct {
        const char* name;
        std::size_t size;
    } cases[] = {{"short.prs", 347}, {"long.prs", 349}, {"empty.prs", 0}, {"missing.prs", 0}, {"folder.prs", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadBytes(Path(c.name)).size(), c.size);
        const std::vector<uint8_t> before = ModelParams();
        unit.ClearLog();
        answers->Answer(Dialog::odOpenPreset, PathStd(c.name));
        EXPECT_TRUE(ShowsMessage([] { fmMain->OpenClick(fmMain); }, "SID_INFO_ERROR_FILE"));
        RunFor(50ms);
        EXPECT_EQ(ModelParams(), before);
        EXPECT_TRUE(TransferFrames(unit).empty());
    }
    EXPECT_TRUE(fmMain->IsConnected());
}

TEST_F(PresetFiles, CancelledOpenDoesNothing)
{
    const std::vector<uint8_t> before = ModelParams();
    ASSERT_TRUE(RunAction([] { fmMain->OpenClick(fmMain); }));
    EXPECT_EQ(answers->Asked(Dialog::odOpenPreset), 1);
    EXPECT_EQ(ModelParams(), before);
}


// When the name written differs from the name chosen (the name is cut at
// its first '.') and a file of that name exists, the user is asked about
// that file, in the program's language, before it is replaced; declining
// writes nothing. A name that is written as chosen was asked about by the
// file dialog itself, and a new name needs no question.
struct OverwriteCase {
    const char* name;
    const char* chosen;
    bool existing;
    bool accept;
    bool asked;
    bool replaced;
};

void PrintTo(const OverwriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class PresetOverwrite : public FileTransferTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(PresetOverwrite, AsksAboutTheFileActuallyWritten)
{
    const OverwriteCase& c = GetParam();
    const BSTM old{'o', 'l', 'd'};
    if (c.existing)
        WriteBytes(Path("show.prs"), old);
    answers->Answer(Dialog::sdSavePreset, PathStd(c.chosen));
    const QStringList asked = QuestionsAnswered([] { fmMain->SavePreset(); }, c.accept, [] { return true; },
                                                QStringLiteral("replace_question_%1").arg(QLatin1String(c.name)));

    ASSERT_EQ(asked.size(), c.asked ? 1 : 0) << asked.join(QLatin1Char('|')).toStdString();
    if (c.asked) {
        EXPECT_TRUE(asked[0].contains(Path("show.prs"))) << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("已存在"))) << "not in the program's language";
    }
    const BSTM now = ReadBytes(Path("show.prs"));
    EXPECT_EQ(now.size(), c.replaced ? 348u : (c.existing ? old.size() : 0u));
    EXPECT_FALSE(QFile::exists(Path(c.chosen)) && QString::fromLatin1(c.chosen) != QStringLiteral("show.prs"));
}

INSTANTIATE_TEST_SUITE_P(
    PresetFiles, PresetOverwrite,
    testing::Values(OverwriteCase{"DottedNameDeclined", "show.v2.prs", true, false, true, false},
                    OverwriteCase{"DottedNameAccepted", "show.v2.prs", true, true, true, true},
                    OverwriteCase{"TypedWithoutTheExtension", "show.v2", true, false, true, false},
                    OverwriteCase{"ChosenNameItself", "show.prs", true, false, false, true},
                    OverwriteCase{"NewName", "show.v2.prs", false, false, false, true}),
    [](const testing::TestParamInfo<OverwriteCase>& i) { return std::string(i.param.name); });

// A save or open that the system refuses shows the file-error text, then the
// file's path and the system's reason on a line of its own. A file that is
// read but is no preset file shows the text alone.
struct RefusalCase {
    const char* name;
    Dialog dialog;
    const char* chosen;
    const char* shownPath;
    const char* reason; // nullptr: the text alone
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileRefusal : public FileTransferTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(FileRefusal, SaysWhatAndWhy)
{
    const RefusalCase& c = GetParam();
    const QByteArray loop = QFile::encodeName(Path("loop.prs"));
    ASSERT_EQ(::symlink(loop.constData(), loop.constData()), 0);
    WriteBytes(Path("short.prs"), BSTM(347, 0x20));
    answers->Answer(c.dialog, PathStd(c.chosen));
    const QString shown = MessageShownBy([&] {
        if (c.dialog == Dialog::sdSavePreset)
            fmMain->SavePreset();
        else
            fmMain->OpenPreset();
    });
    QString expected = Text("SID_INFO_ERROR_FILE");
    if (c.reason != nullptr)
        expected += QLatin1Char('\n') + Path(c.shownPath) + QStringLiteral(": ") + SystemReason(c.reason);
    EXPECT_EQ(shown, expected);
    SaveScreenshot(fmInformation, QStringLiteral("file_refused_%1").arg(QLatin1String(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    PresetFiles, FileRefusal,
    testing::Values(
        RefusalCase{"SaveIntoAMissingFolder", Dialog::sdSavePreset, "gone/club.old", "gone/club.prs",
                    "No such file or directory"},
        RefusalCase{"SaveOntoALinkLoop", Dialog::sdSavePreset, "loop.prs", "loop.prs",
                    "Too many levels of symbolic links"},
        RefusalCase{"OpenAMissingFile", Dialog::odOpenPreset, "missing.prs", "missing.prs",
                    "No such file or directory"},
        RefusalCase{"OpenALinkLoop", Dialog::odOpenPreset, "loop.prs", "loop.prs",
                    "Too many levels of symbolic links"},
        RefusalCase{"OpenAShortFile", Dialog::odOpenPreset, "short.prs", "short.prs", nullptr}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

} // namespace
