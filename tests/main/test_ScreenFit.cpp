// The main window on a small screen at a fractional scale, as on a laptop
// at 150 %: at start it fits into the screen's free area and scrolls, and
// a window that the window system makes a pixel short of the base size by
// rounding shows no scroll bars. Keys that a control takes never scroll it.

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "main/FMain.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/ValueBox.h"

namespace {

// 1600 x 900 device pixels at 1.5 leave 1067 x 600 for windows: less than
// the window's base size.
const bool kScreenChosen = UseOffscreenScreen(1600, 900, 1.5);

class ScreenFitTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!kScreenChosen) {
            GTEST_SKIP() << "needs the offscreen platform's virtual screen";
        }
        MainWindowTest::SetUp();
    }

    QScrollArea* Scroll() const { return Main()->findChild<QScrollArea*>(QStringLiteral("FormScroll")); }

    // The control is wholly inside the scrolled window's visible part.
    bool InView(const char* name) const
    {
        auto* w = Main()->FindComponent<QWidget>(QString::fromLatin1(name));
        if (w == nullptr) {
            return false;
        }
        const QRect r(w->mapTo(Scroll()->viewport(), QPoint(0, 0)), w->size());
        return Scroll()->viewport()->rect().contains(r);
    }
};

TEST_F(ScreenFitTest, WindowStartsInsideTheScreensFreeAreaAndScrollsToEveryControl)
{
    QScreen* screen = Main()->screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_DOUBLE_EQ(Main()->devicePixelRatioF(), 1.5);
    const QRect area = screen->availableGeometry();
    ASSERT_LT(area.height(), TfmMain::kBaseHeight) << "the screen is smaller than the window";

    EXPECT_TRUE(area.contains(Main()->frameGeometry()))
        << "window frame " << Main()->frameGeometry().width() << "x" << Main()->frameGeometry().height() << "+"
        << Main()->frameGeometry().x() << "+" << Main()->frameGeometry().y() << " on " << area.width() << "x"
        << area.height();
    Settle();
    EXPECT_TRUE(Scroll()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Scroll()->verticalScrollBar()->isVisible());
    for (const char* name : {"rzbMenuLink", "bStore", "bRecall", "rzbAllMute"}) {
        auto* w = Main()->FindComponent<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        Scroll()->ensureWidgetVisible(w, 0, 0);
        Settle();
        EXPECT_TRUE(InView(name)) << name << " cannot be scrolled into view";
    }
    SaveScreenshot(Main(), QStringLiteral("main_small_screen_1.5x"));
}

// Up and Down in a band's frequency box step the band's gain; the box takes
// them, and the scrolled window stays where it was.
TEST_F(ScreenFitTest, KeysThatABandBoxTakesLeaveTheScrolledWindowWhereItWas)
{
    auto* box = Main()->FindComponent<ValueBox>(QStringLiteral("cvdEqFreqInA"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenuInA")), Qt::LeftButton);
    QTest::mouseClick(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbEq4InA")), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(box->hasFocus());
    const QPoint layoutAt = Scroll()->widget()->pos();
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(box, key);
            ASSERT_EQ(Scroll()->widget()->pos(), layoutAt) << "key " << i + 1 << " scrolled the window";
        }
    }
    SaveScreenshot(Main(), QStringLiteral("main_small_screen_band_keys_1.5x"));
}

struct ShortCase {
    const char* name;
    int shortWidth;
    int shortHeight;
    bool scrolls;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ScaleRoundingTest : public ScreenFitTest, public testing::WithParamInterface<ShortCase> {};

TEST_P(ScaleRoundingTest, APixelShortByRoundingShowsNoScrollBars)
{
    Main()->resize(TfmMain::kBaseWidth - GetParam().shortWidth, TfmMain::kBaseHeight - GetParam().shortHeight);
    Settle();
    ASSERT_EQ(Main()->Width(), TfmMain::kBaseWidth - GetParam().shortWidth);
    ASSERT_EQ(Main()->Height(), TfmMain::kBaseHeight - GetParam().shortHeight);
    const bool bars = Scroll()->horizontalScrollBar()->isVisible() || Scroll()->verticalScrollBar()->isVisible();
    EXPECT_EQ(bars, GetParam().scrolls);
    if (!GetParam().scrolls) {
        for (const char* name : {"rzbMenuLink", "bStore", "bRecall", "rzbAllMute", "rzgMain"}) {
            EXPECT_TRUE(InView(name)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaleRoundingTest,
    testing::Values(ShortCase{"BaseSize", 0, 0, false}, ShortCase{"OnePixelShortBothWays", 1, 1, false},
                    ShortCase{"OnePixelShortInHeight", 0, 1, false},
                    // What openbox gives at 1.5: 1676 device pixels for 1118.
                    ShortCase{"OnePixelShortInWidth", 1, 0, false},
                    ShortCase{"TwoPixelsShortScrolls", 2, 2, true}),
    [](const testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

} // namespace
