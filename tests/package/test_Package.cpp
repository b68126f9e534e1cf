// The Debian package as a user gets it: what it holds, its control data,
// what Debian's checkers say of it, and the program unpacked from it
// starting. Nothing is installed on this machine: the package is read with
// dpkg-deb and unpacked into a temporary folder. The program starts with a
// device folder of its own, so that its port scan reaches none of the
// machine's serial ports.

#include <gtest/gtest.h>

#include "platform/PortList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <chrono>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "support_ChildProcess.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000)
{
    QProcess p;
    p.start(program, arguments);
    ToolRun run;
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit) {
        run.err = program + QStringLiteral(" did not finish: ") + p.errorString();
        return run;
    }
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The package that package_Build made.
QString Deb()
{
    const QDir dir(QStringLiteral(PACKAGE_TREE "/deb"));
    const QStringList debs = dir.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return debs.size() == 1 ? dir.filePath(debs.front()) : QString();
}

class Package : public testing::Test {
protected:
    void SetUp() override
    {
        FDeb = Deb();
        ASSERT_FALSE(FDeb.isEmpty()) << "no single package in " PACKAGE_TREE "/deb";
    }

    // The package's content unpacked into a temporary folder.
    QString Unpacked()
    {
        if (!FUnpacked) {
            FUnpacked = std::make_unique<QTemporaryDir>();
            EXPECT_TRUE(FUnpacked->isValid());
            const ToolRun run = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), FDeb, FUnpacked->path()});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        return FUnpacked->path();
    }

    QString Field(const char* name) const
    {
        return RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), FDeb, QString::fromLatin1(name)}).out.trimmed();
    }

    QString FDeb;
    std::unique_ptr<QTemporaryDir> FUnpacked;
};

TEST_F(Package, HoldsTheProgramItsDesktopFilesAndDocumentationOnly)
{
    QSet<QString> expected = {
        QStringLiteral("usr/bin/sorvanta-editor"),
        QStringLiteral("usr/share/applications/sorvanta-editor.desktop"),
        QStringLiteral("usr/share/metainfo/sorvanta-editor.metainfo.xml"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/sorvanta-editor.svg"),
        QStringLiteral("usr/share/man/man1/sorvanta-editor.1.gz"),
        QStringLiteral("usr/share/doc/sorvanta-editor/README.md"),
        QStringLiteral("usr/share/doc/sorvanta-editor/copyright"),
        QStringLiteral("usr/share/doc/sorvanta-editor/changelog.gz"),
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        expected.insert(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/sorvanta-editor.png").arg(size));
    }
    const ToolRun run = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), FDeb});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QSet<QString> files;
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "-rw-r--r-- root/root 817 2026-12-14 18:50 ./usr/share/..."
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6) << line.toStdString();
        if (!line.startsWith(QLatin1Char('d'))) {
            EXPECT_EQ(columns.front().at(0), QLatin1Char('-')) << "not a plain file: " << line.toStdString();
            EXPECT_EQ(columns.at(1), QStringLiteral("root/root")) << line.toStdString();
            files.insert(columns.back().mid(2));
        }
    }
    EXPECT_EQ(files - expected, QSet<QString>()) << "files that do not belong in the package";
    EXPECT_EQ(expected - files, QSet<QString>()) << "files missing from the package";
}

// The README's Install lines as a user types them, in a folder where
// build-package/ is the tree that package_Build made; sudo only shows what
// it would run.
TEST_F(Package, ReadmeInstallLinesNameThePackage)
{
    QFile readme(QStringLiteral(SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n## Install\n"));
    ASSERT_GE(from, 0) << "no Install section";
    QStringList lines;
    for (const QString& line : text.mid(from + 1).section(QStringLiteral("\n## "), 0, 0).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("    "))) {
            lines.append(line.trimmed());
        }
    }
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("tools/package.sh"));
    EXPECT_TRUE(QFileInfo(QStringLiteral(SOURCE_DIR "/tools/package.sh")).isExecutable());

    QTemporaryDir user;
    ASSERT_TRUE(QFile::link(QStringLiteral(PACKAGE_TREE), user.filePath(QStringLiteral("build-package"))));
    const ToolRun run = RunTool(QStringLiteral("bash"), {QStringLiteral("-c"),
        QStringLiteral("cd \"$1\"\nsudo() { printf '%s\\n' \"$@\"; }\n") + lines.at(1), QStringLiteral("bash"), user.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList words = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(words.size(), 3) << run.out.toStdString();
    EXPECT_EQ(words.at(0), QStringLiteral("apt"));
    EXPECT_EQ(words.at(1), QStringLiteral("install"));
    // apt takes a file for a package only when its path starts with "./" or "/".
    EXPECT_TRUE(words.at(2).startsWith(QStringLiteral("./"))) << words.at(2).toStdString();
    EXPECT_EQ(QFileInfo(user.filePath(words.at(2))).canonicalFilePath().toStdString(), QFileInfo(FDeb).canonicalFilePath().toStdString())
        << words.at(2).toStdString();
}

// The version, the changelog's entry and the metainfo's release are the
// ones this checkout builds.
TEST_F(Package, VersionIsTheCheckouts)
{
    const ToolRun run = RunTool(QStringLiteral("bash"),
        {QStringLiteral(SOURCE_DIR "/tools/package-version.sh"), QStringLiteral(PROJECT_VERSION), QStringLiteral(SOURCE_DIR)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString version = run.out.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(Field("Version").toStdString(), version.toStdString());
    const ToolRun changelog = RunTool(QStringLiteral("gzip"),
        {QStringLiteral("-dc"), Unpacked() + QStringLiteral("/usr/share/doc/sorvanta-editor/changelog.gz")});
    EXPECT_TRUE(changelog.out.startsWith(QStringLiteral("sorvanta-editor (%1) ").arg(version))) << changelog.out.toStdString();
    QFile metainfo(Unpacked() + QStringLiteral("/usr/share/metainfo/sorvanta-editor.metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(metainfo.readAll()).contains(QStringLiteral("<release version=\"%1\"").arg(version)));
}

// Depends holds the libraries dpkg-shlibdeps found and a font with Chinese
// glyphs, any of the run-time list's alternatives; the rest is recommended.
TEST_F(Package, DependsOnItsLibrariesAndAChineseFontOnly)
{
    QFile list(QStringLiteral(SOURCE_DIR "/tools/run-packages.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QString chineseFont;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Depends:"))) {
            chineseFont = line.mid(8).simplified();
        }
    }
    ASSERT_TRUE(chineseFont.contains(QLatin1String("fonts-"))) << "the run-time list names no font";
    const QString depends = Field("Depends");
    QSet<QString> names;
    bool font = false;
    for (QString entry : depends.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry == chineseFont) {
            font = true;
            continue;
        }
        names.insert(entry.section(QLatin1Char(' '), 0, 0));
        EXPECT_TRUE(entry.startsWith(QStringLiteral("lib"))) << "not a library: " << entry.toStdString();
    }
    EXPECT_TRUE(font) << depends.toStdString();
    for (const char* library : {"libqt6widgets6", "libqt6gui6", "libc6"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(library))) << library << " is not in Depends: " << depends.toStdString();
    }
    const QStringList recommends = Field("Recommends").split(QStringLiteral(", "));
    EXPECT_TRUE(recommends.contains(QStringLiteral("qt6-translations-l10n"))) << recommends.join(QLatin1Char(',')).toStdString();
}

TEST(PackageVersion, EveryLaterCommitUpgradesTheOneBefore)
{
    QTemporaryDir repo;
    ASSERT_TRUE(repo.isValid());
    // Runs git in the repository; a commit gets the given time.
    const auto git = [&repo](const QStringList& arguments, const QString& time = QString()) {
        const ToolRun run = RunTool(QStringLiteral("env"),
            QStringList{QStringLiteral("GIT_AUTHOR_DATE=") + time, QStringLiteral("GIT_COMMITTER_DATE=") + time, QStringLiteral("git"),
                QStringLiteral("-C"), repo.path(), QStringLiteral("-c"), QStringLiteral("user.name=Packer"), QStringLiteral("-c"),
                QStringLiteral("user.email=packer@example.org")} + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    };
    const auto version = [&repo] {
        const ToolRun run = RunTool(QStringLiteral("bash"),
            {QStringLiteral(SOURCE_DIR "/tools/package-version.sh"), QStringLiteral("3.0"), repo.path()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    };
    const auto earlier = [](const QString& a, const QString& b) {
        return RunTool(QStringLiteral("dpkg"), {QStringLiteral("--compare-versions"), a, QStringLiteral("lt"), b}).exitCode == 0;
    };
    const qint64 firstTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC).toSecsSinceEpoch();

    git({QStringLiteral("init"), QStringLiteral("-q")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"), QStringLiteral("first")},
        QStringLiteral("2026-03-04T05:06:07Z"));
    const QString first = QStringLiteral("3.0+git20260304050607.") + git({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--abbrev=12"), QStringLiteral("--format=%h")});
    EXPECT_EQ(version(), first + QStringLiteral(" %1").arg(firstTime));
    git({QStringLiteral("tag"), QStringLiteral("v3.0")});
    EXPECT_EQ(version(), QStringLiteral("3.0 %1").arg(firstTime)) << "the release";

    // One second later, written in another time zone.
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"), QStringLiteral("second")},
        QStringLiteral("2026-03-04T06:06:08+01:00"));
    const QString second = QStringLiteral("3.0+git20260304050608.") + git({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--abbrev=12"), QStringLiteral("--format=%h")});
    EXPECT_EQ(version(), second + QStringLiteral(" %1").arg(firstTime + 1));
    EXPECT_TRUE(earlier(first, second));
    EXPECT_TRUE(earlier(QStringLiteral("3.0"), second));
}

// A tree without git takes the time of its newest file; build trees in it
// do not count.
TEST(PackageVersion, TreeWithoutGitTakesItsNewestFile)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QDateTime newest(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC);
    const auto write = [&tree](const QString& name, const QDateTime& time) {
        QFile file(tree.filePath(name));
        ASSERT_TRUE(QDir(tree.path()).mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    write(QStringLiteral("CMakeLists.txt"), newest.addDays(-1));
    write(QStringLiteral("main/FMain.cpp"), newest);
    write(QStringLiteral("build-package/CMakeCache.txt"), newest.addDays(1));
    write(QStringLiteral("build-package/main/sorvanta-editor"), newest.addDays(1));
    const ToolRun run = RunTool(QStringLiteral("bash"), {QStringLiteral(SOURCE_DIR "/tools/package-version.sh"), QStringLiteral("3.0"), tree.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("3.0+local20260506070809 %1").arg(newest.toSecsSinceEpoch()));
}

// The text of a key in one of the program's language tables.
QString TableText(const char* table, const char* key)
{
    QFile file(QStringLiteral(SOURCE_DIR "/resources/lang/%1.txt").arg(QString::fromLatin1(table)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype at = lines.indexOf(QString::fromLatin1(key));
    return at >= 0 && at + 1 < lines.size() ? lines.at(at + 1).trimmed() : QString();
}

// The menu entry and the software centre name the program, and say what it
// does, in each of its languages alike; the Chinese names take the word for
// karaoke from the program's own tables.
TEST_F(Package, DesktopEntryAndMetainfoNameTheProgramInItsLanguages)
{
    QFile desktop(Unpacked() + QStringLiteral("/usr/share/applications/sorvanta-editor.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    QMap<QString, QString> entry;
    for (const QString& line : QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'))) {
        entry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    QFile metainfo(Unpacked() + QStringLiteral("/usr/share/metainfo/sorvanta-editor.metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    ASSERT_TRUE(xml.readNextStartElement());
    QMap<QString, QString> component; // "name[zh_CN]" -> text, as the desktop entry's keys
    while (xml.readNextStartElement()) {
        const QString key = xml.name().toString();
        const QString lang = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        component.insert(lang.isEmpty() ? key : QStringLiteral("%1[%2]").arg(key, lang), xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    struct Language {
        const char* suffix;
        const char* table;
    };
    for (const Language& l : {Language{"", nullptr}, Language{"[zh_CN]", "ChineseGB"}, Language{"[zh_TW]", "ChineseBIG5"}}) {
        const QString suffix = QString::fromLatin1(l.suffix);
        const QString name = entry.value(QStringLiteral("Name") + suffix);
        EXPECT_FALSE(name.isEmpty()) << "Name" << l.suffix;
        EXPECT_FALSE(entry.value(QStringLiteral("Comment") + suffix).isEmpty()) << "Comment" << l.suffix;
        EXPECT_EQ(component.value(QStringLiteral("name") + suffix).toStdString(), name.toStdString()) << l.suffix;
        EXPECT_EQ(component.value(QStringLiteral("summary") + suffix).toStdString(),
            entry.value(QStringLiteral("Comment") + suffix).toStdString()) << l.suffix;
        if (l.table) {
            const QString karaoke = TableText(l.table, "SID_BBE_KARAOKE");
            EXPECT_FALSE(karaoke.isEmpty());
            EXPECT_TRUE(name.contains(karaoke)) << name.toStdString();
        }
    }
}

// The manual page names every kind of device the port scan takes, and no
// other.
TEST_F(Package, ManualPageListsEveryDeviceTheScanTakes)
{
    const ToolRun run = RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), Unpacked() + QStringLiteral("/usr/share/man/man1/sorvanta-editor.1.gz")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::set<std::string> listed;
    static const QRegularExpression pattern(QStringLiteral("/dev/[A-Za-z]+\\*"));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(run.out)) {
        listed.insert(match.captured().toStdString());
    }
    std::set<std::string> scanned;
    for (std::string_view prefix : PortList::DevicePrefixes()) {
        scanned.insert("/dev/" + std::string(prefix) + "*");
    }
    EXPECT_EQ(listed, scanned);
}

TEST_F(Package, ProgramIsStripped)
{
    const ToolRun run = RunTool(QStringLiteral("readelf"), {QStringLiteral("-S"), Unpacked() + QStringLiteral("/usr/bin/sorvanta-editor")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral(".symtab")));
    EXPECT_FALSE(run.out.contains(QStringLiteral(".debug_")));
    EXPECT_FALSE(run.out.contains(QStringLiteral(".comment")));
}

// Every source is compiled with Debian's flags and no others, and the build
// prints no warning.
TEST_F(Package, BuiltWithDebiansFlagsAndWithoutAWarning)
{
    QFile commands(QStringLiteral(PACKAGE_TREE "/compile_commands.json"));
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(commands.readAll()).array();
    ASSERT_FALSE(entries.isEmpty());
    for (const QJsonValue& entry : entries) {
        const QString command = entry.toObject().value(QStringLiteral("command")).toString();
        const QStringList flags = command.split(QLatin1Char(' '));
        bool debians = true;
        for (const char* wanted : {"-O2", "-fstack-protector-strong", "-D_FORTIFY_SOURCE=2"}) {
            debians = debians && flags.contains(QString::fromLatin1(wanted));
        }
        for (const char* unwanted : {"-O3", "-DNDEBUG"}) {
            debians = debians && !flags.contains(QString::fromLatin1(unwanted));
        }
        EXPECT_TRUE(debians) << "(the first of them) " << command.toStdString();
        if (!debians) {
            break;
        }
    }
    QFile log(QStringLiteral(PACKAGE_TREE "/build.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "package.sh keeps no build log";
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 1);
    const QStringList warnings = lines.filter(QStringLiteral("warning"), Qt::CaseInsensitive);
    EXPECT_EQ(warnings.join(QLatin1Char('\n')).toStdString(), "");
}

// cpack run once more on the same build, into a folder of its own, makes the
// same file byte for byte.
TEST_F(Package, PackingTheBuildAgainGivesTheSameBytes)
{
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    const ToolRun run = RunTool(QStringLiteral(CPACK_COMMAND),
        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"), QStringLiteral(PACKAGE_TREE "/CPackConfig.cmake"),
            QStringLiteral("-B"), again.path(), QStringLiteral("-D"), QStringLiteral("CPACK_OUTPUT_FILE_PREFIX=") + again.path()},
        600000);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QDir dir(again.path());
    const QStringList debs = dir.entryList({QStringLiteral("*.deb")}, QDir::Files);
    ASSERT_EQ(debs, QStringList{QFileInfo(FDeb).fileName()});
    QFile first(FDeb);
    QFile second(dir.filePath(debs.front()));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll() == second.readAll()) << FDeb.toStdString() << " and " << second.fileName().toStdString() << " differ";
}

TEST_F(Package, DesktopEntryPassesItsValidator)
{
    const ToolRun run = RunTool(QStringLiteral("desktop-file-validate"),
        {Unpacked() + QStringLiteral("/usr/share/applications/sorvanta-editor.desktop")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out + run.err, QString());
}

// The component id is the program's one id; AppStream would rather have a
// reverse domain name there, which is the only finding let through.
TEST_F(Package, MetainfoPassesItsValidator)
{
    const ToolRun run = RunTool(QStringLiteral("appstreamcli"),
        {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--override=cid-desktopapp-is-not-rdns=info"),
            Unpacked() + QStringLiteral("/usr/share/metainfo/sorvanta-editor.metainfo.xml")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
}

TEST_F(Package, LintianFindsNoErrorOrWarning)
{
    const ToolRun run = RunTool(QStringLiteral("lintian"),
        {QStringLiteral("--pedantic"), QStringLiteral("--tag-display-limit"), QStringLiteral("0"), FDeb}, 600000);
    ASSERT_GE(run.exitCode, 0) << run.err.toStdString();
    // Whatever else it says is shown with the test's output.
    std::cout << run.out.toStdString();
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("E:")) || line.startsWith(QStringLiteral("W:"))) << line.toStdString();
    }
}

TEST_F(Package, UnpackedProgramStartsAndKeepsRunning)
{
    ChildProcess editor;
    editor.UsePrivateDevices({});
    ASSERT_CHILD_STARTED(editor,
        editor.Start({(Unpacked() + QStringLiteral("/usr/bin/sorvanta-editor")).toStdString()},
            {"QT_QPA_PLATFORM=offscreen"}));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(editor.Running()) << "the program ended";
}

} // namespace
