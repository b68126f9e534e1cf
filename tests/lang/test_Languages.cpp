// The program's list of interface languages against the tests' own, the
// fallback language, and the tables that the list sizes.

#include "resources/LangTable.h"
#include "resources/Languages.h"
#include "resources/OwnTexts.h"
#include "TestLanguages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// A table row takes exactly one value per language: one too few or one too
// many does not compile.
static_assert(std::is_constructible_v<PerLanguage<int>, int, int, int>);
static_assert(!std::is_constructible_v<PerLanguage<int>, int, int>);
static_assert(!std::is_constructible_v<PerLanguage<int>, int, int, int, int>);

TEST(Languages, TheProgramsListReadsAsTheMenuAndTheHelpRulesSay)
{
    ASSERT_EQ(LanguageCount, std::size(kTestLanguages));
    for (std::size_t i = 0; i < LanguageCount; ++i) {
        const Language& program = Languages[i];
        const TestLanguage& expected = kTestLanguages[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(std::string_view(program.name), expected.name);
        EXPECT_EQ(std::string_view(program.menuItem), expected.menuItem);
        EXPECT_EQ(static_cast<int>(i), expected.tag) << "the item's Tag is its place in the list";
        EXPECT_EQ(program.hiddenInMenu, !expected.shownInMenu);
        EXPECT_EQ(std::string_view(program.qtLocale), expected.qtLocale);
        EXPECT_EQ(program.help == DocLanguage::English, expected.englishHelp);
        EXPECT_EQ(LanguageIndex(QString::fromLatin1(expected.name)), static_cast<int>(i));
    }
    EXPECT_EQ(std::string_view(Languages[StartLanguage].name), "ChineseGB");
}

// A name that is not in the list (the program never holds one) reads
// English, chosen on purpose: the language of the keys and of Qt's own
// texts. Only an exact name is a language.
TEST(Languages, ANameOutsideTheListFallsBackToEnglish)
{
    EXPECT_EQ(std::string_view(Languages[FallbackLanguage].name), "English");
    for (const char* other : {"", "French", "english", "ChineseGB ", "zh_TW"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(LanguageIndex(QString::fromLatin1(other)), -1);
        EXPECT_EQ(&LanguageOrFallback(QString::fromLatin1(other)), &Languages[FallbackLanguage]);
        EXPECT_EQ(OwnText(QString::fromLatin1(other), "band"), QStringLiteral("band"));
        EXPECT_EQ(OwnText(QString::fromLatin1(other), "error.access"), QStringLiteral("Permission denied"));
    }
}

// Every language has its own text for every own-text key: a row's column
// is its language's, whatever the list's order.
TEST(Languages, EachLanguageReadsItsOwnColumn)
{
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"ChineseGB", "channel.reverb", "混响"},
        {"ChineseBIG5", "channel.reverb", "殘響"},
        {"English", "channel.reverb", "Reverb"},
        {"ChineseGB", "error.access", "权限不够"},
        {"ChineseBIG5", "error.access", "權限不足"},
        {"English", "error.access", "Permission denied"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnText(QString::fromLatin1(c.language), c.key), QString::fromUtf8(c.text)) << c.language;
    }
}

// Every language of the list has its table built in, and the table of one
// language is not another's.
TEST(Languages, EveryLanguageHasItsOwnTable)
{
    LangTable tables;
    ASSERT_TRUE(tables.LoadResources());
    for (const TestLanguage& language : kTestLanguages) {
        EXPECT_TRUE(tables.SetLanguage(QString::fromLatin1(language.name))) << language.name;
        EXPECT_FALSE(tables.Lines(QString::fromLatin1(language.name)).isEmpty()) << language.name;
    }
    EXPECT_NE(tables.GetLangText(QStringLiteral("ChineseGB"), QStringLiteral("SID_LINK")),
              tables.GetLangText(QStringLiteral("ChineseBIG5"), QStringLiteral("SID_LINK")));
    EXPECT_NE(tables.GetLangText(QStringLiteral("ChineseGB"), QStringLiteral("SID_LINK")),
              tables.GetLangText(QStringLiteral("English"), QStringLiteral("SID_LINK")));
}

} // namespace
