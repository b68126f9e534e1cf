// The relayout of the main window on resizing: the window's controls
// follow the extra width and height above 1118 x 700; below it they keep
// the base layout and the window scrolls.

#include <QScrollArea>
#include <QTest>

#include "main/FMain.h"
#include "support_MainWindow.h"

namespace {

using RelayoutTest = MainWindowTest;

// One expected value: the named control, which of its four geometry values to read, and what that
// value must be.
struct Expect {
    const char* control;
    // Any letter other than L, T or W reads the height.
    char property; // 'L'eft, 'T'op, 'W'idth, 'H'eight
    int value;
};

// Reads the widget's geometry relative to its parent, not to the window.
int Property(QWidget* w, char property)
{
    switch (property) {
    case 'L': return w->x();
    case 'T': return w->y();
    case 'W': return w->width();
    default: return w->height();
    }
}

// A failed ASSERT here returns only from this helper, so the calling test keeps running.
void ResizeTo(TfmMain* main, int width, int height)
{
    main->resize(width, height);
    // Lets the resize event be handled, so the controls are laid out again before anything is
    // read.
    QCoreApplication::processEvents();
    // The window must take exactly the asked size; otherwise the expected values below would not
    // apply.
    ASSERT_EQ(main->Width(), width);
    ASSERT_EQ(main->Height(), height);
}

// The size text only labels failure messages, so each mismatch names the size, control and
// property.
void Check(TfmMain* main, std::initializer_list<Expect> expects, const char* size)
{
    for (const Expect& e : expects) {
        QWidget* w = main->FindComponent<QWidget>(QString::fromLatin1(e.control));
        // A control that cannot be found stops the loop, and the rest of the list is not checked.
        ASSERT_NE(w, nullptr) << e.control;
        EXPECT_EQ(Property(w, e.property), e.value) << size << ' ' << e.control << ' ' << e.property;
    }
}

// The base layout, as at 1118 x 700 and below it.
const std::initializer_list<Expect> kBase = {
    {"rzgMain", 'H', 629},        {"rzgFftGain", 'H', 260},     {"rzgFftOut3", 'H', 260},
    {"fftDrawInB", 'H', 231},     {"fftGainOut5", 'H', 231},    {"imLeftUpBase", 'H', 232},
    {"imRightDownBase", 'T', 232}, {"rzgParamOut4", 'T', 268},  {"rzgPreset", 'T', 562},
    {"rzbMenuLink", 'L', 1027},   {"rzgFunction", 'W', 1112},   {"rzgMain", 'W', 1112},
    {"rzgFftInA", 'W', 1112},     {"lbFftGainInA", 'L', 557},   {"lbFftGainInB", 'L', 203},
    {"lbFftGainOut5", 'L', 912},  {"fftGainInA", 'L', 377},     {"fftGainInB", 'L', 23},
    {"fftGainOut5", 'L', 732},    {"fftGainInA", 'W', 360},     {"fftDrawOut5", 'W', 1075},
    {"vrbEqResetOut2", 'L', 847}, {"vrbEqShowAllInB", 'L', 953}, {"imRightUpBase", 'L', 1077},
    {"imLeftDownBase", 'W', 1082}, {"rzgParamGain", 'L', 20},   {"rzgPreset", 'L', 10},
};

// The 300 extra pixels are shared out: full-width groups grow from 1112 to 1412, each of the three
// gain plots from 360 to 460, and rzgParamGain moves from 20 to 170, half the extra width.
TEST_F(RelayoutTest, WiderBy300)
{
    ResizeTo(Main(), 1418, 700);
    Check(Main(),
          {
              {"lbFftGainInA", 'L', 715},   {"lbFftGainInB", 'L', 261},   {"lbFftGainOut5", 'L', 1170},
              {"fftGainInA", 'L', 477},     {"fftGainInA", 'W', 460},     {"fftGainInB", 'L', 23},
              {"fftGainInB", 'W', 460},     {"fftGainOut5", 'L', 932},    {"fftGainOut5", 'W', 460},
              {"rzgParamInA", 'L', 170},    {"rzgParamGain", 'L', 170},   {"rzgPreset", 'L', 160},
              {"rzbMenuLink", 'L', 1327},   {"rzgFunction", 'W', 1412},   {"rzgMain", 'W', 1412},
              {"rzgFftOut1", 'W', 1412},    {"fftDrawInA", 'W', 1375},    {"vrbEqResetOut5", 'L', 1147},
              {"vrbEqShowAllOut3", 'L', 1253}, {"imRightUpBase", 'L', 1377}, {"imRightDownBase", 'L', 1377},
              {"imLeftUpBase", 'W', 1382},  {"sHeadBase", 'W', 1410},     {"rzgMain", 'H', 629},
              {"rzgParamOut2", 'T', 268},   {"rzgPreset", 'T', 562},
          },
          "1418x700");
    // The height stays at the base 700, so nothing needs vertical scrolling.
    auto* scroll = Main()->findChild<QScrollArea*>(QStringLiteral("FormScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The 100 extra pixels go to the plot rows: rzgMain grows from 629 to 729, and the controls below
// them, such as rzgPreset, move down from 562 to 662.
TEST_F(RelayoutTest, WiderBy300AndTallerBy100)
{
    ResizeTo(Main(), 1418, 800);
    Check(Main(),
          {
              {"rzgMain", 'H', 729},        {"rzgFftGain", 'H', 360},     {"rzgFftInA", 'H', 360},
              {"fftDrawOut4", 'H', 331},    {"fftGainInA", 'H', 331},     {"imLeftUpBase", 'H', 332},
              {"imRightUpBase", 'H', 332},  {"imLeftDownBase", 'T', 332}, {"imRightDownBase", 'T', 332},
              {"rzgParamOut5", 'T', 368},   {"rzgPreset", 'T', 662},      {"fftGainInA", 'L', 477},
              {"rzgParamGain", 'L', 170},   {"fftDrawOut1", 'W', 1375},
          },
          "1418x800");
}

TEST_F(RelayoutTest, BelowTheBaseSizeKeepsTheBaseLayoutAndScrolls)
{
    // Growing to 1300 first gives the header strip a wider width, 1300 - 8 = 1292, which must
    // survive the shrink.
    ResizeTo(Main(), 1300, 720);
    ResizeTo(Main(), 1000, 600);
    // Below 1118 x 700 every control keeps its base geometry; only the scroll bars change.
    Check(Main(), kBase, "1000x600");
    // The header strip keeps the width it had last.
    auto* head = Main()->FindComponent<QWidget>(QStringLiteral("sHeadBase"));
    EXPECT_EQ(head->width(), 1292);
    auto* scroll = Main()->findChild<QScrollArea*>(QStringLiteral("FormScroll"));
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The page area is reached by scrolling: it is as large as at the base size.
    EXPECT_GE(scroll->widget()->width(), 1118);

    // Back at exactly the base size, the layout is rebuilt for 1118, so the header becomes 1118 -
    // 8 = 1110, and both scroll bars are turned off.
    ResizeTo(Main(), 1118, 700);
    Check(Main(), kBase, "1118x700");
    EXPECT_EQ(head->width(), 1110);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Before any resize, the window must already match the table that holds at and below the base
// size.
TEST_F(RelayoutTest, StartLayoutIsTheBaseLayout)
{
    Check(Main(), kBase, "start");
}

// At the base size everything of the page area lies inside the window.
TEST_F(RelayoutTest, PageAreaFitsTheBaseWindow)
{
    auto* main = Main()->FindComponent<QWidget>(QStringLiteral("rzgMain"));
    // Maps rzgMain's corner into window coordinates, so that its nesting inside the scroll area is
    // taken into account.
    const QRect inWindow(main->mapTo(Main(), QPoint(0, 0)), main->size());
    // QRect::right() is left + width - 1, hence the comparison with width - 1.
    EXPECT_LE(inWindow.right(), Main()->width() - 1);
    EXPECT_LE(inWindow.bottom(), Main()->height() - 1);
}

} // namespace
