/*
 * Tests the connection help documents in Chinese and English. Each viewer must stack one rich-text
 * label over eight pictures, each control starting below the one above. The scan figure must say
 * that a port which cannot be opened is skipped for the next, and no sheet may carry the wording
 * of a scan that stops there. The commands in the terminal pictures must be visible, selectable
 * QLabels that copy their exact text with Ctrl+C. The parameterised suites run once per language
 * and use the case's Name as the test-name suffix.
 */
#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FLinkDoc.h"
#include "dialogs/FLinkDocEnglish.h"
#include "dialogs/LinkDocFigures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

TEST(LinkDoc, BothLanguagesStackTheLabelAndEightPictures)
{
    TfmLink chinese(TextsIn(QStringLiteral("ChineseGB")));
    TfmLinkEnglish english(TextsIn(QStringLiteral("English")));
    // Both viewers are reached through their DocViewer base so that one loop checks both layouts.
    for (DocViewer* viewer : {static_cast<DocViewer*>(&chinese), static_cast<DocViewer*>(&english)}) {
        viewer->show(); // the controls are laid out with the window
        const auto& controls = viewer->ContentControls();
        // Nine controls: the label followed by AdvOfficeImage1 to AdvOfficeImage8, the number in
        // each name matching the control's index.
        ASSERT_EQ(controls.size(), 9u);
        EXPECT_EQ(controls[0]->objectName(), QStringLiteral("RTFLabel"));
        for (size_t i = 1; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i]->objectName(), QStringLiteral("AdvOfficeImage%1").arg(i));
            // The check is strictly greater, so each control must start below the bottom edge of
            // the previous one; touching or overlapping controls fail.
            EXPECT_GT(controls[i]->y(), controls[i - 1]->y() + controls[i - 1]->height());
        }
    }
}

TEST(LinkDoc, Screenshots)
{
    TfmLink chinese(TextsIn(QStringLiteral("ChineseGB")));
    chinese.show();
    SaveDocumentScreenshots(chinese, QStringLiteral("doc_link_zh"));
    TfmLinkEnglish english(TextsIn(QStringLiteral("English")));
    english.show();
    SaveDocumentScreenshots(english, QStringLiteral("doc_link_en"));
}

namespace {

// What the scan figure and the troubleshooting table must say of a port
// that cannot be opened, in one language: the scan skips it and goes on,
// it does not stop at it.
struct ScanWording {
    // Name is used both for printing the case and as the test-name suffix.
    const char* Name;
    DocLanguage Language;
    const char* Skip;
    const char* Next;
    std::vector<const char*> Wrong; // sayings of a scan that stops there
};

// Lets gtest print the case by its name rather than as raw bytes.
void PrintTo(const ScanWording& w, std::ostream* os)
{
    *os << w.Name;
}

class LinkDocScan : public testing::TestWithParam<ScanWording> {};

// Joins the texts of every figure sheet in one language, so the wrong wordings below are searched
// across the whole document.
QStringList AllTexts(DocLanguage language)
{
    QStringList texts;
    for (const DocSheet& sheet : LinkDocFigures::Sheets(language)) {
        texts << sheet.Texts();
    }
    return texts;
}

} // namespace

TEST_P(LinkDocScan, APortThatCannotBeOpenedIsSkipped)
{
    const ScanWording& w = GetParam();
    const std::vector<DocSheet> sheets = LinkDocFigures::Sheets(w.Language);
    // The count is asserted before sheets[5] is indexed; index 5 is the sixth sheet, whose first
    // text must begin with the figure-6 caption.
    ASSERT_EQ(sheets.size(), size_t(LinkDocFigures::Count));
    const QStringList scanTexts = sheets[5].Texts();
    ASSERT_FALSE(scanTexts.isEmpty());
    EXPECT_TRUE(scanTexts.first().startsWith(w.Language == DocLanguage::Chinese ? QStringLiteral("图6") : QStringLiteral("Figure 6")));
    const QString skip = QString::fromUtf8(w.Skip);
    const QString next = QString::fromUtf8(w.Next);
    bool saysSkip = false;
    for (const QString& text : scanTexts) {
        // The skip word and the next word must appear in the same text; finding them in two
        // different texts does not count.
        saysSkip = saysSkip || (text.contains(skip) && text.contains(next));
    }
    EXPECT_TRUE(saysSkip) << "the scan figure does not say that such a port is skipped for the next";
    for (const QString& text : AllTexts(w.Language)) {
        // Each wrong wording is searched for as a substring of every text, not only in the scan
        // figure.
        for (const char* wrong : w.Wrong) {
            EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << qPrintable(text);
        }
    }
}

// The lambda turns the case's Name into the suffix, producing names such as
// Languages/LinkDocScan.APortThatCannotBeOpenedIsSkipped/English.
INSTANTIATE_TEST_SUITE_P(Languages, LinkDocScan,
    testing::Values(ScanWording{"Chinese", DocLanguage::Chinese, "跳过", "下一个", {"一开始查找就显示", "串口打不开：\n“连接中断”"}},
        ScanWording{"English", DocLanguage::English, "skip", "next",
            {"as soon as the scan starts", "Port cannot be opened: \"Link Broken\""}}),
    [](const testing::TestParamInfo<ScanWording>& info) { return std::string(info.param.Name); });

namespace {

// The commands of the connection help's terminal pictures, which a reader
// types or pastes into a terminal.
const char* const HelpCommands[] = {
    "sudo usermod -aG dialout $USER",
    "ls -l /dev/ttyUSB0",
    "ls /dev/ttyS* /dev/ttyUSB* /dev/ttyACM* 2>/dev/null",
};

struct CommandCase {
    const char* Name;
    DocLanguage Language;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LinkDocCommands : public testing::TestWithParam<CommandCase> {};

// Builds the simplified-Chinese viewer for Chinese; every other language gets the English viewer.
std::unique_ptr<DocViewer> MakeLinkHelp(DocLanguage language)
{
    if (language == DocLanguage::Chinese) {
        return std::make_unique<TfmLink>(TextsIn(QStringLiteral("ChineseGB")));
    }
    return std::make_unique<TfmLinkEnglish>(TextsIn(QStringLiteral("English")));
}

} // namespace

// A command shown in a terminal picture is text the reader can select and
// copy, standing over the picture's own terminal window.
TEST_P(LinkDocCommands, CommandsAreSelectableTextThatCopies)
{
    auto viewer = MakeLinkHelp(GetParam().Language);
    viewer->show();
    // Pending events from show are handled before the labels are searched and measured.
    QCoreApplication::processEvents();
    for (const char* command : HelpCommands) {
        SCOPED_TRACE(command);
        // Every label under every content control is checked, and if several labels match, the
        // last one found is kept.
        QLabel* shown = nullptr;
        for (QWidget* control : viewer->ContentControls()) {
            for (QLabel* label : control->findChildren<QLabel*>()) {
                if (label->text() == QString::fromLatin1(command)) {
                    shown = label;
                }
            }
        }
        ASSERT_NE(shown, nullptr) << "the command is not text";
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        // geometry() is in the parent's coordinates, so containment in the parent's rect means the
        // label lies inside its picture.
        EXPECT_TRUE(shown->parentWidget()->rect().contains(shown->geometry())) << "outside its picture";
        // The label must be at least as wide as the text's advance in its own font, or the command
        // would be clipped.
        EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text())) << "the command is cut";

        // Clearing the clipboard first prevents text left by an earlier command from satisfying
        // the comparison below.
        QGuiApplication::clipboard()->clear();
        shown->setFocus();
        // The whole text is selected before Ctrl+C is sent, so the copied text must equal the
        // command exactly.
        shown->setSelection(0, int(shown->text().size()));
        QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), command);
        // The comparison is between pointers into HelpCommands, so only the first command saves a
        // screenshot of its picture.
        if (command == HelpCommands[0]) {
            EXPECT_FALSE(SaveScreenshot(shown->parentWidget(),
                QStringLiteral("doc_link_command_selected_") + QString::fromLatin1(GetParam().Name)).isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkDocCommands,
    testing::Values(CommandCase{"Chinese", DocLanguage::Chinese}, CommandCase{"English", DocLanguage::English}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.Name); });
