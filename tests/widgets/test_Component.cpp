/*
 * Tests the component helpers: integer tags kept per object, with zero as the default and for
 * null; lookup of a descendant by object name, checked against the requested class; and conversion
 * between a blue-green-red integer colour and QColor.
 */
#include "support_QtApp.h"
#include "widgets/Component.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Component, TagDefaultsToZeroAndIsKeptPerObject)
{
    TestApp();
    QWidget root;
    auto* slider = new Slider(&root);
    auto* timer = new Timer(&root, 100);
    EXPECT_EQ(GetTag(slider), 0);
    EXPECT_EQ(GetTag(nullptr), 0);
    SetTag(slider, 5);
    SetTag(timer, -3);
    EXPECT_EQ(GetTag(slider), 5);
    EXPECT_EQ(GetTag(timer), -3);
    EXPECT_EQ(GetTag(&root), 0);
}

TEST(Component, FindComponentChecksNameAndClass)
{
    TestApp();
    QWidget root;
    auto* page = new QWidget(&root);
    // The slider sits on a page below root, so the lookup must reach grandchildren.
    auto* slider = new Slider(page);
    slider->setObjectName("isEqFreqOut2");
    auto* box = new ValueBox(page);
    box->setObjectName("cvdEqFreqOut2");
    auto* label = new Label(&root);
    label->setObjectName("lbEqFreqOut3");

    EXPECT_EQ(FindComponent<Slider>(&root, "isEqFreqOut2"), slider);
    EXPECT_EQ(FindComponent<ValueBox>(&root, "cvdEqFreqOut2"), box);
    EXPECT_EQ(FindComponent<Label>(&root, "lbEqFreqOut3"), label);
    // Right name, wrong class; missing name; empty name.
    EXPECT_EQ(FindComponent<Slider>(&root, "cvdEqFreqOut2"), nullptr);
    EXPECT_EQ(FindComponent<Slider>(&root, "isEqFreqOut9"), nullptr);
    EXPECT_EQ(FindComponent<Slider>(&root, ""), nullptr);
    // A null root finds nothing instead of failing.
    EXPECT_EQ(FindComponent<Slider>(nullptr, "isEqFreqOut2"), nullptr);
}

TEST(Component, TColorIsBlueGreenRed)
{
    // The low byte is red: 0x8080FF gives red 255, green 0x80 and blue 0x80.
    const QColor c = ColorFromTColor(0x8080FF);
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 128);
    EXPECT_EQ(c.blue(), 128);
    EXPECT_EQ(TColorFromColor(c), 0x8080FFu);
}
