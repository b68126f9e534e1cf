// The Debian package as a user gets it: what it holds, its control data,
// what Debian's checkers say of it, and the program unpacked from it
// starting. Nothing is installed on this machine: the package is read with
// dpkg-deb and unpacked into a temporary folder. The program starts with a
// device folder of its own, so that its port scan reaches none of the
// machine's serial ports.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <iostream>
#include <memory>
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

TEST_F(Package, NamesItsVersionAndWhatItNeeds)
{
    EXPECT_EQ(Field("Package"), QStringLiteral("sorvanta-editor"));
    EXPECT_EQ(Field("Version"), QStringLiteral("3.0"));
    const QString depends = Field("Depends");
    // Libraries as dpkg-shlibdeps found them, and every run-time package.
    QStringList needed = {QStringLiteral("libqt6widgets6"), QStringLiteral("libqt6gui6"), QStringLiteral("libc6")};
    QFile list(QStringLiteral(SOURCE_DIR "/tools/run-packages.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    for (const QByteArray& raw : list.readAll().split('\n')) {
        const QString name = QString::fromUtf8(raw.left(raw.indexOf('#') < 0 ? raw.size() : raw.indexOf('#'))).trimmed();
        if (!name.isEmpty()) {
            needed.append(name);
        }
    }
    QSet<QString> names;
    for (const QString& entry : depends.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        names.insert(entry.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    for (const QString& name : needed) {
        EXPECT_TRUE(names.contains(name)) << name.toStdString() << " is not in Depends: " << depends.toStdString();
    }
}

TEST_F(Package, ProgramIsStripped)
{
    const ToolRun run = RunTool(QStringLiteral("readelf"), {QStringLiteral("-S"), Unpacked() + QStringLiteral("/usr/bin/sorvanta-editor")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral(".symtab")));
    EXPECT_FALSE(run.out.contains(QStringLiteral(".debug_")));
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

TEST_F(Package, LintianFindsNoError)
{
    const ToolRun run = RunTool(QStringLiteral("lintian"), {QStringLiteral("--no-tag-display-limit"), FDeb}, 600000);
    ASSERT_GE(run.exitCode, 0) << run.err.toStdString();
    // Whatever else it says is shown with the test's output.
    std::cout << run.out.toStdString();
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("E:"))) << line.toStdString();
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
