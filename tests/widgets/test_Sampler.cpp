/*
 * Builds one of each widget on a GroupBox page in fixed positions and puts each in a typical
 * state: pressed and released buttons, toggles with Latin and CJK texts, lit and unlit LEDs, a
 * partly filled progress bar, a two-channel plot and a custom-painted box. SaveScreenshot writes
 * the page and a separate splash screen as PNG files. The checks cover the files only: the page's
 * path must not be empty and its file must exceed 1000 bytes, and the splash's path must not be
 * empty. The pictures themselves are never compared.
 */
#include "support_QtApp.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/PaintBox.h"
#include "widgets/ProgressBar.h"
#include "widgets/RichLabel.h"
#include "widgets/Slider.h"
#include "widgets/SplashScreen.h"
#include "widgets/ToggleButton.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"
#include "widgets/XYPlot.h"

#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

// One of every control, laid out as on a page, for a person to look at.
TEST(Sampler, EveryControlRendersToPng)
{
    TestApp();
    // The page lives on the stack and every other control is its child or grandchild, so all of
    // them are deleted with it; only the splash stands apart.
    GroupBox page;
    page.resize(760, 330);
    page.SetCaption("Sampler");

    auto* level = new GroupBox(&page);
    level->setGeometry(10, 24, 110, 290);
    level->SetCaption("Level");
    auto* slider = new Slider(level);
    slider->setGeometry(40, 24, 30, 200);
    slider->SetRange(-90, 24);
    slider->SetPosition(0);
    auto* box = new ValueBox(level);
    box->setGeometry(10, 232, 90, 22);
    box->setReadOnly(true);
    box->SetText("+0.0dB");
    auto* hslider = new Slider(level, Qt::Horizontal);
    hslider->setGeometry(8, 260, 94, 22);

    auto* buttons = new GroupBox(&page);
    buttons->setGeometry(130, 24, 200, 150);
    buttons->SetCaption("Buttons && toggles");
    for (int i = 0; i < 3; ++i) {
        auto* b = new BitmapButton(buttons);
        b->setGeometry(10 + i * 62, 24, 56, 26);
        // All three buttons share group index 1, and only the middle one (i == 1) is set down.
        b->SetGroupIndex(1);
        b->SetCaption(QString::number(i + 1));
        b->SetDown(i == 1);
    }
    auto* mute = new ToggleButton(buttons);
    mute->setGeometry(10, 60, 88, 26);
    // Two state texts, one for each state, on a toggle that is set down; the one beside it stays
    // up.
    mute->SetStateTexts("Inverse", "Normal");
    mute->SetDown(true);
    auto* off = new ToggleButton(buttons);
    off->setGeometry(104, 60, 88, 26);
    // CJK state texts check that these glyphs render on the button.
    off->SetStateTexts("开", "关");
    auto* push = new BitmapButton(buttons);
    push->setGeometry(10, 96, 88, 26);
    push->SetCaption("Reset EQ");
    auto* disabled = new BitmapButton(buttons);
    disabled->setGeometry(104, 96, 88, 26);
    disabled->SetCaption("Disabled");
    disabled->setEnabled(false);
    auto* led = new Led(buttons);
    led->setGeometry(10, 130, 24, 12);
    led->SetActive(true);
    auto* led2 = new Led(buttons);
    led2->setGeometry(40, 130, 24, 12);
    // The caption's "&&" shows as a single "&", as the Label test checks.
    auto* label = new Label("Mic&&Music", buttons);
    label->setGeometry(72, 126, 120, 20);
    label->SetFontColor(Qt::white);

    auto* combo = new ComboBox(&page);
    combo->setGeometry(130, 184, 120, 24);
    combo->SetItems({"BW -6", "BL -6", "LK -24"});
    combo->SetItemIndex(2);
    auto* ud = new UpDown(&page);
    ud->setGeometry(260, 182, 18, 28);
    auto* progress = new ProgressBar(&page);
    progress->setGeometry(130, 220, 200, 14);
    // A maximum of 10 and a position of 8 draw the bar 80% full.
    progress->SetMax(10);
    progress->SetPosition(8);
    auto* rich = new RichLabel(&page);
    rich->setGeometry(130, 240, 200, 70);
    // Rich text that mixes bold, italic and CJK characters; the style sheet sets its colour.
    rich->SetRichText("<b>Help</b> text with <i>rich</i> formatting and 中文 glyphs.");
    rich->setStyleSheet("color: white");

    auto* plot = new XYPlot(&page);
    plot->setGeometry(340, 24, 240, 240);
    plot->SetXAxis(-40, 60);
    plot->SetYAxis(-40, 60);
    XYPlot::ChannelStyle curve;
    curve.lineWidth = 2;
    // AddChannel returns the index that AddXY later uses to put points on that channel.
    const int c0 = plot->AddChannel(curve);
    XYPlot::ChannelStyle knee;
    knee.color = ColorFromTColor(8421631);
    knee.dotted = true;
    knee.lineWidth = 5;
    knee.markersVisible = true;
    knee.markerSize = 5;
    knee.markerPenWidth = 3;
    const int c1 = plot->AddChannel(knee);
    // -10 + 30 / 2.0 gives 5.0, so the first point of channel c0 is (20, 5).
    plot->AddXY(c0, 20, -10 + 30 / 2.0);
    plot->AddXY(c0, -10, -10);
    plot->AddXY(c0, -40, -40);
    // The second channel gets one point, drawn with its own style.
    plot->AddXY(c1, -9.8, -10.4);

    auto* paint = new PaintBox(&page);
    paint->setGeometry(590, 24, 160, 120);
    // Painting goes only through this handler, which fills the whole 160×120 box and centres a
    // label in it.
    paint->OnPaint = [](QObject*, QPainter& p) {
        p.fillRect(QRect(0, 0, 160, 120), QColor(0x10, 0x10, 0x30));
        p.setPen(Qt::green);
        p.drawText(QRect(0, 0, 160, 120), Qt::AlignCenter, "PaintBox");
    };

    // The splash has no parent and is sized to 420×200 before it is captured on its own.
    SplashScreen splash;
    splash.SetTitle("Sorvanta Karaoke Editor");
    splash.SetVersion("Ver 3.0M");
    splash.SetStatusText("Loading Program....");
    splash.resize(420, 200);

    const QString path = SaveScreenshot(&page, "widgets_sampler");
    ASSERT_FALSE(path.isEmpty());
    // The page's file must exist and exceed 1000 bytes; for the splash, only a non-empty path is
    // checked.
    EXPECT_GT(QFileInfo(path).size(), 1000);
    EXPECT_FALSE(SaveScreenshot(&splash, "widgets_splash").isEmpty());
}
