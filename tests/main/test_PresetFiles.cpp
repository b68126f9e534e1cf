// Preset files through the File menu's operations, with the file dialogs
// answered by the test: what Save writes (and what it leaves when the write
// fails), what Open refuses, and what Open loads and sends with and without
// a processor on the line.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "ProcessorRequests.h"
#include "SentFrames.h"
#include "support_FileTransfers.h"
#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "dialogs/FBbe.h"
#include "dialogs/FComp.h"
#include "dialogs/FExciter.h"
#include "dialogs/FInformation.h"
#include "support_ControlValues.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/UpDown.h"

namespace {

using namespace std::chrono_literals;
using Dialog = TfmMain::TFileDialog;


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

// The File menu's item that shows the dialog: Save, Open or Download.
std::function<void()> FileItem(Dialog dialog)
{
    switch (dialog) {
    case Dialog::sdSavePreset:
        return [] { fmMain->SaveClick(fmMain); };
    case Dialog::odOpenPreset:
        return [] { fmMain->OpenClick(fmMain); };
    case Dialog::odOpenUnit:
        return [] { fmMain->DownloadClick(fmMain); };
    case Dialog::sdSaveUnit:
        break;
    }
    return [] { ADD_FAILURE() << "no menu item shows the unit save dialog itself"; };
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
    // No link, and nothing written that the processor has not read.
    EXPECT_EQ(fmMain->GetLink(), nullptr);
    ASSERT_TRUE(unit.WaitForInputRead(30s));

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

    UnitHostRecorder collector;
    LUnitControl expected = *fmMain->GetUnit();
    expected.SetHost(&collector);
    expected.LoadImage(file);
    ASSERT_EQ(collector.sent.size(), 111u);
    // The frames the link must carry, framed as the wire layout says, so
    // that the expectation does not take the editor's framing.
    std::vector<BSTM> frames;
    for (const SentFrame& s : collector.sent) {
        frames.push_back(RequestFrame(s.address, s.code, s.payload));
    }

    unit.ClearLog();
    ASSERT_TRUE(RunAction([] { fmMain->OpenClick(fmMain); }));
    // The refresh after the load sends the working status, which the
    // preset file does not carry.
    frames.push_back(
        ProcessorRequests::Command(1, ProcessorRequests::Code::kWorkStatus, {static_cast<uint8_t>(expected.GetWorkStatus())}));
    ASSERT_TRUE(RunUntil([&] { return TransferFrames(unit).size() >= 112; }));
    EXPECT_EQ(SettledRequests(unit), frames);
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
        EXPECT_EQ(ModelParams(), before);
        EXPECT_TRUE(SettledRequests(unit).empty());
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
// file's path and the system's reason on a line of its own, in the
// interface language: the common reasons in the program's own words, the
// rare rest as the system words it. The reasons a user may not read or write
// hold for root too: the test gives up its power over file permissions.
enum class Access { Any, FolderLocked, FileUnreadable, FileReadOnly };

struct RefusalCase {
    const char* name;
    const char* language;   // the Language menu's item
    Dialog dialog;
    Access access;
    const char* chosen;
    const char* shownPath;
    const char* reason;     // the program's own words
    const char* systemWords;   // or else the system's, as Qt gives them
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileRefusal : public FileTransferTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(FileRefusal, SaysWhatAndWhy)
{
    const RefusalCase& c = GetParam();
    ChooseLanguage(c.language);
    const QByteArray loop = QFile::encodeName(Path("loop.prs"));
    ASSERT_EQ(::symlink(loop.constData(), loop.constData()), 0);
    switch (c.access) {
    case Access::Any:
        break;
    case Access::FolderLocked:
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        ASSERT_EQ(::chmod(QFile::encodeName(Path("locked")).constData(), 0555), 0);
        break;
    case Access::FileUnreadable:
    case Access::FileReadOnly:
        WriteBytes(Path(c.shownPath), BSTM(348, 0x20));
        ASSERT_EQ(::chmod(QFile::encodeName(Path(c.shownPath)).constData(), c.access == Access::FileReadOnly ? 0444 : 0),
                  0);
        break;
    }
    answers->Answer(c.dialog, PathStd(c.chosen));
    QString shown;
    {
        const NoFileAccessOverride asAUser;
        shown = MessageShownBy(FileItem(c.dialog));
    }
    const QString reason = c.reason != nullptr ? QString::fromUtf8(c.reason) : SystemReason(c.systemWords);
    EXPECT_EQ(shown, Text("SID_INFO_ERROR_FILE") + QLatin1Char('\n') + Path(c.shownPath) + QStringLiteral(": ") + reason);
    SaveScreenshot(fmInformation, QStringLiteral("file_refused_%1").arg(QLatin1String(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    PresetFiles, FileRefusal,
    testing::Values(
        RefusalCase{"SaveIntoAMissingFolder", "ChineseSimplified", Dialog::sdSavePreset, Access::Any, "gone/club.old",
                    "gone/club.prs", "没有那个文件或目录", nullptr},
        RefusalCase{"SaveIntoALockedFolder", "English", Dialog::sdSavePreset, Access::FolderLocked, "locked/club.prs",
                    "locked/club.prs", "Permission denied", nullptr},
        RefusalCase{"SaveOverAReadOnlyFile", "ChineseSimplified", Dialog::sdSavePreset, Access::FileReadOnly,
                    "club.prs", "club.prs", "权限不够", nullptr},
        RefusalCase{"SaveOntoALinkLoop", "ChineseSimplified", Dialog::sdSavePreset, Access::Any, "loop.prs",
                    "loop.prs", nullptr, "Too many levels of symbolic links"},
        RefusalCase{"OpenAMissingFile", "ChineseTraditional", Dialog::odOpenPreset, Access::Any, "missing.prs",
                    "missing.prs", "沒有此檔案或目錄", nullptr},
        RefusalCase{"OpenAnUnreadableFile", "ChineseSimplified", Dialog::odOpenPreset, Access::FileUnreadable,
                    "club.prs", "club.prs", "权限不够", nullptr},
        RefusalCase{"OpenALinkLoop", "English", Dialog::odOpenPreset, Access::Any, "loop.prs", "loop.prs", nullptr,
                    "Too many levels of symbolic links"}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });


// A file that is not a regular one is refused before it is opened, with its
// path and what it is. A FIFO never holds the window, whether or not anyone
// writes into it; a terminal is never opened (a locked one would only
// answer "Input/output error").
enum class Kind { Fifo, Folder, Terminal };

struct KindCase {
    const char* name;
    Dialog dialog;
    Kind kind;
    const char* chosen;
    const char* key;
    const char* reason;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotARegularFile : public FileTransferTest, public testing::WithParamInterface<KindCase> {};

TEST_P(NotARegularFile, IsRefusedWithoutWaitingAndSaysWhatItIs)
{
    const KindCase& c = GetParam();
    ChooseLanguage("English");
    ProcessorEmulator* unit = nullptr;
    if (c.dialog == Dialog::odOpenUnit) {
        unit = &AddEmulator("ttyUSB0");
        ASSERT_TRUE(ConnectAndRead()) << ScanState();
        unit->ClearLog();
    }
    const QByteArray path = QFile::encodeName(Path(c.chosen));
    int terminal = -1;
    switch (c.kind) {
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        break;
    case Kind::Folder:
        ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
        break;
    case Kind::Terminal:
        // The far side of a pseudo-terminal that is never unlocked, chosen
        // through a link of the file's name.
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(::grantpt(terminal), 0);
        ASSERT_EQ(::symlink(::ptsname(terminal), path.constData()), 0);
        break;
    }
    answers->Answer(c.dialog, PathStd(c.chosen));
    const std::vector<uint8_t> before = ModelParams();

    bool waited = false;
    const QString shown = MessageShownBesideFifo(FileItem(c.dialog), Path(c.chosen), waited);
    EXPECT_FALSE(waited) << "the window waited in the open of the FIFO";
    EXPECT_EQ(shown, Text(c.key) + QLatin1Char('\n') + Path(c.chosen) + QStringLiteral(": ")
                         + QString::fromUtf8(c.reason));
    SaveScreenshot(fmInformation, QStringLiteral("file_not_regular_%1").arg(QLatin1String(c.name)));
    EXPECT_EQ(ModelParams(), before);
    if (unit != nullptr) {
        EXPECT_TRUE(TransferFrames(*unit).empty());
    }
    if (terminal >= 0) {
        ::close(terminal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PresetFiles, NotARegularFile,
    testing::Values(KindCase{"OpenAFifo", Dialog::odOpenPreset, Kind::Fifo, "club.prs", "SID_INFO_ERROR_FILE",
                             "not a regular file: a named pipe"},
                    KindCase{"DownloadAFifo", Dialog::odOpenUnit, Kind::Fifo, "club.unt", "SID_INFO_ERROR_DOWNLAOD",
                             "not a regular file: a named pipe"},
                    KindCase{"OpenAFolder", Dialog::odOpenPreset, Kind::Folder, "club.prs", "SID_INFO_ERROR_FILE",
                             "not a regular file: a folder"},
                    KindCase{"OpenATerminal", Dialog::odOpenPreset, Kind::Terminal, "club.prs",
                             "SID_INFO_ERROR_FILE", "not a regular file: a character device"},
                    KindCase{"SaveOntoAFifo", Dialog::sdSavePreset, Kind::Fifo, "club.prs", "SID_INFO_ERROR_FILE",
                             "not a regular file: a named pipe"}),
    [](const testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// A file of the wrong size is refused with its path, its size and the size
// the format needs, in the program's language.
struct SizeCase {
    const char* name;
    const char* language;   // the Language menu's item
    Dialog dialog;
    std::size_t size;
    const char* reason;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrongSize : public FileTransferTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(WrongSize, SaysTheFilesSizeAndTheSizeItNeeds)
{
    const SizeCase& c = GetParam();
    const bool unit = c.dialog == Dialog::odOpenUnit;
    if (unit) {
        AddEmulator("ttyUSB0");
        ASSERT_TRUE(ConnectAndRead()) << ScanState();
    }
    ChooseLanguage(c.language);
    const char* name = unit ? "club.unt" : "club.prs";
    WriteBytes(Path(name), BSTM(c.size, 0x20));
    answers->Answer(c.dialog, PathStd(name));
    const QString shown = MessageShownBy(FileItem(c.dialog));
    EXPECT_EQ(shown, Text(unit ? "SID_INFO_ERROR_DOWNLAOD" : "SID_INFO_ERROR_FILE") + QLatin1Char('\n')
                         + Path(name) + QStringLiteral(": ") + QString::fromUtf8(c.reason));
    SaveScreenshot(fmInformation, QStringLiteral("file_wrong_size_%1").arg(QLatin1String(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    PresetFiles, WrongSize,
    testing::Values(SizeCase{"ShortPresetInEnglish", "English", Dialog::odOpenPreset, 100,
                             "100 bytes; a preset file has 348"},
                    SizeCase{"EmptyPresetInChinese", "ChineseSimplified", Dialog::odOpenPreset, 0,
                             "0 字节；预设文件应为 348 字节"},
                    SizeCase{"LongPresetInChinese", "ChineseSimplified", Dialog::odOpenPreset, 349,
                             "349 字节；预设文件应为 348 字节"},
                    SizeCase{"ShortUnitInEnglish", "English", Dialog::odOpenUnit, 3000,
                             "3000 bytes; a unit file has at least 5682"},
                    SizeCase{"ShortUnitInChinese", "ChineseSimplified", Dialog::odOpenUnit, 3000,
                             "3000 字节；整机文件至少应为 5682 字节"},
                    SizeCase{"ShortUnitInTraditionalChinese", "ChineseTraditional", Dialog::odOpenUnit, 3000,
                             "3000 位元組；整機檔案至少應為 5682 位元組"}),
    [](const testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });


// ---- Values outside their controls' ranges ----

// A preset file with every byte `fill` but a name and the mute bits of the
// four outputs: 0xFF is above every range, 0x00 below every range that does
// not start at 0.
BSTM FileFilledWith(uint8_t fill)
{
    BSTM file(348, fill);
    const std::string name = "RANGES ";
    std::copy(name.begin(), name.end(), file.begin());
    file[343] = 0x78;
    file[346] = 0x0D;
    file[347] = 0x0A;
    return file;
}

struct RangeCase {
    const char* name;
    uint8_t fill;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// A preset file opened while a processor is connected.
class PresetOnTheLine : public FileTransferTest {
protected:
    // The processor's parameter set is the image of a preset file saved now.
    void ExpectProcessorHoldsWhatASaveWrites(const ProcessorEmulator& unit)
    {
        const ProcessorState processor = unit.State();
        answers->Answer(Dialog::sdSavePreset, PathStd("saved.prs"));
        ASSERT_TRUE(RunAction([] { fmMain->SavePreset(); }));
        const BSTM saved = ReadBytes(Path("saved.prs"));
        ASSERT_EQ(saved.size(), 348u);
        EXPECT_EQ(BSTM(processor.image.begin() + 1, processor.image.end() - 1), BSTM(saved.begin(), saved.end() - 2))
            << "the processor holds other values than the model";
    }

    // Opens the preset file while connected and waits until the processor
    // has taken it.
    void Open(ProcessorEmulator& unit, const BSTM& file)
    {
        unit.ClearLog();
        WriteBytes(Path("range.prs"), file);
        answers->Answer(Dialog::odOpenPreset, PathStd("range.prs"));
        ASSERT_TRUE(RunAction([] { fmMain->OpenClick(fmMain); }));
        ASSERT_TRUE(RunUntil([&] { return TransferFrames(unit).size() >= 112 && ReadDone(); }));
    }
};

class OutOfRange : public PresetOnTheLine, public testing::WithParamInterface<RangeCase> {};

// Every value of the file goes to the processor, into the model and onto
// the window as the same number: the end of its control's range. A preset
// file saved afterwards holds what the processor holds.
TEST_P(OutOfRange, ProcessorModelAndWindowHoldTheSameValues)
{
    const bool top = GetParam().fill == 0xFF;
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    Open(unit, FileFilledWith(GetParam().fill));
    // The compressor dialog takes Out1's values when it opens.
    ASSERT_TRUE(RunAction([] { fmMain->rzbCompOut1Click(fmMain->FindComponent<BitmapButton>("rzbCompOut1")); },
                          [] { return fmComp->isVisible(); }));

    const std::vector<uint8_t> rec = ModelParams();
    ExpectProcessorHoldsWhatASaveWrites(unit);

    for (const PositionRow& r : kPositions) {
        SCOPED_TRACE(r.control);
        const std::optional<Shown> shown = ShownBy(r.control);
        ASSERT_TRUE(shown.has_value());
        const int value = r.width == 1 ? rec[r.offset] : rec[r.offset] | rec[r.offset + 1] << 8;
        EXPECT_EQ(shown->position, r.scale * value + r.shift) << "model value " << value;
        EXPECT_EQ(shown->position, top == (r.scale > 0) ? shown->max : shown->min);
    }
    const int lowGain = (rec[236] - 24) / 2 + rec[244];
    EXPECT_EQ(fmBbe->isBbeLowGain->Position(), lowGain);
    EXPECT_EQ(lowGain, top ? fmBbe->isBbeLowGain->Max() : fmBbe->isBbeLowGain->Min());
    for (const SwitchRow& r : kSwitches) {
        SCOPED_TRACE(r.control);
        const auto* button = Control<BitmapButton>(r.control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(rec[r.offset], top ? r.fromFull : 0);
        EXPECT_EQ(button->Down(), rec[r.offset] == 1);
    }
    for (const ChoiceRow& r : kChoices) {
        SCOPED_TRACE(r.prefix);
        EXPECT_EQ(rec[r.offset], top ? r.highest : 0);
        const auto* button = Control<BitmapButton>((r.prefix + std::to_string(rec[r.offset])).c_str());
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->Down());
    }
    for (const SlopeRow& r : kSlopes) {
        SCOPED_TRACE(r.box);
        const auto* box = Control<ComboBox>(r.box);
        ASSERT_NE(box, nullptr);
        const int slope = rec[r.offset];
        EXPECT_EQ(slope, top ? box->count() : 0);
        // A bypass leaves the box's item as it was.
        const bool bypassed = r.bypass != nullptr && Control<BitmapButton>(r.bypass)->Down();
        EXPECT_EQ(bypassed, r.bypass != nullptr && slope == 0);
        if (!bypassed) {
            EXPECT_EQ(box->ItemIndex(), slope - 1);
        }
    }
    for (int c = 0; c < 7; ++c) {
        const auto* table = fmMain->FindComponent<TMyPEQHpLp>("peqPeq" + TfmMain::ChannelSuffix(c));
        ASSERT_NE(table, nullptr);
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            SCOPED_TRACE(testing::Message() << "channel " << c << " band " << b);
            const TPeqBand band = fmMain->GetUnit()->GetPeqBand(c < 2 ? 0 : 1, unsigned(c < 2 ? c : c - 2), unsigned(b));
            const int topFreq = c == 4 ? 118 : 300;
            EXPECT_EQ(std::tuple(band.gainIndex, band.freqIndex, band.qIndex, band.type),
                      top ? std::tuple(48, topFreq, 100, 4) : std::tuple(0, 0, 0, 0));
            EXPECT_EQ(FreqToIndex(table->GetFreqValue(b)), band.freqIndex);
            EXPECT_EQ(std::lround(table->GetGainValue(b) * 2) + 24, band.gainIndex);
            EXPECT_EQ(QToIndex(table->GetQValue(b)), band.qIndex);
            EXPECT_EQ(table->GetTypeValue(b), band.type);
        }
    }
    SaveScreenshot(fmMain, QStringLiteral("out_of_range_%1").arg(QLatin1String(GetParam().name)));
}

// The effect output's level is never above its limiter on the window: a
// file with a level above it has the level held at the limiter, on the
// processor as on the window.
TEST_F(PresetOnTheLine, EffectLevelAboveItsLimiterIsHeldAtTheLimiter)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    BSTM file = DistinctPresetFile();
    file[93] = 90;   // effect level
    file[94] = 50;   // Out5 limiter
    Open(unit, file);
    EXPECT_EQ(fmMain->GetUnit()->GetEffectGain(), 50);
    EXPECT_EQ(fmMain->FindComponent<Slider>("isGainOut5")->Position(), 50);
    EXPECT_EQ(fmMain->FindComponent<Slider>("isGainBackupOut5")->Position(), 50);
    ExpectProcessorHoldsWhatASaveWrites(unit);
}

INSTANTIATE_TEST_SUITE_P(PresetFiles, OutOfRange,
                         testing::Values(RangeCase{"AboveEveryRange", 0xFF}, RangeCase{"BelowTheRangesThatStartAbove0", 0x00}),
                         [](const testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

} // namespace

namespace {

// The whole of every line of the message box's text lies inside its label.
bool MessageShowsWhole()
{
    const Label* label = fmInformation->lbMessage;
    const QRect needed = label->fontMetrics().boundingRect(QRect(QPoint(0, 0), label->size()),
                                                           Qt::AlignCenter | Qt::TextWordWrap, label->text());
    return needed.width() <= label->width() && label->heightForWidth(label->width()) <= label->height();
}

// A refusal whose path is longer than the box's own width grows the box
// until the path and the reason show whole; a short message that follows
// shows in the box at its own size again.
TEST_F(FileTransferTest, AMessageLongerThanTheBoxGrowsItAndTheNextShortOneDoesNot)
{
    const QByteArray folder = QByteArray("no-such-folder-for-the-club-presets-of-the-long-evening-programme/").repeated(2);
    answers->Answer(Dialog::sdSavePreset, PathStd((folder + "club.prs").constData()));
    const QString shown = MessageShownBy([] { fmMain->SavePreset(); });
    ASSERT_TRUE(shown.contains(QStringLiteral("club.prs"))) << shown.toStdString();
    EXPECT_TRUE(MessageShowsWhole());
    SaveScreenshot(fmInformation, QStringLiteral("file_refused_long_path"));

    EXPECT_EQ(MessageShownBy([] { fmMain->UploadUnit(); }), Text("SID_INFO_CON_FIRST"));
    EXPECT_EQ(fmInformation->lbMessage->size(), QSize(292, 44));
    EXPECT_TRUE(MessageShowsWhole());
}

} // namespace
