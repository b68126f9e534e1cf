#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FLinkDoc.h"
#include "dialogs/FLinkDocEnglish.h"

#include <gtest/gtest.h>

TEST(LinkDoc, BothLanguagesStackTheLabelAndEightPictures)
{
    TfmLink chinese(TextsIn(LangTable::ChineseGB));
    TfmLinkEnglish english(TextsIn(LangTable::English));
    for (DocViewer* viewer : {static_cast<DocViewer*>(&chinese), static_cast<DocViewer*>(&english)}) {
        const auto& controls = viewer->ContentControls();
        ASSERT_EQ(controls.size(), 9u);
        EXPECT_EQ(controls[0]->objectName(), QStringLiteral("RTFLabel"));
        for (size_t i = 1; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i]->objectName(), QStringLiteral("AdvOfficeImage%1").arg(i));
            EXPECT_GT(controls[i]->y(), controls[i - 1]->y() + controls[i - 1]->height());
        }
    }
}

TEST(LinkDoc, Screenshots)
{
    TfmLink chinese(TextsIn(LangTable::ChineseGB));
    chinese.show();
    SaveDocumentScreenshots(chinese, QStringLiteral("doc_link_zh"));
    TfmLinkEnglish english(TextsIn(LangTable::English));
    english.show();
    SaveDocumentScreenshots(english, QStringLiteral("doc_link_en"));
}
