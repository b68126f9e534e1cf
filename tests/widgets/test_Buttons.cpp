/*
 * Tests of button groups and captions. A fixture row of four buttons logs each click together with
 * the down states seen at that moment. Table cases click buttons and compare the resulting state
 * string. Other tests check that SetDown from code raises nothing while Click raises OnClick, and
 * the order of mouse events.
 */
#include "support_QtApp.h"
#include "widgets/BitmapButton.h"
#include "widgets/ToggleButton.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three buttons a, b, c under one parent, and one button d of the same group
// under another parent. Clicks are logged with the down states seen by the
// handler.
struct ButtonRow {
    // Each click appends "click<i>:<states> ", so the count of 'k' characters equals the number of
    // clicks; "down" and "up" entries add none.
    std::string log;
    QWidget window;
    QWidget* page = new QWidget(&window);
    QWidget* otherPage = new QWidget(&window);
    BitmapButton* b[4] = {new BitmapButton(page), new BitmapButton(page), new BitmapButton(page),
                          new BitmapButton(otherPage)};

    ButtonRow(int groupIndex, bool allowAllUp)
    {
        TestApp();
        window.resize(400, 120);
        page->setGeometry(0, 0, 300, 60);
        otherPage->setGeometry(0, 60, 300, 60);
        for (int i = 0; i < 4; ++i) {
            // i % 3 gives x = 10, 100, 190 for a, b, c, and d again x = 10, but on the other page
            // at y = 60, so no two buttons overlap.
            b[i]->setGeometry(10 + (i % 3) * 90, 10, 80, 30);
            b[i]->SetGroupIndex(groupIndex);
            b[i]->SetAllowAllUp(allowAllUp);
            b[i]->SetCaption(QString::number(i + 1));
            // Because i is captured, each handler checks that it is called for its own button and
            // records the states after the group rule has run.
            b[i]->OnClick = [this, i](QObject* sender) {
                EXPECT_EQ(sender, b[i]);
                log += "click" + std::to_string(i) + ":" + States() + " ";
            };
        }
    }

    // One letter per button in the order a, b, c, d; for example "uDuD" means b and d are down.
    std::string States() const
    {
        std::string s;
        for (auto* x : b) {
            s += x->Down() ? 'D' : 'u';
        }
        return s;
    }
};

} // namespace

TEST(BitmapButton, GroupRules)
{
    struct Case {
        const char* name;
        int groupIndex;
        bool allowAllUp;
        std::vector<int> clicks;
        const char* statesAfter;
    };
    // In the radio case, d has another parent, so clicking it leaves a down; clicking b then
    // releases a but not d, giving "uDuD".
    const Case cases[] = {
        {"push button never stays down", 0, false, {0, 0}, "uuuu"},
        {"allow-all-up flips on each click", 3, true, {0}, "Duuu"},
        {"allow-all-up second click releases", 3, true, {0, 0}, "uuuu"},
        {"allow-all-up buttons are independent", 3, true, {0, 1}, "DDuu"},
        {"radio click releases its siblings only", 2, false, {0, 3, 1}, "uDuD"},
        {"radio click on the down one keeps it down", 2, false, {2, 2}, "uuDu"},
    };
    for (const Case& c : cases) {
        ButtonRow row(c.groupIndex, c.allowAllUp);
        for (int i : c.clicks) {
            QTest::mouseClick(row.b[i], Qt::LeftButton);
        }
        EXPECT_EQ(row.States(), c.statesAfter) << c.name;
        // Even a click that changes no state must raise OnClick exactly once.
        EXPECT_EQ(std::count(row.log.begin(), row.log.end(), 'k'), long(c.clicks.size())) << c.name;
    }
}

TEST(BitmapButton, StateChangesBeforeOnClickAndCodeSetsRaiseNothing)
{
    ButtonRow row(1, false);
    row.b[1]->SetDown(true);
    row.b[0]->SetDown(true); // releases b1 as a click would
    EXPECT_EQ(row.States(), "Duuu");
    EXPECT_TRUE(row.log.empty());
    // The two SetDown calls applied the group rule without logging; Click runs the rule before
    // OnClick, so the handler already sees only c down.
    row.b[2]->Click();
    EXPECT_EQ(row.log, "click2:uuDu ");
}

TEST(BitmapButton, MouseReleaseComesBeforeTheClick)
{
    ButtonRow row(0, false);
    row.b[0]->OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { row.log += "down "; };
    row.b[0]->OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { row.log += "up "; };
    QTest::mouseClick(row.b[0], Qt::LeftButton);
    EXPECT_EQ(row.log, "down up click0:uuuu ");
    // Released outside the button: no click.
    row.log.clear();
    // Pressing inside and releasing at (-20,-20), outside the button, still raises OnMouseUp but
    // no OnClick.
    QTest::mousePress(row.b[0], Qt::LeftButton);
    QTest::mouseRelease(row.b[0], Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    EXPECT_EQ(row.log, "down up ");
}

TEST(ToggleButton, CaptionFollowsTheDownState)
{
    TestApp();
    QWidget window;
    auto* t = new ToggleButton(&window);
    t->SetCaption("layout");
    int clicks = 0;
    t->OnClick = [&](QObject*) { ++clicks; };
    t->SetStateTexts("Inverse", "Normal");
    EXPECT_EQ(t->Caption(), "Normal");
    QTest::mouseClick(t, Qt::LeftButton);
    EXPECT_TRUE(t->Down());
    EXPECT_EQ(t->Caption(), "Inverse");
    t->SetDown(false); // by code, as a refresh does
    EXPECT_EQ(t->Caption(), "Normal");
    t->SetStateTexts("开", "关"); // a change of language while up
    EXPECT_EQ(t->Caption(), "关");
    // Click from code raises OnClick as the mouse click did, hence two clicks in all.
    t->Click();
    EXPECT_EQ(t->Caption(), "开");
    EXPECT_EQ(clicks, 2);
}
