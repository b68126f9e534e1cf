// Pictures of the main window for a person to look at: the gain page and a
// channel page, in Simplified Chinese and in English. The Chinese pictures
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

namespace {

using ScreenshotTest = MainWindowTest;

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
    ASSERT_GT(text.at(0).unicode(), 0x2E80) << "the label shows a Chinese text";
    const QRawFont raw = QRawFont::fromFont(label->font(), QFontDatabase::SimplifiedChinese);
    ASSERT_TRUE(raw.isValid());
    for (const QChar ch : text) {
        EXPECT_TRUE(raw.supportsCharacter(ch)) << "no glyph for U+" << std::hex << int(ch.unicode());
    }
}

TEST_F(ScreenshotTest, PagesInChineseAndEnglish)
{
    struct Shot {
        const char* language;
        const char* page;
        const char* file;
    };
    const Shot shots[] = {
        {"ChineseSimplified", "rzbMenuGain", "main_gain_zh"},
        {"ChineseSimplified", "rzbMenuInA", "main_mic_zh"},
        {"ChineseSimplified", "rzbMenuOut5", "main_effect_zh"},
        {"English", "rzbMenuGain", "main_gain_en"},
        {"English", "rzbMenuInA", "main_mic_en"},
        {"English", "rzbMenuInB", "main_music_en"},
        {"English", "rzbMenuOut1", "main_lr_en"},
        {"English", "rzbMenuOut2", "main_center_en"},
        {"English", "rzbMenuOut3", "main_woofer_en"},
        {"English", "rzbMenuOut4", "main_aux_en"},
        {"English", "rzbMenuOut5", "main_effect_en"},
    };
    for (const Shot& s : shots) {
        ChooseLanguage(s.language);
        ShowPage(Main(), s.page);
        Settle();
        EXPECT_FALSE(SaveScreenshot(Main(), QString::fromLatin1(s.file)).isEmpty()) << s.file;
    }
}

// Where the keys go is marked: a page with its level slider focused.
TEST_F(ScreenshotTest, FocusedSliderInChineseAndEnglish)
{
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    for (const auto& [language, file] : {std::pair{"ChineseSimplified", "main_focus_zh"}, std::pair{"English", "main_focus_en"}}) {
        ChooseLanguage(language);
        ShowPage(Main(), "rzbMenuOut3");
        auto* slider = Main()->FindComponent<QWidget>(QStringLiteral("isGainOut3"));
        ASSERT_NE(slider, nullptr);
        slider->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(slider->hasFocus());
        Settle();
        EXPECT_FALSE(SaveScreenshot(Main(), QString::fromLatin1(file)).isEmpty()) << file;
    }
}

// A wider and taller window gives the plots the room.
TEST_F(ScreenshotTest, WiderWindow)
{
    ChooseLanguage("English");
    Main()->resize(1418, 800);
    ShowPage(Main(), "rzbMenuOut1");
    Settle();
    EXPECT_FALSE(SaveScreenshot(Main(), QStringLiteral("main_lr_1418x800_en")).isEmpty());
    ShowPage(Main(), "rzbMenuGain");
    Settle();
    EXPECT_FALSE(SaveScreenshot(Main(), QStringLiteral("main_gain_1418x800_en")).isEmpty());
}

} // namespace
