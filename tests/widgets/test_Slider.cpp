#include "support_QtApp.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A window with a delay-type slider and a second control to move the focus to;
// every event of the slider is logged in order.
struct SliderWindow {
    std::vector<std::string> log;
    std::vector<bool> heldAtChange;
    QWidget window;
    Slider* slider = new Slider(&window);
    ValueBox* other = new ValueBox(&window);

    SliderWindow()
    {
        TestApp();
        window.resize(200, 240);
        slider->setGeometry(10, 10, 30, 200);
        other->setGeometry(60, 10, 100, 24);
        slider->SetRange(0, 4800);
        slider->SetPageSize(240);
        slider->OnChange = [this](QObject* s) {
            EXPECT_EQ(s, slider);
            log.push_back("change " + std::to_string(slider->Position()));
            heldAtChange.push_back(slider->MouseHeld() || slider->KeyHeld());
        };
        slider->OnKeyDown = [this](QObject*, int&, Qt::KeyboardModifiers) { log.push_back("keydown"); };
        slider->OnKeyUp = [this](QObject*, int&, Qt::KeyboardModifiers) { log.push_back("keyup"); };
        slider->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("mousedown");
        };
        slider->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log.push_back("mouseup");
        };
        slider->OnExit = [this](QObject*) { log.push_back("exit"); };
        slider->OnCaptureLost = [this](QObject*) { log.push_back("capturelost"); };
    }
};

} // namespace

TEST(Slider, ChangeFiresForCodeSetsOnlyWhenThePositionMoves)
{
    SliderWindow w;
    w.slider->SetPosition(100);
    w.slider->SetPosition(100);
    w.slider->SetPosition(9000); // held at the maximum
    w.slider->SetPosition(9001);
    EXPECT_EQ(w.log, (std::vector<std::string>{"change 100", "change 4800"}));
    // Narrowing the range moves the position, and that is a change too.
    w.log.clear();
    w.slider->SetMax(118);
    EXPECT_EQ(w.log, (std::vector<std::string>{"change 118"}));
}

TEST(Slider, HeldKeyReportsEveryStepAndOneRelease)
{
    SliderWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    w.slider->setFocus();
    auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_Up, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w.slider, &e);
    };
    // A held key arrives as a press, then press/release pairs marked as repeats.
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    EXPECT_TRUE(w.slider->KeyHeld());
    QTest::keyRelease(w.slider, Qt::Key_Up);
    EXPECT_FALSE(w.slider->KeyHeld());
    EXPECT_EQ(w.log, (std::vector<std::string>{"keydown", "change 1", "keydown", "change 2", "keydown", "change 3",
                                               "keyup"}));
    for (bool held : w.heldAtChange) {
        EXPECT_TRUE(held);
    }
}

TEST(Slider, MouseHoldCoversTheMovesItCausesAndReleaseComesLast)
{
    SliderWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    // A press on the groove away from the handle pages the slider.
    QTest::mousePress(w.slider, Qt::LeftButton, Qt::NoModifier, QPoint(15, 20));
    EXPECT_TRUE(w.slider->MouseHeld());
    QTest::mouseRelease(w.slider, Qt::LeftButton, Qt::NoModifier, QPoint(15, 20));
    EXPECT_FALSE(w.slider->MouseHeld());
    ASSERT_GE(w.log.size(), 3u);
    EXPECT_EQ(w.log.front(), "mousedown");
    EXPECT_EQ(w.log[1], "change 240");
    EXPECT_EQ(w.log.back(), "mouseup");
    EXPECT_TRUE(w.heldAtChange.at(0));
}

TEST(Slider, HoldEndedWithoutReleaseIsReported)
{
    SliderWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    QTest::mousePress(w.slider, Qt::LeftButton, Qt::NoModifier, QPoint(15, 20));
    w.slider->setEnabled(false);
    EXPECT_FALSE(w.slider->MouseHeld());
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "capturelost"), 1);

    w.slider->setEnabled(true);
    w.log.clear();
    QTest::mousePress(w.slider, Qt::LeftButton, Qt::NoModifier, QPoint(15, 20));
    w.slider->hide();
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "capturelost"), 1);
    EXPECT_FALSE(w.slider->MouseHeld());
}

TEST(Slider, FocusLossEndsTheKeyHold)
{
    SliderWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    w.slider->setFocus();
    QTest::keyPress(w.slider, Qt::Key_Down);
    w.slider->SetPosition(10);
    EXPECT_TRUE(w.slider->KeyHeld());
    w.other->setFocus();
    EXPECT_FALSE(w.slider->KeyHeld());
    EXPECT_EQ(w.log.back(), "exit");
}

TEST(Slider, ClosingTheWindowIsNoFocusMove)
{
    // A window being closed or torn down takes the focus from its controls;
    // their owners may be gone by then, so that raises no OnExit.
    SliderWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    w.slider->setFocus();
    w.log.clear();
    w.window.close();
    EXPECT_TRUE(w.log.empty());
}
