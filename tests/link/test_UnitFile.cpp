#include "link/FileAccess.h"
#include "link/LUnitControl.h"
#include "link/ParamImage.h"
#include "support_ParamImages.h"
#include "SentFrames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A stored preset as the processor sends it: marker, image, working status.
BSTM DeviceImage(uint8_t workStatus)
{
    BSTM d(348);
    d[0] = 0xFF;
    std::copy(BusyImage.begin(), BusyImage.end(), d.begin() + 1);
    d[347] = workStatus;
    return d;
}

// Reply payload of block n: its number, then its data bytes.
BSTM Block(const BSTM& image, int n)
{
    const std::size_t size = n == 8 ? 28 : 40;
    BSTM p{uint8_t(n)};
    p.insert(p.end(), image.begin() + 40 * n, image.begin() + 40 * n + size);
    return p;
}

void Upload(LUnitControl& m, const BSTM& image)
{
    for (int n = 0; n <= 8; ++n)
        m.ReceiveUploadBlock(ParseImageBlock(Block(image, n)).value());
}

void UploadPreset(LUnitControl& m, int slot, const BSTM& image)
{
    for (int n = 0; n <= 8; ++n)
        ASSERT_TRUE(m.ReceivePresetBlock(slot, ParseImageBlock(Block(image, n)).value()));
}

BSTM ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray a = f.readAll();
    return BSTM(a.begin(), a.end());
}

TEST(DeviceBlocks, UploadedImageIsParsedSilentlyIntoTheModel)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    const BSTM image = DeviceImage(1);
    Upload(m, image);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), m.GetUploadBuffer().begin()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "Club 7!");
    EXPECT_EQ(m.GetWorkStatus(), 1);
    EXPECT_EQ(m.GetParams()[493], 0x7E);   // mute byte whole
    EXPECT_EQ(m.PackImage(), BSTM(BusyImage.begin(), BusyImage.end()));
    EXPECT_TRUE(host.sent.empty());
}

// The model is the processor's copy: an image with every byte 0xFF, far
// outside every control's range, is taken as it comes, so that a save or an
// upload writes what the processor holds.
TEST(DeviceBlocks, AnImageOutsideTheRangesIsKeptAsTheProcessorHoldsIt)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    BSTM image(348, 0xFF);
    image[347] = 7;
    Upload(m, image);
    const ParamImage::Image kept = ParamImage::Pack(m.GetParams());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), image.begin() + 1));
    EXPECT_EQ(m.GetGain(0, 0), 255);
    EXPECT_EQ(m.GetDelay(0, 7), 0xFFFF);
    EXPECT_EQ(m.GetEchoDelay(), 0xFFFF);
    EXPECT_EQ(m.GetFbtLevel(), 255);
    EXPECT_EQ(m.GetWorkStatus(), 7);
    EXPECT_TRUE(host.sent.empty());
}

// What the window shows of such a model, and what an edit keeps of it: a
// band whose gain the user moved keeps the held values of its other
// fields; the BBE low band keeps its held pair while its slider shows it.
TEST(DeviceBlocks, AHeldImageIsShownWithinTheRangesAndKeptByEdits)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    Upload(m, BSTM(348, 0xFF));
    const LUnitControl shown = m.AsShown();
    EXPECT_EQ(shown.GetGain(0, 0), 114);
    EXPECT_EQ(shown.GetDelay(0, 7), 4800);
    EXPECT_EQ(shown.GetPeqBand(1, 2, 0).freqIndex, 118);
    EXPECT_EQ(shown.GetFbtLevel(), 255) << "no FBT button is pressed";
    EXPECT_EQ(m.GetGain(0, 0), 255) << "the model keeps what it holds";

    TPeqBand moved = shown.GetPeqBand(1, 2, 0);
    moved.gainIndex = 30;
    const TPeqBand kept = m.Kept(1, 2, 0, moved);
    EXPECT_EQ(kept.gainIndex, 30);
    EXPECT_EQ(kept.freqIndex, 0xFFFF);
    EXPECT_EQ(kept.qIndex, 0xFF);
    EXPECT_EQ(kept.type, 0xFF);
    EXPECT_EQ(m.Kept(0, 0, 11, moved).gainIndex, 30) << "no band 11: nothing held";

    using Pair = std::pair<uint8_t, uint8_t>;
    EXPECT_EQ(m.KeptBbeLowPair(20), Pair(0xFF, 0xFF));
    EXPECT_EQ(m.KeptBbeLowPair(19), Pair(42, 10));
    EXPECT_TRUE(host.sent.empty());
}

TEST(DeviceBlocks, ImageIsTakenWhenBlock8ArrivesWhateverCameBefore)
{
    LUnitControl m;
    const BSTM image = DeviceImage(2);
    m.ReceiveUploadBlock(ParseImageBlock(Block(image, 0)).value());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "KTV1   ");
    m.ReceiveUploadBlock(ParseImageBlock(Block(image, 8)).value());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "Club 7!");
    EXPECT_EQ(m.GetWorkStatus(), 2);
}

// Blocks beyond 8 and data beyond a block's end would write past the
// image: no block of them is made. Device information beyond 18 bytes is
// not read, and a preset slot outside 1-17 is refused.
TEST(DeviceBlocks, OversizedRepliesStayInsideTheirBuffers)
{
    LUnitControl m;
    const BSTM image = DeviceImage(0);
    EXPECT_FALSE(ParseImageBlock(BSTM{9, 1, 2, 3}));
    EXPECT_FALSE(ParseImageBlock(BSTM{}));
    BSTM fat{3};
    fat.insert(fat.end(), 60, 0xAA);   // 20 bytes more than block 3 holds
    EXPECT_FALSE(ParseImageBlock(fat));
    BSTM longLast = Block(image, 8);
    longLast.insert(longLast.end(), 12, 0xEE);
    EXPECT_FALSE(ParseImageBlock(longLast));
    EXPECT_FALSE(m.ReceivePresetBlock(0, ParseImageBlock(Block(image, 0)).value()));
    EXPECT_FALSE(m.ReceivePresetBlock(18, ParseImageBlock(Block(image, 0)).value()));

    Upload(m, image);
    for (std::size_t i = 348; i < 353; ++i)
        EXPECT_EQ(m.GetUploadBuffer()[i], 0) << i;

    BSTM info(30, 0x55);
    m.SetDeviceInfo(ParseDeviceInfo(info).value());
    EXPECT_EQ(m.GetDeviceInfo()[17], 0x55);
}

TEST(DeviceBlocks, PresetRecordHoldsSlotImageAndZeroPadding)
{
    LUnitControl m;
    const BSTM image = DeviceImage(1);
    UploadPreset(m, 3, image);
    const auto rec = m.GetPresetRecord(2);
    EXPECT_EQ(rec[0], 3);
    EXPECT_EQ(rec[1], 0xFF);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), rec.begin() + 1));
    for (std::size_t i = 349; i < 353; ++i)
        EXPECT_EQ(rec[i], 0) << i;
    // Filing a preset leaves the model alone.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "KTV1   ");
}

// U01 and U03 stored, slot 17's flag clear.
class UnitFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        BSTM flags(16, 0);
        flags[0] = flags[2] = 0xFF;
        m.SetPresetFlags(ParsePresetFlags(flags).value());
        for (int i = 0; i < 18; ++i)
            info.push_back(uint8_t(i == 0 ? 0 : 0xA0 + i));
        m.SetDeviceInfo(ParseDeviceInfo(info).value());
        UploadPreset(m, 1, DeviceImage(0));
        UploadPreset(m, 3, DeviceImage(2));
    }

    // The expected file, laid out here from the file format.
    BSTM Expected(bool slot17) const
    {
        const std::string magic = "**SorvantaV030**";
        BSTM f(magic.begin(), magic.end());
        f.insert(f.end(), info.begin(), info.end());
        for (int slot = 1; slot <= 17; ++slot) {
            const bool stored = slot == 1 || slot == 3 || (slot == 17 && slot17);
            if (stored) {
                f.push_back(uint8_t(slot));
                const BSTM d = DeviceImage(slot == 3 ? 2 : 0);
                f.insert(f.end(), d.begin(), d.end());
                f.insert(f.end(), 4, 0x00);
            } else {
                f.insert(f.end(), 353, 0x64);
            }
            f.push_back(0x0D);
            f.push_back(0x0A);
        }
        return f;
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The model's unit file written to `path` as the window writes it.
    std::optional<FileRefusal> Write(const QString& path) const
    {
        return SaveWholeFile(QFile::encodeName(path).toStdString(), m.BuildUnitFile());
    }

    QTemporaryDir dir;
    LUnitControl m;
    BSTM info;
};

TEST_F(UnitFile, LayoutHasMagicDeviceInfoAndSeventeenRecords)
{
    const BSTM f = m.BuildUnitFile();
    ASSERT_EQ(f.size(), 6069u);
    EXPECT_EQ(f, Expected(false));
    EXPECT_EQ(f[34], 1);
    EXPECT_EQ(f[389], 0x64);
    EXPECT_EQ(f[744], 3);
    EXPECT_EQ(f[6067], 0x0D);
    EXPECT_EQ(f[6068], 0x0A);
}

TEST_F(UnitFile, Slot17IsWrittenWhenTheFirstDeviceByteIsSet)
{
    UploadPreset(m, 17, DeviceImage(0));
    info[0] = 1;
    m.SetDeviceInfo(ParseDeviceInfo(info).value());
    EXPECT_EQ(m.BuildUnitFile(), Expected(true));
}

TEST_F(UnitFile, WrittenFileReadsBackByteForByte)
{
    const std::optional<FileRefusal> refusal = Write(Path("club.unt"));
    EXPECT_FALSE(refusal.has_value()) << refusal->reason;
    EXPECT_EQ(ReadFile(Path("club.unt")), Expected(false));
}

// The model's save asks its host for the name and writes the file under
// that name with ".unt" in place of everything from the file name's first
// '.' on; a cancelled dialog writes nothing; a save that fails says where
// and why. Each case as the host answers it.
struct SaveCase {
    const char* name;
    const char* answer;   // nullptr: the user cancels
    LUnitControl::SaveResult::Status status;
    const char* written;  // the file the save names, relative to the folder
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnitFileSave : public UnitFile, public testing::WithParamInterface<SaveCase> {};

TEST_P(UnitFileSave, AsksTheHostAndWritesTheFileItNames)
{
    const SaveCase& c = GetParam();
    UnitHostRecorder host;
    m.SetHost(&host);
    ASSERT_TRUE(QDir(dir.path()).mkdir("my.sets"));
    if (c.answer != nullptr)
        host.unitFileAnswer = Path(c.answer).toStdString();
    const LUnitControl::SaveResult result = m.SaveUnitFile();
    EXPECT_EQ(host.unitFileAsked, 1);
    EXPECT_EQ(result.status, c.status) << result.refusal.reason;
    QStringList files;
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        files << f.fileName();
    for (const QFileInfo& f : QDir(Path("my.sets")).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        files << QStringLiteral("my.sets/") + f.fileName();
    switch (c.status) {
    case LUnitControl::SaveResult::Saved:
        EXPECT_EQ(result.path, Path(c.written).toStdString());
        EXPECT_EQ(files, QStringList{QString::fromUtf8(c.written)});
        EXPECT_EQ(ReadFile(Path(c.written)), Expected(false));
        break;
    case LUnitControl::SaveResult::Cancelled:
        EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
        break;
    case LUnitControl::SaveResult::Failed:
        EXPECT_EQ(result.path, Path(c.written).toStdString());
        EXPECT_FALSE(result.refusal.reason.empty());
        EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Host, UnitFileSave,
    testing::Values(SaveCase{"NameWithoutExtension", "club", LUnitControl::SaveResult::Saved, "club.unt"},
                    SaveCase{"OtherExtension", "my.sets/club.old", LUnitControl::SaveResult::Saved, "my.sets/club.unt"},
                    SaveCase{"Cancelled", nullptr, LUnitControl::SaveResult::Cancelled, nullptr},
                    SaveCase{"MissingFolder", "no-such-folder/club", LUnitControl::SaveResult::Failed,
                             "no-such-folder/club.unt"}),
    [](const testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

// A model without a host has no one to ask: it writes nothing.
TEST_F(UnitFile, SaveWithoutAHostWritesNothing)
{
    EXPECT_EQ(m.SaveUnitFile().status, LUnitControl::SaveResult::Cancelled);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(UnitFile, MissingFolderIsReportedAsFailure)
{
    const std::optional<FileRefusal> refusal = Write(Path("no-such-folder/club.unt"));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_FALSE(refusal->reason.empty());
}

// A write that runs out of room (here: the process's file size limit) is
// reported, and the earlier file stays as it was with no temporary left.
TEST_F(UnitFile, FailedWriteLeavesTheEarlierFileUntouched)
{
    const QString target = Path("club.unt");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier unit file");
    }
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const std::optional<FileRefusal> refusal = Write(target);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_FALSE(refusal->reason.empty());
    const BSTM kept = ReadFile(target);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier unit file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"club.unt"});
}

struct PathCase {
    const char* name;
    const char* chosen;
    const char* written;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnitFilePath : public testing::TestWithParam<PathCase> {};

// The file name is cut at its first '.'; the folders on the way stay whole.
TEST_P(UnitFilePath, CutsTheFileNameAtItsFirstDot)
{
    EXPECT_EQ(PathWithExtension(GetParam().chosen, ".unt"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    UnitFile, UnitFilePath,
    testing::Values(PathCase{"OneDot", "/home/u/club.old", "/home/u/club.unt"},
                    PathCase{"NoDot", "/home/u/club", "/home/u/club.unt"},
                    PathCase{"AlreadyUnt", "/home/u/club.unt", "/home/u/club.unt"},
                    PathCase{"TwoDots", "/home/u/club.a.b", "/home/u/club.unt"},
                    PathCase{"DottedFolder", "/home/u/my.sets/club", "/home/u/my.sets/club.unt"},
                    PathCase{"DottedFolderAndName", "/home/u/my.sets/club.old", "/home/u/my.sets/club.unt"},
                    PathCase{"LeadingDot", "/home/u/.units", "/home/u/.unt"},
                    PathCase{"Relative", "club.old", "club.unt"}),
    [](const testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

// A unit file saved onto a FIFO leaves the FIFO as it was and says why.
TEST_F(UnitFile, SaveOntoAFifoIsRefusedAndLeavesIt)
{
    const QByteArray fifo = QFile::encodeName(Path("club.unt"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const std::optional<FileRefusal> refusal = Write(QFile::decodeName(fifo));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->type, FileType::NamedPipe);
    struct stat after {};
    ASSERT_EQ(::stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("club.unt")});
}


// A target that cannot even be looked at (here a link that points at
// itself) is refused as a target that is not a regular file is, with the
// system's reason, and stays as it was.
TEST_F(UnitFile, TargetThatCannotBeLookedAtIsRefusedAndLeftAsItWas)
{
    const QByteArray loop = QFile::encodeName(Path("club.unt"));
    ASSERT_EQ(::symlink(loop.constData(), loop.constData()), 0);
    const std::optional<FileRefusal> refusal = Write(QFile::decodeName(loop));
    EXPECT_EQ(refusal, (FileRefusal{FileType::Regular, std::strerror(ELOOP), ELOOP}));
    struct stat after {};
    ASSERT_EQ(::lstat(loop.constData(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("club.unt")});
}

} // namespace
