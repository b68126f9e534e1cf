/*
 * Tests the block diagram window: its fixed title and size, and that each keyed and fixed label
 * sits once inside its named panel. They also check that captions follow the language in force at
 * each showing, and that label positions match the label table's order and the signal paths. Keyed
 * labels take their text from the language tables through a text function, while fixed labels keep
 * their own caption in every language. A screenshot is saved for each test language.
 */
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
    // The text function reads this at each call, so changing it between showings changes what the
    // next show sets.
    QString Language = "ChineseGB";
    LangTextFunction Texts()
    {
        // The function captures this, so the struct must outlive the diagram that holds it.
        return [this](const QString& key) { return Tables().GetLangText(Language, key); };
    }
};
} // namespace

TEST(Block, FixedCaptionAndClientSize)
{
    TfmBlock block(TextsIn(QStringLiteral("English")));
    block.show();
    EXPECT_EQ(block.windowTitle(), QStringLiteral("Block Diagram"));
    // The size, together with an equal minimum and maximum, fixes the window at 1042 by 241.
    EXPECT_EQ(block.size(), QSize(1042, 241));
    EXPECT_EQ(block.minimumSize(), block.maximumSize()) << "the diagram is not sizeable";
    EXPECT_NE(FindComponent<QWidget>(&block, QStringLiteral("imBlock")), nullptr);
    EXPECT_NE(FindComponent<QWidget>(&block, QStringLiteral("pPanelBlock")), nullptr);
}

TEST(Block, EveryLabelSitsInItsPanelOnce)
{
    TfmBlock block(TextsIn(QStringLiteral("ChineseGB")));
    std::set<QString> names;
    // Each name is recorded, so a name repeated across the tables shows up as fewer than 52.
    const auto check = [&](const char* panel, const char* name) {
        names.insert(QLatin1String(name));
        Label* label = FindComponent<Label>(&block, QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        ASSERT_NE(label->parentWidget(), nullptr);
        EXPECT_EQ(label->parentWidget()->objectName(), QLatin1String(panel)) << name;
        // Panels are direct children of pPanelBlock, so each label sits two parents below it.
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
    // 47 keyed plus 5 fixed gives 52 distinct names. Exactly 52 Label children means no label
    // exists outside the tables.
    EXPECT_EQ(names.size(), 52u);
    EXPECT_EQ(block.findChildren<Label*>().size(), 52);
}

TEST(Block, LabelsTakeTheLanguageOfEachShowingAndTheSourcesKeepTheirNames)
{
    SwitchableTexts texts;
    TfmBlock block(texts.Texts());
    for (const char* language : TestLanguageNames()) {
        texts.Language = QString::fromLatin1(language);
        // Showing again after close picks up the language just set.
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
    EXPECT_NE(TextOf("ChineseBIG5", "SID_BD_MIC"), TextOf("ChineseGB", "SID_BD_MIC"));
}

namespace {
// Where a label stands in its panel, as the window places it.
QRect PlaceOf(const TfmBlock& block, const char* name)
{
    const Label* label = FindComponent<Label>(&block, QLatin1String(name));
    EXPECT_NE(label, nullptr) << name;
    // A missing label yields an empty rectangle after the failure is recorded, so the caller's
    // comparisons still run.
    return label == nullptr ? QRect() : label->geometry();
}
} // namespace

// Read from left to right by where they stand, each panel's labels come in
// the order of the label table, over every row the panel uses.
TEST(Block, EachPanelReadsInTheTablesOrderFromLeftToRight)
{
    TfmBlock block(TextsIn(QStringLiteral("English")));
    block.show();
    // Panels are named Panel1 to Panel6, and each must hold at least seven keyed labels.
    for (int panel = 1; panel <= 6; ++panel) {
        const QString panelName = QStringLiteral("Panel%1").arg(panel);
        std::vector<const char*> order;
        for (const auto& k : TfmBlock::KeyedLabels()) {
            if (panelName == QLatin1String(k.Panel)) {
                order.push_back(k.Name);
            }
        }
        ASSERT_GE(order.size(), 7u) << qPrintable(panelName);
        for (size_t i = 1; i < order.size(); ++i) {
            const QRect before = PlaceOf(block, order[i - 1]);
            const QRect after = PlaceOf(block, order[i]);
            // Both left edges and centres must increase, so a label that starts later but is
            // narrower cannot pass.
            EXPECT_LT(before.left(), after.left()) << order[i - 1] << " stands right of " << order[i];
            EXPECT_LT(before.center().x(), after.center().x()) << order[i - 1] << " centred right of " << order[i];
        }
    }
}

// The arrows follow the signal along each path from left to right: every
// block of a path stands wholly to the right of the one before it, in the
// same panel, and every label lies on a path.
TEST(Block, ArrowsRunFromLeftToRightAlongEachPath)
{
    TfmBlock block(TextsIn(QStringLiteral("English")));
    block.show();
    std::set<QString> onAPath;
    // A path lists label names in signal order and has at least two.
    for (const TfmBlock::SignalPath& path : TfmBlock::Paths()) {
        ASSERT_GE(path.size(), 2u);
        for (size_t i = 0; i < path.size(); ++i) {
            onAPath.insert(QLatin1String(path[i]));
            if (i == 0) {
                continue;
            }
            const Label* from = FindComponent<Label>(&block, QLatin1String(path[i - 1]));
            const Label* to = FindComponent<Label>(&block, QLatin1String(path[i]));
            ASSERT_NE(from, nullptr) << path[i - 1];
            ASSERT_NE(to, nullptr) << path[i];
            EXPECT_EQ(from->parentWidget(), to->parentWidget()) << path[i - 1] << " -> " << path[i];
            // QRect::right() is left + width - 1, so a block at left 0 and width 10 ends at 9. The
            // next may start at 10: blocks may touch but not overlap.
            EXPECT_LT(from->geometry().right(), to->geometry().left()) << path[i - 1] << " -> " << path[i];
        }
    }
    // Every label of both tables must appear on some path.
    for (const auto& k : TfmBlock::KeyedLabels()) {
        EXPECT_TRUE(onAPath.count(QLatin1String(k.Name))) << k.Name << " lies on no path";
    }
    for (const auto& f : TfmBlock::FixedLabels()) {
        EXPECT_TRUE(onAPath.count(QLatin1String(f.Name))) << f.Name << " lies on no path";
    }
}

TEST(Block, Screenshots)
{
    for (const char* language : TestLanguageNames()) {
        TfmBlock block(TextsIn(QString::fromLatin1(language)));
        block.show();
        // One file is saved per language, named block_ followed by the language name.
        EXPECT_FALSE(SaveScreenshot(&block, QStringLiteral("block_%1").arg(QLatin1String(language))).isEmpty());
        block.close();
    }
}
