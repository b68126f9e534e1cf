// Pictures of the main window for a person to look at: every page in every
// interface language. The Chinese pictures
// must show Chinese glyphs, so the window's font must reach a font that has
// them.

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

#include "main/FMain.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "TestLanguages.h"

namespace {

using ScreenshotTest = MainWindowTest;

// Clicks the page's menu button by name; a missing button fails the assertion and no page is
// switched.
void ShowPage(TfmMain* main, const char* button)
{
    auto* b = main->FindComponent<BitmapButton>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr);
    b->Click();
}

TEST_F(ScreenshotTest, ChineseTextsHaveAFontWithTheirGlyphs)
{
    auto* label = Main()->FindComponent<Label>(QStringLiteral("lbGainBackupInA"));
    ASSERT_NE(label, nullptr);
    const QString text = label->text();
    ASSERT_FALSE(text.isEmpty());
    // Only the first character is checked against U+2E80, where the CJK blocks begin, to be sure
    // the current language is Chinese.
    ASSERT_GT(text.at(0).unicode(), 0x2E80) << "the label shows a Chinese text";
    // Resolves the label's font for Simplified Chinese script; an invalid result means no font was
    // found for it.
    const QRawFont raw = QRawFont::fromFont(label->font(), QFontDatabase::SimplifiedChinese);
    ASSERT_TRUE(raw.isValid());
    // Every character of the text must have a glyph, not only the first.
    for (const QChar ch : text) {
        EXPECT_TRUE(raw.supportsCharacter(ch)) << "no glyph for U+" << std::hex << int(ch.unicode());
    }
}

TEST_F(ScreenshotTest, PagesInEveryLanguage)
{
    struct Shot {
        const char* page;
        const char* file;
    };
    const Shot shots[] = {
        {"rzbMenuGain", "main_gain"}, {"rzbMenuInA", "main_mic"},     {"rzbMenuInB", "main_music"},
        {"rzbMenuOut1", "main_lr"},   {"rzbMenuOut2", "main_center"}, {"rzbMenuOut3", "main_woofer"},
        {"rzbMenuOut4", "main_aux"},  {"rzbMenuOut5", "main_effect"},
    };
    // Languages form the outer loop, so each language is chosen once and then all eight pages are
    // shot in it.
    for (const TestLanguage& language : kTestLanguages) {
        ChooseLanguage(language.menuItem);
        for (const Shot& s : shots) {
            ShowPage(Main(), s.page);
            Settle();
            // The name is the page's file stem, an underscore and the language suffix, such as
            // main_gain_ followed by the suffix.
            const QString file = QString::fromLatin1(s.file) + u'_' + QString::fromLatin1(language.suffix);
            // An empty result from SaveScreenshot counts as a failed save.
            EXPECT_FALSE(SaveScreenshot(Main(), file).isEmpty()) << qPrintable(file);
        }
    }
}

// Where the keys go is marked: a page with its level slider focused.
TEST_F(ScreenshotTest, FocusedSliderInEveryLanguage)
{
    // The window must be active, or setFocus below would not give the slider focus.
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    for (const TestLanguage& language : kTestLanguages) {
        ChooseLanguage(language.menuItem);
        const std::string file = std::string("main_focus_") + language.suffix;
        ShowPage(Main(), "rzbMenuOut3");
        auto* slider = Main()->FindComponent<QWidget>(QStringLiteral("isGainOut3"));
        ASSERT_NE(slider, nullptr);
        // Focus is given for the same reason Tab would give it, so the picture shows keyboard
        // focus.
        slider->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(slider->hasFocus());
        Settle();
        EXPECT_FALSE(SaveScreenshot(Main(), QString::fromStdString(file)).isEmpty()) << file;
    }
}

// A wider and taller window gives the plots the room.
TEST_F(ScreenshotTest, WiderWindow)
{
    ChooseLanguage("English");
    // This resize is not waited on here; Settle after the page switch lets the wider layout finish
    // before the shot.
    Main()->resize(1418, 800);
    ShowPage(Main(), "rzbMenuOut1");
    Settle();
    EXPECT_FALSE(SaveScreenshot(Main(), QStringLiteral("main_lr_1418x800_en")).isEmpty());
    ShowPage(Main(), "rzbMenuGain");
    Settle();
    EXPECT_FALSE(SaveScreenshot(Main(), QStringLiteral("main_gain_1418x800_en")).isEmpty());
}

} // namespace
