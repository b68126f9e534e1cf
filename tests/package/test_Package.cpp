// The Debian package as a user gets it: what it holds, its control data,
// what Debian's checkers say of it and of its source package, the program
// unpacked from it starting, and the same bytes from every build of one
// commit; and the version a source tree gives its package. Nothing is
// installed on this machine: the package is read with dpkg-deb and
// unpacked into a temporary folder. The program starts with a device folder
// of its own, so that its port scan reaches none of the machine's serial
// ports.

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
        QStringLiteral("usr/share/doc/sorvanta-editor/README.md.gz"),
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

// The README's Install lines as a user types them, with sudo and as root,
// in a folder where build-package/ is the tree that package_Build made;
// sudo and apt only show what they would run.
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
    // The build, then the install: through sudo, then as root.
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral(SOURCE_DIR "/tools/package.sh")).isExecutable());
    QTemporaryDir user;
    ASSERT_TRUE(QFile::link(QStringLiteral(PACKAGE_TREE), user.filePath(QStringLiteral("build-package"))));
    for (int at : {0, 2}) {
        EXPECT_EQ(lines.at(at), QStringLiteral("tools/package.sh"));
        const QString install = lines.at(at + 1);
        EXPECT_EQ(install.startsWith(QStringLiteral("sudo ")), at == 0) << install.toStdString();
        const ToolRun run = RunTool(QStringLiteral("bash"),
            {QStringLiteral("-c"),
                QStringLiteral("cd \"$1\"\nsudo() { \"$@\"; }\napt() { printf '%s\\n' apt \"$@\"; }\n") + install,
                QStringLiteral("bash"), user.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList words = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(words.size(), 3) << run.out.toStdString();
        EXPECT_EQ(words.at(0), QStringLiteral("apt"));
        EXPECT_EQ(words.at(1), QStringLiteral("install"));
        // apt takes a file for a package only when its path starts with "./" or "/".
        EXPECT_TRUE(words.at(2).startsWith(QStringLiteral("./"))) << words.at(2).toStdString();
        EXPECT_EQ(QFileInfo(user.filePath(words.at(2))).canonicalFilePath().toStdString(),
            QFileInfo(FDeb).canonicalFilePath().toStdString())
            << words.at(2).toStdString();
    }
}

// The version, the changelog's entry and the metainfo's release are the
// ones this checkout builds.
TEST_F(Package, VersionIsTheCheckouts)
{
    const ToolRun run = RunTool(QStringLiteral("bash"),
        {QStringLiteral(SOURCE_DIR "/cmake/package-version.sh"), QStringLiteral(PROJECT_VERSION), QStringLiteral(SOURCE_DIR)});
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
// glyphs, any of debian/control's alternatives; the rest is recommended.
TEST_F(Package, DependsOnItsLibrariesAndAChineseFontOnly)
{
    // debian/control names the font among the libraries' substitutions.
    QFile control(QStringLiteral(SOURCE_DIR "/debian/control"));
    ASSERT_TRUE(control.open(QIODevice::ReadOnly | QIODevice::Text));
    QString chineseFont;
    for (const QString& line : QString::fromUtf8(control.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("fonts-")) && line.contains(QLatin1Char('|'))) {
            chineseFont = line.trimmed().chopped(line.trimmed().endsWith(QLatin1Char(',')) ? 1 : 0).simplified();
        }
    }
    ASSERT_TRUE(chineseFont.contains(QLatin1String("fonts-"))) << "debian/control names no font";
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

// A git repository of the test's own, with the project's version script
// and its commit file (and the attribute that has git archive fill it in).
class ScratchRepo {
public:
    ScratchRepo()
    {
        EXPECT_TRUE(FDir.isValid());
        EXPECT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("cmake")));
        for (const char* file : {"cmake/package-version.sh", "cmake/source-commit", ".gitattributes"}) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(SOURCE_DIR "/") + QString::fromLatin1(file), Path(file))) << file;
        }
        Git({QStringLiteral("init"), QStringLiteral("-q")});
        Git({QStringLiteral("add"), QStringLiteral(".")});
    }

    QString Path(const char* name) const { return FDir.filePath(QString::fromLatin1(name)); }
    QString Root() const { return FDir.path(); }

    // Runs git in the repository; a commit gets the given time.
    QString Git(const QStringList& arguments, const QString& time = QString()) const
    {
        const ToolRun run = RunTool(QStringLiteral("env"),
            QStringList{QStringLiteral("GIT_AUTHOR_DATE=") + time, QStringLiteral("GIT_COMMITTER_DATE=") + time,
                QStringLiteral("git"), QStringLiteral("-C"), FDir.path(), QStringLiteral("-c"), QStringLiteral("user.name=Packer"),
                QStringLiteral("-c"), QStringLiteral("user.email=packer@example.org")}
                + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    }
    QString Commit(const QString& time) const
    {
        Git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"), QStringLiteral("change")},
            time);
        return Hash();
    }
    QString Hash() const { return Git({QStringLiteral("rev-parse"), QStringLiteral("--short=12"), QStringLiteral("HEAD")}); }
    // The tree of HEAD as "git archive" exports it, in a folder of its own.
    QString Archive(QTemporaryDir& into) const
    {
        const ToolRun run = RunTool(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("git -C \"$1\" archive HEAD | tar -x -C \"$2\""), QStringLiteral("bash"), FDir.path(),
                into.path()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return into.path();
    }

private:
    QTemporaryDir FDir;
};

// What cmake/package-version.sh says of a tree.
ToolRun VersionOf(const QString& tree)
{
    return RunTool(QStringLiteral("bash"), {QStringLiteral(SOURCE_DIR "/cmake/package-version.sh"), QStringLiteral("3.0"), tree});
}

QString VersionLine(const QString& tree)
{
    const ToolRun run = VersionOf(tree);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out.trimmed();
}

bool Earlier(const QString& a, const QString& b)
{
    return RunTool(QStringLiteral("dpkg"), {QStringLiteral("--compare-versions"), a, QStringLiteral("lt"), b}).exitCode == 0;
}

TEST(PackageVersion, EveryLaterCommitUpgradesTheOneBefore)
{
    ScratchRepo repo;
    const qint64 firstTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC).toSecsSinceEpoch();
    const QString first = QStringLiteral("3.0+git20260304050607.1.") + repo.Commit(QStringLiteral("2026-03-04T05:06:07Z"));
    EXPECT_EQ(VersionLine(repo.Root()).toStdString(), (first + QStringLiteral(" %1").arg(firstTime)).toStdString());
    repo.Git({QStringLiteral("tag"), QStringLiteral("v3.0")});
    EXPECT_EQ(VersionLine(repo.Root()).toStdString(), QStringLiteral("3.0 %1").arg(firstTime).toStdString()) << "the release";

    // One second later, written in another time zone: the first commit
    // since the release.
    const QString second = QStringLiteral("3.0+git20260304050608.1.") + repo.Commit(QStringLiteral("2026-03-04T06:06:08+01:00"));
    EXPECT_EQ(VersionLine(repo.Root()).toStdString(), (second + QStringLiteral(" %1").arg(firstTime + 1)).toStdString());
    EXPECT_TRUE(Earlier(first, second));
    EXPECT_TRUE(Earlier(QStringLiteral("3.0"), second));
}

// Commits of one second order as they were committed, whatever their
// hashes; a tarball of the last one made by git archive builds with that
// commit's version when its history has a release tag, and before every
// build from git when it has none (it cannot tell the count).
class SameSecond : public testing::TestWithParam<bool> {};

TEST_P(SameSecond, SixCommitsRiseAndAnArchiveOfTheLastHasItsVersion)
{
    const bool tagged = GetParam();
    ScratchRepo repo;
    repo.Commit(QStringLiteral("2026-03-04T05:06:06Z"));
    if (tagged) {
        repo.Git({QStringLiteral("tag"), QStringLiteral("v3.0")});
    }
    QStringList versions;
    for (int i = 0; i < 6; ++i) {
        repo.Commit(QStringLiteral("2026-03-04T05:06:07Z"));
        versions << VersionLine(repo.Root()).section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(versions.back().endsWith(repo.Hash())) << versions.back().toStdString();
        if (versions.size() > 1) {
            EXPECT_TRUE(Earlier(versions.at(versions.size() - 2), versions.back()))
                << versions.at(versions.size() - 2).toStdString() << " does not come before " << versions.back().toStdString();
        }
    }
    QTemporaryDir tarball;
    const ToolRun archived = VersionOf(repo.Archive(tarball));
    ASSERT_EQ(archived.exitCode, 0) << archived.err.toStdString();
    const QString version = archived.out.section(QLatin1Char(' '), 0, 0);
    if (tagged) {
        EXPECT_EQ(version.toStdString(), versions.back().toStdString());
        EXPECT_EQ(archived.err.toStdString(), "");
    } else {
        EXPECT_TRUE(Earlier(version, versions.front())) << version.toStdString();
        EXPECT_TRUE(archived.err.contains(QStringLiteral("no release tag"))) << archived.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(PackageVersion, SameSecond, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& i) { return std::string(i.param ? "AfterARelease" : "WithoutARelease"); });

// A tree without git or a commit takes the time of its newest file, and
// orders before every build from git; the trees builds write into it (a
// CMake build tree, tools/package.sh's tree marked as a cache, even before
// its build is configured) do not count.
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
    write(QStringLiteral("build/CMakeCache.txt"), newest.addDays(1));
    write(QStringLiteral("build/main/sorvanta-editor"), newest.addDays(1));
    write(QStringLiteral("build-package/CACHEDIR.TAG"), newest.addDays(1));
    write(QStringLiteral("build-package/build.log"), newest.addDays(1));
    const ToolRun run = VersionOf(tree.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed().toStdString(), QStringLiteral("3.0+0local20260506070809 %1").arg(newest.toSecsSinceEpoch()).toStdString());
    EXPECT_TRUE(Earlier(run.out.section(QLatin1Char(' '), 0, 0), QStringLiteral("3.0+git20260304050607.1.0123456789ab")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("tells no commit"))) << run.err.toStdString();
}

// Root reads another user's checkout, which git refuses to read as it is,
// with that user's rights: it gets the commit's version, not another kind.
TEST(PackageVersion, RootReadsAnotherUsersCheckout)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a checkout to another user";
    }
    ScratchRepo repo;
    const QString hash = repo.Commit(QStringLiteral("2026-03-04T05:06:07Z"));
    constexpr int kNobody = 65534;
    const ToolRun chown = RunTool(QStringLiteral("chown"),
        {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(kNobody), repo.Root()});
    ASSERT_EQ(chown.exitCode, 0) << chown.err.toStdString();
    EXPECT_EQ(VersionLine(repo.Root()).section(QLatin1Char(' '), 0, 0).toStdString(), (QStringLiteral("3.0+git20260304050607.1.") + hash).toStdString());
}

// The files a package is built from are the working tree's: new ones that
// git would take, not those it ignores, and not those deleted since the
// commit (here the one git lists last).
TEST(PackageVersion, FilesOfACheckoutAreItsWorkingTreesOwn)
{
    ScratchRepo repo;
    for (const char* name : {"kept.txt", "zz-deleted.txt", ".gitignore"}) {
        QFile file(repo.Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qstrcmp(name, ".gitignore") == 0 ? "ignored.txt\n" : "text\n");
    }
    repo.Git({QStringLiteral("add"), QStringLiteral(".")});
    repo.Commit(QStringLiteral("2026-03-04T05:06:07Z"));
    ASSERT_TRUE(QFile::remove(repo.Path("zz-deleted.txt")));
    for (const char* name : {"new.txt", "ignored.txt"}) {
        QFile file(repo.Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ToolRun run = RunTool(QStringLiteral("bash"),
        {QStringLiteral(SOURCE_DIR "/cmake/package-version.sh"), QStringLiteral("--files"), repo.Root()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList files = run.out.split(QLatin1Char('\0'), Qt::SkipEmptyParts);
    files.sort();
    EXPECT_EQ(files.join(QLatin1Char(' ')).toStdString(),
        ".gitattributes .gitignore cmake/package-version.sh cmake/source-commit kept.txt new.txt");
}

// A checkout git cannot read stops the build, with git's reason.
TEST(PackageVersion, CheckoutGitCannotReadIsRefusedWithGitsReason)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    QFile link(tree.filePath(QStringLiteral(".git")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("gitdir: /nonexistent/repository\n");
    link.close();
    const ToolRun run = VersionOf(tree.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.toStdString(), "");
    EXPECT_TRUE(run.err.contains(QStringLiteral("git cannot read it"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("/nonexistent/repository"))) << run.err.toStdString();
}

// The source package's version, the newest entry of debian/changelog, is
// the release in CMakeLists.txt.
TEST(PackageVersion, SourcePackageIsTheProjectsRelease)
{
    const ToolRun run = RunTool(QStringLiteral("dpkg-parsechangelog"),
        {QStringLiteral("-l"), QStringLiteral(SOURCE_DIR "/debian/changelog"), QStringLiteral("-SVersion")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed().toStdString(), PROJECT_VERSION);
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
    // dpkg-buildpackage builds in obj-<triplet> of the sources' copy.
    const QStringList trees = QDir(QStringLiteral(PACKAGE_TREE "/source")).entryList({QStringLiteral("obj-*")}, QDir::Dirs);
    ASSERT_EQ(trees.size(), 1) << trees.join(QLatin1Char(' ')).toStdString();
    QFile commands(QStringLiteral(PACKAGE_TREE "/source/") + trees.front() + QStringLiteral("/compile_commands.json"));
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

bool SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) && first.readAll() == second.readAll();
}

// The number of jobs package_Build's build ran, from the first line of its
// log ("dpkg-buildpackage ... -jN"); 0 when the log does not tell.
int MainBuildJobs()
{
    QFile log(QStringLiteral(PACKAGE_TREE "/build.log"));
    if (!log.open(QIODevice::ReadOnly)) {
        return 0;
    }
    static const QRegularExpression jobs(QStringLiteral(" -j([0-9]+)$"));
    const QRegularExpressionMatch m = jobs.match(QString::fromUtf8(log.readLine()).trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// One commit, one package, however it is built. The commit package_Build
// built, once more, unlike that build in everything that could reach the
// bytes: by dpkg-buildpackage itself, fresh, in a clone of this checkout that
// holds the same files, in a folder of another name and path length, with
// another number of jobs (more than twice package_Build's, so that the
// steps interleave otherwise) and with no compiler launcher or cache, however
// the environment sets them. It gives package_Build's package byte for byte.
// When it does not, both packages are kept and diffoscope says where they
// differ.
TEST_F(Package, EveryBuildOfOneCommitGivesTheSameBytes)
{
    if (!QFileInfo::exists(QStringLiteral(SOURCE_DIR "/.git"))) {
        GTEST_SKIP() << SOURCE_DIR " is no git checkout: there is no commit to build twice";
    }
    const int mainJobs = MainBuildJobs();
    ASSERT_GT(mainJobs, 0) << "the log of package_Build tells no number of jobs";
    const int jobs = 2 * mainJobs + 1;
    QTemporaryDir work(QStringLiteral(PACKAGE_TREE "-rebuilt-XXXXXX"));
    ASSERT_TRUE(work.isValid());
    const QString clone = work.filePath(QStringLiteral("src"));
    ASSERT_NE(QStringLiteral(PACKAGE_TREE "/source").size(), clone.size());
    const auto shell = [](const QString& script, const QStringList& arguments, int timeoutMs = 120000) {
        const ToolRun run = RunTool(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), script, QStringLiteral("bash")} + arguments,
            timeoutMs);
        EXPECT_EQ(run.exitCode, 0) << script.toStdString() << "\n" << run.out.toStdString() << run.err.toStdString();
        return run;
    };
    // The clone at this checkout's commit, with the working tree's files as
    // package_Build took them (committed or not).
    shell(QStringLiteral("set -e; git clone -q \"$1\" \"$2\"; git -C \"$2\" checkout -q --detach \"$(git -C \"$1\" rev-parse HEAD)\";"
                         "git -C \"$2\" ls-files -z | (cd \"$2\" && xargs -0 rm -f);"
                         "bash \"$1/cmake/package-version.sh\" --files \"$1\" | tar -C \"$1\" --null -T - -cf - | tar -C \"$2\" -xf -"),
        {QStringLiteral(SOURCE_DIR), clone});
    const QString log = work.filePath(QStringLiteral("dpkg-buildpackage.log"));
    const ToolRun build = shell(QStringLiteral("cd \"$1\" && env -u CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DISABLE=1 "
                                               "dpkg-buildpackage -b -us -uc -j\"$2\" >\"$3\" 2>&1 || { tail -n 40 \"$3\"; exit 1; }"),
        {clone, QString::number(jobs), log}, 1800000);
    ASSERT_EQ(build.exitCode, 0);
    const QString rebuilt = work.filePath(QFileInfo(FDeb).fileName());
    ASSERT_TRUE(QFileInfo::exists(rebuilt)) << "no package of the same version: " << QDir(work.path()).entryList().join(QLatin1Char(' ')).toStdString();
    if (SameBytes(rebuilt, FDeb)) {
        return;
    }
    work.setAutoRemove(false);
    // diffoscope's report, whole, is kept beside the packages, and its start
    // printed: first the packages as they are (their members' lists, times
    // and owners, the control data), then their files unpacked, where it
    // looks into each file.
    const QString report = work.filePath(QStringLiteral("diffoscope.txt"));
    const ToolRun diff = RunTool(QStringLiteral("bash"),
        {QStringLiteral("-c"),
            QStringLiteral("command -v diffoscope >/dev/null || { echo 'diffoscope is not installed (apt-get install diffoscope)'; exit 0; }; "
                           "dpkg-deb -R \"$1\" \"$4/unpacked-main\" && dpkg-deb -R \"$2\" \"$4/unpacked-rebuilt\" || exit 1; "
                           "{ timeout 900 diffoscope --text - \"$1\" \"$2\"; timeout 900 diffoscope --text - "
                           "--exclude-directory-metadata=yes \"$4/unpacked-main\" \"$4/unpacked-rebuilt\"; } >\"$3\" 2>&1; "
                           "head -n 200 \"$3\""),
            QStringLiteral("bash"), FDeb, rebuilt, report, work.path()},
        2000000);
    ADD_FAILURE() << "package_Build's package and the one built again from its commit differ:\n  " << FDeb.toStdString()
                  << " (package_Build, " << mainJobs << " jobs, the log: " PACKAGE_TREE "/build.log)\n  " << rebuilt.toStdString()
                  << " (dpkg-buildpackage in " << clone.toStdString() << ", " << jobs << " jobs, the log: " << log.toStdString()
                  << ")\ndiffoscope's report (the whole of it: " << report.toStdString() << "):\n"
                  << diff.out.toStdString() << diff.err.toStdString();
}

// The source package, as dpkg-source builds it from the project's files,
// passes Debian's checker as the binary package does.
TEST(SourcePackage, LintianFindsNoErrorOrWarning)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const ToolRun run = RunTool(QStringLiteral("bash"),
        {QStringLiteral("-c"),
            QStringLiteral("set -e; mkdir \"$2/sorvanta-editor\";"
                           "bash \"$1/cmake/package-version.sh\" --files \"$1\" | tar -C \"$1\" --null -T - -cf - "
                           "| tar -C \"$2/sorvanta-editor\" -xf -;"
                           "cd \"$2\" && dpkg-source -I --build sorvanta-editor >/dev/null && lintian --pedantic "
                           "--tag-display-limit 0 sorvanta-editor_*.dsc"),
            QStringLiteral("bash"), QStringLiteral(SOURCE_DIR), work.path()},
        600000);
    ASSERT_GE(run.exitCode, 0) << run.err.toStdString();
    std::cout << run.out.toStdString();
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("E:")) || line.startsWith(QStringLiteral("W:"))) << line.toStdString();
    }
    EXPECT_TRUE(QDir(work.path()).entryList({QStringLiteral("*.dsc")}).size() == 1) << run.err.toStdString();
}

// What the program answers on its command line, unpacked from the package
// and with no display: the package's version, and options that the manual
// page lists.
ToolRun RunUnpacked(const QString& program, const QString& option)
{
    return RunTool(QStringLiteral("env"),
        {QStringLiteral("-u"), QStringLiteral("DISPLAY"), QStringLiteral("-u"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("-u"),
            QStringLiteral("QT_QPA_PLATFORM"), program, option});
}

TEST_F(Package, ProgramSaysThePackagesVersion)
{
    const ToolRun run = RunUnpacked(Unpacked() + QStringLiteral("/usr/bin/sorvanta-editor"), QStringLiteral("--version"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "sorvanta-editor " + Field("Version").toStdString() + "\n");
}

TEST_F(Package, ManualPageListsEveryOption)
{
    const ToolRun help = RunUnpacked(Unpacked() + QStringLiteral("/usr/bin/sorvanta-editor"), QStringLiteral("--help"));
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    // "  -h, --help     print this help and exit"
    static const QRegularExpression option(QStringLiteral("^ +(-[-a-z, ]+?)  "));
    QStringList options;
    for (const QString& line : help.out.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = option.match(line); m.hasMatch()) {
            for (const QString& name : m.captured(1).split(QStringLiteral(", "))) {
                options << name.trimmed();
            }
        }
    }
    ASSERT_GE(options.size(), 3) << help.out.toStdString();
    // The page's section of options, its "\\-" read as the "-" it shows.
    const ToolRun page = RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), Unpacked() + QStringLiteral("/usr/share/man/man1/sorvanta-editor.1.gz")});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    const QString section =
        page.out.section(QStringLiteral("\n.SH OPTIONS\n"), 1).section(QStringLiteral("\n.SH "), 0, 0).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    ASSERT_FALSE(section.isEmpty()) << "no OPTIONS section: " << page.out.toStdString();
    for (const QString& name : options) {
        EXPECT_TRUE(section.contains(name)) << name.toStdString() << " is not in the manual page's options";
    }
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
