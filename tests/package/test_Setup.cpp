// The set-up script's package sets: ./run-editor.sh installs only what
// building and running the editor need, ./run-tests.sh everything, and both
// take the project's package lists as they stand: debian/control for the
// program, tools/test-packages.txt for the tests.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

namespace {

QSet<QString> Listed(const QStringList& options)
{
    QProcess script;
    script.start(QStringLiteral("bash"), QStringList{QStringLiteral(SOURCE_DIR "/tools/install-deps.sh"), QStringLiteral("--list")} + options);
    EXPECT_TRUE(script.waitForFinished(30000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(script.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return QSet<QString>(lines.begin(), lines.end());
}

// The test list's names, read here as a person reads the file.
QSet<QString> TestListNames()
{
    QFile f(QStringLiteral(SOURCE_DIR "/tools/test-packages.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> names;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!name.isEmpty()) {
            names.insert(name);
        }
    }
    return names;
}

// The packages a field of debian/control names, read here as a person reads
// the file: of each entry the package installed, the first of its
// alternatives, without its version; substitutions (${shlibs:Depends}) are
// no packages.
QSet<QString> ControlNames(const QString& field)
{
    QFile f(QStringLiteral(SOURCE_DIR "/debian/control"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString value;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (!line.isEmpty() && !line.front().isSpace()) {
            inside = line.startsWith(field + QLatin1Char(':'));
            if (inside) {
                value += line.mid(field.size() + 1) + QLatin1Char(',');
            }
        } else if (inside) {
            value += line + QLatin1Char(',');
        }
    }
    QSet<QString> names;
    for (const QString& entry : value.split(QLatin1Char(','))) {
        const QString name = entry.section(QLatin1Char('|'), 0, 0).section(QLatin1Char('('), 0, 0).trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('$'))) {
            names.insert(name);
        }
    }
    return names;
}

const QSet<QString> TestToolchain = {QStringLiteral("libgtest-dev"), QStringLiteral("googletest"),
    QStringLiteral("libbenchmark-dev"), QStringLiteral("clang")};

// The sets are debian/control's, with no second list: the editor's is
// what building needs, without Debian's packaging tools (debhelper, which
// debhelper-compat stands for), and what the editor needs at run time; the
// package's is what building it needs, with the tools that apt-get build-dep
// brings (build-essential and debhelper). Neither has anything of the
// tests.
TEST(Setup, EditorAndPackageGetTheirBuildAndRunTimePackagesOnly)
{
    QSet<QString> build = ControlNames(QStringLiteral("Build-Depends"));
    EXPECT_TRUE(build.remove(QStringLiteral("debhelper-compat")));
    const QSet<QString> runTime = ControlNames(QStringLiteral("Depends")) + ControlNames(QStringLiteral("Recommends"));
    EXPECT_FALSE(runTime.isEmpty());
    const QSet<QString> compiler = {QStringLiteral("build-essential")};
    const QSet<QString> packaging = {QStringLiteral("debhelper")};

    const QSet<QString> editor = Listed({QStringLiteral("--editor")});
    EXPECT_TRUE(editor.contains(QStringLiteral("qt6-base-dev")));
    EXPECT_TRUE(editor.contains(QStringLiteral("cmake")));
    EXPECT_EQ(editor, compiler + build + runTime);
    const QSet<QString> package = Listed({QStringLiteral("--package")});
    EXPECT_EQ(package, compiler + packaging + build);
    for (const QSet<QString>& set : {editor, package}) {
        EXPECT_EQ(set & TestToolchain, QSet<QString>()) << "test toolchain in a set that is not the tests'";
        EXPECT_EQ(set & TestListNames(), QSet<QString>()) << "test packages in a set that is not the tests'";
    }
}

TEST(Setup, TestsGetEverything)
{
    const QSet<QString> all = Listed({});
    EXPECT_EQ(Listed({QStringLiteral("--editor")}) - all, QSet<QString>());
    EXPECT_EQ(Listed({QStringLiteral("--package")}) - all, QSet<QString>());
    EXPECT_EQ(TestToolchain - all, QSet<QString>());
    const QSet<QString> testOnly = TestListNames();
    EXPECT_FALSE(testOnly.isEmpty());
    EXPECT_EQ(testOnly - all, QSet<QString>()) << "test packages missing";
    for (const QString& name : all) {
        EXPECT_FALSE(name.contains(QLatin1Char('#')) || name.contains(QLatin1Char(' '))) << name.toStdString();
    }
}

// This machine was prepared by tools/install-deps.sh (./run-tests.sh runs
// it first): whatever debian/control says building needs, Debian's own
// check finds there.
TEST(Setup, BuildDependenciesAreInstalled)
{
    QProcess check;
    check.setWorkingDirectory(QStringLiteral(SOURCE_DIR));
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("dpkg-checkbuilddeps"), QStringList());
    ASSERT_TRUE(check.waitForFinished(60000)) << check.errorString().toStdString();
    EXPECT_EQ(check.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
}

QString RunCMake(const QStringList& arguments)
{
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(CMAKE_COMMAND), arguments);
    EXPECT_TRUE(cmake.waitForFinished(120000));
    const QString out = QString::fromUtf8(cmake.readAll());
    EXPECT_EQ(cmake.exitCode(), 0) << out.toStdString();
    return out;
}

// The tree that ./run-editor.sh configures: it needs none of the test
// toolchain, and builds the program without a test, benchmark or emulator.
TEST(Setup, EditorTreeNeedsNoTestToolchain)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    RunCMake({QStringLiteral("-S"), QStringLiteral(SOURCE_DIR), QStringLiteral("-B"), tree.path(),
        QStringLiteral("-G"), QStringLiteral("Unix Makefiles"), QStringLiteral("-DSORVANTA_TESTS=OFF"),
        QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"), QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")});
    const QString targets = RunCMake({QStringLiteral("--build"), tree.path(), QStringLiteral("--target"), QStringLiteral("help")});
    EXPECT_TRUE(targets.contains(QStringLiteral("... sorvanta-editor\n"))) << targets.toStdString();
    for (const char* unwanted : {"_test_", "_bench_", "emulator", "gtest", "benchmark"}) {
        EXPECT_FALSE(targets.contains(QString::fromLatin1(unwanted))) << unwanted;
    }
}

} // namespace
