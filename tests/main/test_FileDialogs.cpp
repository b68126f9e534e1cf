// The file dialogs of the File menu are Qt's own; they and their overwrite
// question speak the language the user chose in the Language menu.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "support_ConnectionRig.h"
#include "support_MainWindow.h"

namespace {

struct LanguageCase {
    const char* Name;
    std::vector<const char*> Chosen; // language menu items, chosen in order
    const char* Title;
    const char* FileNameLabel;
    const char* FileTypeLabel;
    const char* ReplaceQuestion; // after the file's name
    const char* NoButton;
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FileDialogLanguage : public MainWindowTest, public testing::WithParamInterface<LanguageCase> {};

struct SeenDialogs {
    QString Title;
    QString FileTypeLabel;
    QString FileNameLabel;
    QString Question;
    QString NoButton;
};

TEST_P(FileDialogLanguage, SaveDialogAndItsOverwriteQuestionSpeakTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    for (const char* item : c.Chosen) {
        ChooseLanguage(item);
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("old.prs"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString shotName = QStringLiteral("file_dialog_%1").arg(QString::fromLatin1(c.Name));
    SeenDialogs seen;
    bool sawDialog = false;
    bool sawQuestion = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        sawDialog = true;
        seen.Title = dialog->windowTitle();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"))) {
            seen.FileTypeLabel = label->text();
        }
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))) {
            seen.FileNameLabel = label->text();
        }
        dialog->setDirectory(folder.path());
        dialog->selectFile(existing);
        SaveScreenshot(dialog, shotName);
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (question == nullptr) {
                return;
            }
            sawQuestion = true;
            seen.Question = question->text();
            if (QAbstractButton* no = question->button(QMessageBox::No)) {
                seen.NoButton = no->text();
            }
            SaveScreenshot(question, shotName + QStringLiteral("_replace"));
            question->reject();
        });
        static_cast<QDialog*>(dialog)->accept(); // the Save button
        dialog->reject();
    });
    Item("Save")->trigger();

    ASSERT_TRUE(sawDialog) << "File > Save showed no file dialog";
    EXPECT_EQ(seen.Title.toStdString(), c.Title);
    EXPECT_EQ(seen.FileNameLabel.toStdString(), c.FileNameLabel);
    EXPECT_EQ(seen.FileTypeLabel.toStdString(), c.FileTypeLabel);
    ASSERT_TRUE(sawQuestion) << "no question before an existing file is replaced";
    EXPECT_EQ(seen.Question.toStdString(), std::string("old.prs ") + c.ReplaceQuestion);
    EXPECT_EQ(seen.NoButton.toStdString(), c.NoButton);
    EXPECT_TRUE(QFile::exists(existing));
}

INSTANTIATE_TEST_SUITE_P(Languages, FileDialogLanguage,
    testing::Values(
        LanguageCase{"Chinese", {}, "另存为", "文件名称(&N)：", "文件类型：", "已存在。\n您想要替换它吗？", "否(&N)"},
        LanguageCase{"English", {"English"}, "Save As", "File &name:", "Files of type:",
            "already exists.\nDo you want to replace it?", "&No"},
        LanguageCase{"ChineseAgain", {"English", "ChineseSimplified"}, "另存为", "文件名称(&N)：", "文件类型：",
            "已存在。\n您想要替换它吗？", "否(&N)"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.Name); });

// Qt's file dialog keeps its history in a settings file of Qt's own when
// it closes; the program keeps nothing between runs, so nothing of it
// reaches the user's configuration folder, while the program still reads
// its own settings from there.
using FileDialogs = MainWindowTest;

TEST_F(FileDialogs, LeaveNoQtSettingsFileInTheUsersConfiguration)
{
    const QString qtFile = QDir(TestSettingsFolder()).filePath(QStringLiteral("QtProject.conf"));
    QFile::remove(qtFile);
    for (const char* item : {"Save", "Open"}) {
        SCOPED_TRACE(item);
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                sawDialog = true;
                dialog->setDirectory(QDir::tempPath());
                dialog->reject();
            }
        });
        Item(item)->trigger();
        ASSERT_TRUE(sawDialog);
        EXPECT_FALSE(QFile::exists(qtFile));
    }
    // The program's own settings are still where the user keeps them.
    const QString ownFile = QDir(TestSettingsFolder()).filePath(QStringLiteral("Sorvanta/Karaoke Editor.conf"));
    EXPECT_EQ(QFileInfo(QSettings(QStringLiteral("Sorvanta"), QStringLiteral("Karaoke Editor")).fileName()).absoluteFilePath(),
        QFileInfo(ownFile).absoluteFilePath());
}


// The file dialogs start in the folder last used in this run, else in the
// user's home folder, never in the program's own folder, which the
// program makes the current folder after a connection's parameter read
// (and where a user of the installed program cannot write).
class FileDialogFolder : public ConnectionTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        ConnectionTest::SetUp();
    }
    void TearDown() override
    {
        ConnectionTest::TearDown();
        qputenv("HOME", savedHome);
    }

    // Triggers the menu item and answers its file dialog: notes the folder
    // the dialog shows (and saves it as screenshot `shot`), optionally
    // moves to `folder`, and types `name` and Enter (or cancels when `name`
    // is empty).
    QString AnswerDialog(const char* item, const QString& name, const QString& folder = {}, const QString& shot = {})
    {
        QString shown;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !shown.isEmpty())
                return;
            shown = dialog->directory().absolutePath();
            if (!shot.isEmpty())
                SaveScreenshot(dialog, shot);
            if (!folder.isEmpty())
                dialog->setDirectory(folder);
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name.isEmpty() || edit == nullptr) {
                dialog->reject();
                return;
            }
            edit->setFocus();
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        poll.start();
        Item(item)->trigger();
        return shown;
    }

    QTemporaryDir home;
    QByteArray savedHome;
};

TEST_F(FileDialogFolder, FirstSaveAfterAConnectionStartsAtHomeThenTheFolderLastUsed)
{
    AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    const QString programFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("home-test.prs"));
    QFile::remove(programFile);

    const std::string homeFolder = QDir(home.path()).absolutePath().toStdString();
    EXPECT_EQ(AnswerDialog("Save", QStringLiteral("home-test"), {}, QStringLiteral("file_dialog_first_save")).toStdString(), homeFolder);
    const bool inProgramFolder = QFile::remove(programFile);
    EXPECT_FALSE(inProgramFolder) << "a bare name went into the program's folder";
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("home-test.prs"))));

    const QString sets = QDir(home.path()).filePath(QStringLiteral("sets"));
    ASSERT_TRUE(QDir().mkpath(sets));
    EXPECT_EQ(AnswerDialog("Save", QStringLiteral("second"), sets).toStdString(), homeFolder);
    EXPECT_TRUE(QFile::exists(QDir(sets).filePath(QStringLiteral("second.prs"))));
    EXPECT_EQ(AnswerDialog("Open", QString()).toStdString(), QDir(sets).absolutePath().toStdString());
}

} // namespace
