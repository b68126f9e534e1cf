// The control that the keys go to shows an outline in the program's focus
// colour; the others show none.

#include "support_QtApp.h"
#include "widgets/BitmapButton.h"
#include "widgets/FocusMark.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// One kind of control to test. make builds it under the window, and geometry places it clear of
// the other box at (180,10).
struct MarkCase {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    QRect geometry;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class FocusMarkTest : public testing::TestWithParam<MarkCase> {};

// How many pixels of the control's outermost rows and columns are in the
// focus colour, as a share of them all.
double ShareOfBorderInMarkColour(QWidget* w)
{
    // After conversion to RGB32, pixel() returns opaque values that compare directly with mark.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb mark = FocusMarkColour().rgb();
    int border = 0;
    int marked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only pixels on the outermost ring pass; all inner pixels are skipped.
            if (x != 0 && y != 0 && x != image.width() - 1 && y != image.height() - 1) {
                continue;
            }
            // The corners may be rounded off.
            const bool corner = (x < 3 || x >= image.width() - 3) && (y < 3 || y >= image.height() - 3);
            // Three pixels are skipped at each end of every edge. On a 30×200 slider, each short
            // edge therefore counts 24 pixels and each long edge 194.
            if (corner) {
                continue;
            }
            ++border;
            marked += image.pixel(x, y) == mark ? 1 : 0;
        }
    }
    // If a control is 6 pixels or less in both directions, every ring pixel is a corner; the
    // result is then 0 instead of a division by zero.
    return border == 0 ? 0.0 : double(marked) / border;
}

TEST_P(FocusMarkTest, FocusedControlIsOutlinedInTheFocusColour)
{
    TestApp();
    QWidget window;
    window.resize(260, 260);
    // The dark window colour gives the outline a distinct background, and autoFillBackground makes
    // that colour actually paint.
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(0x1C, 0x21, 0x29));
    window.setPalette(dark);
    window.setAutoFillBackground(true);
    QWidget* control = GetParam().make(&window);
    control->setGeometry(GetParam().geometry);
    auto* other = new ValueBox(&window);
    other->setGeometry(180, 10, 60, 24);
    ASSERT_TRUE(ShowActive(&window));

    // Giving the other box tab focus first ensures the control starts unfocused, whatever had the
    // focus when the window became active.
    other->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(control->hasFocus());
    EXPECT_EQ(ShareOfBorderInMarkColour(control), 0.0) << "no mark without the focus";

    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    // The threshold of 0.95 lets up to 5% of the counted border pixels differ from the exact focus
    // colour.
    EXPECT_GT(ShareOfBorderInMarkColour(control), 0.95) << "the focused control is outlined";
    SaveScreenshot(&window, QStringLiteral("focus_mark_") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusMarkTest,
    testing::Values(
        MarkCase{"VerticalSlider", [](QWidget* p) -> QWidget* { return new Slider(p, Qt::Vertical); },
                 QRect(10, 10, 30, 200)},
        MarkCase{"HorizontalSlider", [](QWidget* p) -> QWidget* { return new Slider(p, Qt::Horizontal); },
                 QRect(50, 220, 180, 24)},
        MarkCase{"BitmapButton",
                 [](QWidget* p) -> QWidget* {
                     auto* b = new BitmapButton(p);
                     b->SetCaption(QStringLiteral("MUTE"));
                     return b;
                 },
                 QRect(60, 10, 96, 32)},
        MarkCase{"ValueBox",
                 [](QWidget* p) -> QWidget* {
                     auto* v = new ValueBox(p);
                     v->SetText(QStringLiteral("+0.0dB"));
                     // A read-only box alone takes no focus; stepping makes it focusable, which
                     // this test needs.
                     v->SetReadOnly(true);
                     v->SetStepping(true);
                     return v;
                 },
                 QRect(60, 60, 70, 22)}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

} // namespace
