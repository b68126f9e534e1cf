#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/FBlock.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// A diagram whose texts follow a language that the test switches, as the
// main window's language does.
struct SwitchableTexts {
    QString Language = LangTable::ChineseGB;
    LangTextFunction Texts()
    {
        return [this](const QString& key) { return Tables().GetLangText(Language, key); };
    }
};
} // namespace

TEST(Block, FixedCaptionAndClientSize)
{
    TfmBlock block(TextsIn(LangTable::English));
    block.show();
    EXPECT_EQ(block.windowTitle(), QStringLiteral("Block Diagram"));
    EXPECT_EQ(block.size(), QSize(1042, 241));
    EXPECT_EQ(block.minimumSize(), block.maximumSize()) << "the diagram is not sizeable";
    EXPECT_NE(FindComponent<QWidget>(&block, QStringLiteral("imBlock")), nullptr);
    EXPECT_NE(FindComponent<QWidget>(&block, QStringLiteral("pPanelBlock")), nullptr);
}

TEST(Block, EveryLabelSitsInItsPanelOnce)
{
    TfmBlock block(TextsIn(LangTable::ChineseGB));
    std::set<QString> names;
    const auto check = [&](const char* panel, const char* name) {
        names.insert(QLatin1String(name));
        Label* label = FindComponent<Label>(&block, QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        ASSERT_NE(label->parentWidget(), nullptr);
        EXPECT_EQ(label->parentWidget()->objectName(), QLatin1String(panel)) << name;
        EXPECT_EQ(label->parentWidget()->parentWidget()->objectName(), QStringLiteral("pPanelBlock"));
        // Inside its panel.
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << name;
    };
    for (const auto& k : TfmBlock::KeyedLabels()) {
        check(k.Panel, k.Name);
    }
    for (const auto& f : TfmBlock::FixedLabels()) {
        check(f.Panel, f.Name);
    }
    EXPECT_EQ(TfmBlock::KeyedLabels().size(), 47u);
    EXPECT_EQ(TfmBlock::FixedLabels().size(), 5u);
    EXPECT_EQ(names.size(), 52u);
    EXPECT_EQ(block.findChildren<Label*>().size(), 52);
}

TEST(Block, LabelsTakeTheLanguageOfEachShowingAndTheSourcesKeepTheirNames)
{
    SwitchableTexts texts;
    TfmBlock block(texts.Texts());
    for (const char* language : AllLanguages) {
        texts.Language = QString::fromLatin1(language);
        block.show();
        for (const auto& k : TfmBlock::KeyedLabels()) {
            const QString expected = TextOf(language, k.Key);
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(FindComponent<Label>(&block, QLatin1String(k.Name))->Caption(), expected)
                << k.Name << " in " << language;
        }
        for (const auto& f : TfmBlock::FixedLabels()) {
            EXPECT_EQ(FindComponent<Label>(&block, QLatin1String(f.Name))->Caption(), QLatin1String(f.Caption))
                << f.Name << " in " << language;
        }
        EXPECT_EQ(block.windowTitle(), QStringLiteral("Block Diagram"));
        block.close();
    }
    // Traditional Chinese differs from Simplified where the tables do.
    EXPECT_NE(TextOf(LangTable::ChineseBIG5, "SID_BD_MIC"), TextOf(LangTable::ChineseGB, "SID_BD_MIC"));
}

TEST(Block, Screenshots)
{
    for (const char* language : AllLanguages) {
        TfmBlock block(TextsIn(QString::fromLatin1(language)));
        block.show();
        EXPECT_FALSE(SaveScreenshot(&block, QStringLiteral("block_%1").arg(QLatin1String(language))).isEmpty());
        block.close();
    }
}
