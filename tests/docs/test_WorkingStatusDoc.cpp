/*
 * Tests the working-status help in both languages. Its single rich label must name the status and
 * its choices with the texts the language table gives for those keys, and must give the menu path
 * from the Lock menu to the status. Once shown, the label must sit at x 60, and screenshots are
 * saved for both languages.
 */
#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FWorkingStatusDoc.h"
#include "dialogs/FWorkingStatusDocEnglish.h"
#include "widgets/RichLabel.h"

#include <gtest/gtest.h>

TEST(WorkingStatusDoc, ExplainsTheThreeChoicesByTheirMenuNames)
{
    TfmWorkingStatus chinese(TextsIn(QStringLiteral("ChineseGB")));
    TfmWorkingStatusEnglish english(TextsIn(QStringLiteral("English")));
    const struct {
        DocViewer* Viewer;
        const char* Language;
    } docs[] = {{&chinese, "ChineseGB"}, {&english, "English"}};
    for (const auto& d : docs) {
        // The text checks run before show because they need only the label's rich text, not its
        // layout.
        ASSERT_EQ(d.Viewer->ContentControls().size(), 1u);
        auto* label = dynamic_cast<RichLabel*>(d.Viewer->ContentControls().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), QStringLiteral("RTFLabel"));
        // The choices are named as the menu names them.
        for (const char* key : {"SID_WORK_STATUS", "SID_MEMORIZE", "SID_FORGET", "SID_U01"}) {
            // Each key's text must appear inside the label's rich text, so renaming a menu item in
            // the table requires updating this help text.
            EXPECT_TRUE(label->RichText().contains(TextOf(d.Language, key))) << key << " in " << d.Language;
        }
        // The status is chosen where the program has it: in the Lock menu.
        const QString path = TextOf(d.Language, "SID_LOCK") + QStringLiteral(" → ") + TextOf(d.Language, "SID_WORK_STATUS");
        EXPECT_TRUE(label->RichText().contains(path)) << qPrintable(path) << " in " << d.Language;
        // The label's x position is set only once the window is shown and laid out.
        d.Viewer->show();
        // At the default width the text sits at 10 + (700 - 600) / 2.
        EXPECT_EQ(label->x(), 60);
    }
}

TEST(WorkingStatusDoc, Screenshots)
{
    TfmWorkingStatus chinese(TextsIn(QStringLiteral("ChineseGB")));
    chinese.show();
    SaveDocumentScreenshots(chinese, QStringLiteral("doc_workstatus_zh"));
    TfmWorkingStatusEnglish english(TextsIn(QStringLiteral("English")));
    english.show();
    SaveDocumentScreenshots(english, QStringLiteral("doc_workstatus_en"));
}
