// The lock dialogs, the factory-reset confirmation, the About box and the
// message list as windows: their texts in each language, the About box's
// fixed texts, the message list's Clear, and screenshots of every small
// window.

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/FAbout.h"
#include "dialogs/FExit.h"
#include "dialogs/FFactory.h"
#include "dialogs/FInformation.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/FMemo.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FPeqRst.h"
#include "dialogs/FProcess.h"
#include "dialogs/PasswordEdit.h"
#include "dialogs/FStoreName.h"
#include "main/ProjectForms.h"
#include "widgets/ModalForm.h"
#include "main/FMain.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"
#include "TestLanguages.h"
#include "TestWindows.h"

namespace {

class SmallWindows : public MainWindowTest {
protected:
    QString Text(const char* key) const { return Main()->GetLangText(QString::fromLatin1(key)); }
};

TEST_F(SmallWindows, DialogTextsFollowTheLanguage)
{
    for (const char* language : TestLanguageItems()) {
        SCOPED_TRACE(language);
        ChooseLanguage(language);
        fmLockPassWord->show();
        Settle();
        EXPECT_EQ(fmLockPassWord->Caption(), Text("SID_UNLOCK_TITLE"));
        EXPECT_EQ(fmLockPassWord->lblLockPassword->Caption(), Text("SID_UNLOCK_PASSWORD"));
        EXPECT_EQ(fmLockPassWord->btnOK->Caption(), Text("SID_EXIT_OK"));
        EXPECT_EQ(fmLockPassWord->bnCancel->Caption(), Text("SID_EXIT_CANCEL"));
        EXPECT_EQ(fmLockPassWord->edName->text(), QStringLiteral("****"));
        EXPECT_EQ(fmLockPassWord->edName->selectedText(), QStringLiteral("****"));
        fmLockPassWord->hide();

        fmLockSetup->show();
        Settle();
        EXPECT_EQ(fmLockSetup->Caption(), Text("SID_LOCK_TITLE"));
        EXPECT_EQ(fmLockSetup->lblLockPassword->Caption(), Text("SID_LOCK_PASSWORD"));
        EXPECT_EQ(fmLockSetup->btnOK->Caption(), Text("SID_EXIT_OK"));
        EXPECT_EQ(fmLockSetup->btnExit->Caption(), Text("SID_EXIT_CANCEL"));
        EXPECT_EQ(fmLockSetup->edName->text(), QStringLiteral("0735"));
        fmLockSetup->hide();

        fmFactory->show();
        Settle();
        EXPECT_EQ(fmFactory->Caption(), Text("SID_INFO_TITLE"));
        EXPECT_EQ(fmFactory->lbMessage->Caption(), Text("SID_FACTORY_DEFAULT"));
        EXPECT_EQ(fmFactory->btnOK->Caption(), Text("SID_EXIT_OK"));
        EXPECT_EQ(fmFactory->bnCancel->Caption(), Text("SID_EXIT_CANCEL"));
        fmFactory->hide();
    }
}

// The unlock field takes 4 characters at most, upper-cased, masked, without
// the input method.
TEST_F(SmallWindows, PasswordFieldRules)
{
    PasswordEdit* edit = fmLockPassWord->edName;
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("a1b2c3"));
    EXPECT_EQ(edit->text(), QStringLiteral("A1B2"));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(edit->displayText().contains(QLatin1Char('A')), false);
    const PasswordEdit::Bytes bytes = edit->PasswordBytes();
    EXPECT_EQ(std::string(bytes.data()), "A1B2");
    edit->setText(QStringLiteral("z"));
    PasswordEdit::Bytes one = edit->PasswordBytes();
    EXPECT_EQ(one, (PasswordEdit::Bytes{'Z', 0, 0, 0, 0}));
    PasswordEdit::Wipe(one);
    EXPECT_EQ(one, PasswordEdit::Bytes{});
}

// The code that will lock the front panel has no second field to confirm
// it, so the lock setup shows it in clear, with the same rules as the unlock
// field otherwise.
TEST_F(SmallWindows, LockSetupShowsItsCodeInClear)
{
    fmLockSetup->show();
    Settle();
    PasswordEdit* edit = fmLockSetup->edName;
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(edit->displayText(), QStringLiteral("0735")) << "the built-in code when nothing is set";
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0735"));
    EXPECT_FALSE(SaveWindowScreenshot(fmLockSetup, QStringLiteral("lock_setup_in_clear")).isEmpty());

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("a1b2c3"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("A1B2"));
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    fmLockSetup->hide();
}

// The code the field starts with can be set for the machine.
TEST_F(SmallWindows, LockSetupStartsWithTheCodeOfTheSettings)
{
    {
        QSettings settings(QStringLiteral("Sorvanta"), QStringLiteral("Karaoke Editor"));
        settings.setValue(QStringLiteral("LockSetup/DefaultPassword"), QStringLiteral("9A7B"));
    }
    ASSERT_TRUE(QFile::exists(TestSettingsFolder() + QStringLiteral("/Sorvanta/Karaoke Editor.conf")))
        << "the tests keep their settings in a folder of their own";
    fmLockSetup->show();
    Settle();
    const QString shown = fmLockSetup->edName->displayText();
    fmLockSetup->hide();
    QSettings(QStringLiteral("Sorvanta"), QStringLiteral("Karaoke Editor")).clear();
    EXPECT_EQ(shown, QStringLiteral("9A7B"));
}

TEST_F(SmallWindows, AboutBoxTextsAreTheSameInEveryLanguage)
{
    for (const char* language : TestLanguageItems()) {
        SCOPED_TRACE(language);
        ChooseLanguage(language);
        fmAbout->show();
        Settle();
        EXPECT_EQ(fmAbout->Caption(), QStringLiteral("About"));
        EXPECT_EQ(fmAbout->ProductName->Caption(), QStringLiteral("Product Name : Sorvanta Karaoke Editor"));
        EXPECT_EQ(fmAbout->Version->Caption(), QStringLiteral("Version : V3.0M"));
        EXPECT_FALSE(fmAbout->Processor->Caption().isEmpty());
        fmAbout->btnOK->Click();
        EXPECT_FALSE(fmAbout->isVisible());
    }
}

TEST_F(SmallWindows, MessageListClearEmptiesTheMemo)
{
    EXPECT_EQ(fmMemo->Caption(), QStringLiteral("Message List"));
    EXPECT_EQ(fmMemo->Memo->toPlainText(), QStringLiteral("Memo"));
    EXPECT_EQ(fmMemo->bnClearMemo->text(), QStringLiteral("Clear"));
    EXPECT_FALSE(fmMemo->isVisible()) << "nothing shows the message list";
    fmMemo->Memo->appendPlainText(QStringLiteral("line 2\nline 3"));
    fmMemo->bnClearMemo->click();
    EXPECT_TRUE(fmMemo->Memo->toPlainText().isEmpty());
}

// Every small window a user meets, as the program fills it, in every
// languages: the lock dialogs, the three confirmations, the message box with
// an error, the progress window of the parameter read, the scan window, the
// About box and the message list.
TEST_F(SmallWindows, ScreenshotsInEveryLanguage)
{
    for (const TestLanguage& language : kTestLanguages) {
        const char* suffix = language.suffix;
        ChooseLanguage(language.menuItem);
        fmInformation->lbMessage->SetCaption(Text("SID_INFO_CON_FIRST"));
        fmProcess->SetStatusText(Text("SID_UPLOAD_PARAMETER"));
        fmProcess->ProgressBar->SetMax(9);
        fmProcess->ProgressBar->SetPosition(4);
        const std::pair<QWidget*, const char*> shots[] = {
            {fmLockPassWord, "lock_password"},
            {fmLockSetup, "lock_setup"},
            {fmExit, "exit"},
            {fmPeqRst, "peq_reset"},
            {fmFactory, "factory_default"},
            {fmInformation, "information"},
            {fmProcess, "progress"},
            {fmNetwork, "scan"},
            {fmAbout, "about"},
            {fmMemo, "message_list"},
        };
        for (const auto& [window, name] : shots) {
            const QString file = QString::fromLatin1(name) + QStringLiteral("_") + QString::fromLatin1(suffix);
            EXPECT_FALSE(SaveWindowScreenshot(window, file).isEmpty()) << qPrintable(file);
        }
    }
}

} // namespace

namespace {

// Every dialog opens with the focus on a control the user can act on:
// enabled and shown, never a disabled one, nor nowhere where something
// could take it. A recall's name dialog, whose name box is disabled, opens
// on OK.
class DialogFocus : public SmallWindows, public testing::WithParamInterface<TestWindow> {};

TEST_P(DialogFocus, OpensOnAControlTheUserCanActOn)
{
    auto* dialog = dynamic_cast<ModalForm*>(ProjectWindow(QString::fromLatin1(GetParam().name)));
    ASSERT_NE(dialog, nullptr);
    if (dialog == fmStoreName) {
        fmStoreName->SetStoreMode(false);
    }
    dialog->show();
    Settle();
    QWidget* focus = dialog->focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    EXPECT_TRUE(focus->isEnabled() && focus->isVisible()) << focus->objectName().toStdString();
    if (dialog == fmStoreName) {
        EXPECT_EQ(focus, fmStoreName->btnOK);
    }
    dialog->hide();
}

// A scan disables both of the scan dialog's buttons: the focus leaves them
// for the scan's bar meanwhile, never resting on a disabled one, and comes
// back to the button that scans again when the scan ends.
TEST_F(SmallWindows, TheScanDialogGivesTheFocusBackToItsScanButtonWhenAScanEnds)
{
    QTemporaryDir noPorts;
    ASSERT_TRUE(noPorts.isValid());
    fmNetwork->SetPortFolders(noPorts.path(), noPorts.path());
    fmNetwork->show();
    QApplication::setActiveWindow(fmNetwork);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmNetwork));
    fmNetwork->btnOK->setFocus(Qt::TabFocusReason);
    fmNetwork->StartScan();
    QWidget* during = fmNetwork->focusWidget();
    EXPECT_TRUE(during == nullptr || during->isEnabled()) << during->objectName().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return fmNetwork->btnOK->isEnabled(); }, 30000)) << "the scan never ended";
    EXPECT_EQ(fmNetwork->focusWidget(), fmNetwork->btnOK);
    fmNetwork->hide();
}

INSTANTIATE_TEST_SUITE_P(ProjectWindows, DialogFocus, testing::ValuesIn(TestWindowsTakingFocus()),
    [](const testing::TestParamInfo<TestWindow>& i) { return TestWindowName(i.param); });

} // namespace
