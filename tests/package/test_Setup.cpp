// The set-up script's package sets: ./run-editor.sh installs only what
// building and running the editor need, ./run-tests.sh everything, and both
// take the project's package lists as they stand.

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

// A package list's names, read here as a person reads the file: of a line
// of the run-time list ("Depends: a | b") the package installed, the first.
QSet<QString> FileNames(const char* file)
{
    QFile f(QStringLiteral(SOURCE_DIR "/tools/") + QString::fromLatin1(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    QSet<QString> names;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        QString name = line.section(QLatin1Char('#'), 0, 0);
        if (name.contains(QLatin1Char(':'))) {
            name = name.section(QLatin1Char(':'), 1);
        }
        name = name.section(QLatin1Char('|'), 0, 0).trimmed();
        if (!name.isEmpty()) {
            names.insert(name);
        }
    }
    return names;
}

const QSet<QString> TestToolchain = {QStringLiteral("libgtest-dev"), QStringLiteral("googletest"),
    QStringLiteral("libbenchmark-dev"), QStringLiteral("clang")};

TEST(Setup, EditorGetsItsBuildAndRunTimePackagesOnly)
{
    const QSet<QString> editor = Listed({QStringLiteral("--editor")});
    EXPECT_TRUE(editor.contains(QStringLiteral("qt6-base-dev")));
    EXPECT_TRUE(editor.contains(QStringLiteral("cmake")));
    const QSet<QString> runTime = FileNames("run-packages.txt");
    EXPECT_FALSE(runTime.isEmpty());
    EXPECT_EQ(runTime - editor, QSet<QString>()) << "run-time packages missing";
    EXPECT_EQ(editor & TestToolchain, QSet<QString>()) << "test toolchain in the editor's set";
    EXPECT_EQ(editor & FileNames("test-packages.txt"), QSet<QString>()) << "test packages in the editor's set";
}

TEST(Setup, TestsGetEverything)
{
    const QSet<QString> all = Listed({});
    EXPECT_EQ(Listed({QStringLiteral("--editor")}) - all, QSet<QString>());
    EXPECT_EQ(TestToolchain - all, QSet<QString>());
    const QSet<QString> testOnly = FileNames("test-packages.txt");
    EXPECT_FALSE(testOnly.isEmpty());
    EXPECT_EQ(testOnly - all, QSet<QString>()) << "test packages missing";
    for (const QString& name : all) {
        EXPECT_FALSE(name.contains(QLatin1Char('#')) || name.contains(QLatin1Char(' '))) << name.toStdString();
    }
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
