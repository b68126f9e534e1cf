// What a screen reader learns of our controls through Qt's accessibility
// interfaces: names, values as shown, checked and selected states, read-only
// boxes, and faces that keep every caption readable.

#include "support_QtApp.h"
#include "support_TextContrast.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Contrast.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/ReadingOrder.h"
#include "widgets/Slider.h"
#include "widgets/ToggleButton.h"
#include "widgets/ValueBox.h"

#include <QAccessible>
#include <algorithm>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

QAccessibleInterface* Iface(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr);
    return i;
}

TEST(SliderAccessibility, ValueReadsAsItsBoxShowsItAndTakesAValueAsAStep)
{
    QWidget window;
    auto* slider = new Slider(&window);
    auto* box = new ValueBox(&window);
    box->SetReadOnly(true);
    slider->SetRange(-90, 24);
    slider->setAccessibleName(QStringLiteral("Mic Gain"));
    slider->SetValueDisplay(box);
    const auto text = [](int p) { return QString::asprintf("%+.1fdB", p * 0.5); };
    slider->SetTextAt(text);
    int changes = 0;
    slider->OnChange = [&](QObject*) {
        ++changes;
        box->SetText(text(slider->Position()));
    };
    slider->SetPosition(-20);
    QAccessibleInterface* i = Iface(slider);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Slider);
    EXPECT_EQ(i->text(QAccessible::Name), "Mic Gain");
    EXPECT_EQ(i->text(QAccessible::Value), "-10.0dB");
    // The numbers shown, in dB, with the one decimal shown as the step; the
    // unit is the description.
    EXPECT_EQ(i->text(QAccessible::Description), "dB");
    QAccessibleValueInterface* v = i->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->minimumValue().toDouble(), -45.0);
    EXPECT_DOUBLE_EQ(v->maximumValue().toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(v->minimumStepSize().toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(v->currentValue().toDouble(), -10.0);

    changes = 0;
    v->setCurrentValue(-9.6); // the nearest step that the box shows
    EXPECT_EQ(slider->Position(), -19);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(i->text(QAccessible::Value), "-9.5dB");
    v->setCurrentValue(100); // held to the slider's range
    EXPECT_EQ(slider->Position(), 24);
    slider->setEnabled(false);
    v->setCurrentValue(0);
    EXPECT_EQ(slider->Position(), 24) << "a disabled slider takes no value";
}

// A display that switches units: the range reads in the unit shown now.
TEST(SliderAccessibility, ReadsItsRangeInTheUnitItsBoxShowsNow)
{
    QWidget window;
    auto* slider = new Slider(&window);
    auto* box = new ValueBox(&window);
    slider->SetRange(5, 200);
    slider->SetValueDisplay(box);
    const auto text = [](int p) {
        const int hz = p * 100;
        return hz >= 1000 ? QString::asprintf("%.2fKHz", hz / 1000.0) : QString::asprintf("%dHz", hz);
    };
    slider->SetTextAt(text);
    slider->OnChange = [&](QObject*) { box->SetText(text(slider->Position())); };
    slider->SetPosition(50);
    QAccessibleValueInterface* v = Iface(slider)->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->currentValue().toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(v->minimumValue().toDouble(), 0.5); // 500Hz
    EXPECT_DOUBLE_EQ(v->maximumValue().toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(v->minimumStepSize().toDouble(), 0.01);
    EXPECT_EQ(Iface(slider)->text(QAccessible::Description), "KHz");
    v->setCurrentValue(2.3);
    EXPECT_EQ(slider->Position(), 23);
}

// The three kinds of button that stay down, and the plain push button.
struct ButtonCase {
    const char* name;
    int groupIndex;
    bool allowAllUp;
    bool pageTab;
    QAccessible::Role role;
    bool checkable;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonAccessibility : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonAccessibility, ReportsWhetherItIsDownAsTheScreenShowsIt)
{
    const ButtonCase& c = GetParam();
    QWidget window;
    BitmapButton* b[2] = {new BitmapButton(&window), new BitmapButton(&window)};
    for (BitmapButton* button : b) {
        button->SetGroupIndex(c.groupIndex);
        button->SetAllowAllUp(c.allowAllUp);
        button->SetPageTab(c.pageTab);
        button->SetCaption(QStringLiteral("MUTE"));
    }
    b[0]->setAccessibleName(QStringLiteral("LR MUTE"));
    QAccessibleInterface* i = Iface(b[0]);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), c.role);
    EXPECT_EQ(i->text(QAccessible::Name), "LR MUTE");
    EXPECT_EQ(bool(i->state().checkable), c.checkable);
    EXPECT_EQ(bool(i->state().selectable), c.pageTab);

    // A click as the user makes it, then a set from code.
    b[1]->SetDown(true);
    QTest::mouseClick(b[0], Qt::LeftButton);
    EXPECT_EQ(bool(i->state().checked), c.checkable && b[0]->Down());
    EXPECT_EQ(bool(i->state().selected), c.pageTab && b[0]->Down());
    EXPECT_EQ(bool(Iface(b[1])->state().checked), c.checkable && b[1]->Down()) << "the other of the group";
    b[0]->SetDown(false);
    EXPECT_FALSE(i->state().checked);
    EXPECT_FALSE(i->state().selected);

    // The press action of a screen reader is a click.
    QAccessibleActionInterface* actions = i->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString press = c.checkable ? QAccessibleActionInterface::toggleAction()
                                      : QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(actions->actionNames().contains(press));
    int clicks = 0;
    b[0]->OnClick = [&](QObject*) { ++clicks; };
    actions->doAction(press);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bool(i->state().checked), c.checkable);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonAccessibility,
    testing::Values(ButtonCase{"PushButton", 0, false, false, QAccessible::Button, false},
                    ButtonCase{"Switch", 3, true, false, QAccessible::CheckBox, true},
                    ButtonCase{"OneOfAGroup", 1, false, false, QAccessible::RadioButton, true},
                    ButtonCase{"PageTab", 2, false, true, QAccessible::PageTab, true}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(ButtonAccessibility, ATwoStateButtonIsNamedByItsFunctionNotItsStateText)
{
    QWidget window;
    auto* gate = new ToggleButton(&window);
    gate->SetStateTexts(QStringLiteral("ON"), QStringLiteral("OFF"));
    gate->setAccessibleName(QStringLiteral("Mic Gate"));
    QAccessibleInterface* i = Iface(gate);
    gate->Click();
    EXPECT_EQ(gate->Caption(), "ON");
    EXPECT_EQ(i->text(QAccessible::Name), "Mic Gate");
    EXPECT_TRUE(i->state().checked);
}

TEST(ValueBoxAccessibility, AReadoutTakesNoFocusOrSelectionAndStaysReadable)
{
    QWidget window;
    window.resize(200, 100);
    auto* readout = new ValueBox(&window);
    readout->setGeometry(10, 10, 80, 22);
    readout->SetReadOnly(true);
    readout->SetText(QStringLiteral("-10.0dB"));
    readout->setAccessibleName(QStringLiteral("Mic Gain value"));
    auto* stepper = new ValueBox(&window);
    stepper->setGeometry(10, 40, 80, 22);
    stepper->SetReadOnly(true);
    stepper->SetStepping(true);
    auto* entry = new ValueBox(&window);
    entry->setGeometry(10, 70, 80, 22);
    ASSERT_TRUE(ShowActive(&window));

    EXPECT_EQ(readout->focusPolicy(), Qt::NoFocus);
    QTest::mouseDClick(readout, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(readout->hasFocus());
    EXPECT_FALSE(readout->hasSelectedText());
    QAccessibleInterface* i = Iface(readout);
    EXPECT_EQ(i->role(), QAccessible::EditableText);
    EXPECT_TRUE(i->state().readOnly);
    EXPECT_FALSE(i->state().focusable);
    EXPECT_EQ(i->text(QAccessible::Name), "Mic Gain value");
    EXPECT_EQ(i->text(QAccessible::Value), "-10.0dB");
    ASSERT_NE(i->textInterface(), nullptr);
    EXPECT_EQ(i->textInterface()->text(0, i->textInterface()->characterCount()), "-10.0dB");
    // Its face is not an entry's: the text stands on a face of its own, as
    // the screen shows it.
    const std::optional<TextOnScreen> shown = MeasureText(readout);
    ASSERT_TRUE(shown.has_value());
    EXPECT_NE(shown->background, readout->palette().color(QPalette::Base)) << Describe(*shown);
    EXPECT_GE(shown->ratio, kWcagTextContrast) << Describe(*shown);

    QTest::mouseClick(stepper, Qt::LeftButton);
    EXPECT_TRUE(stepper->hasFocus());
    EXPECT_EQ(Iface(stepper)->role(), QAccessible::SpinBox);
    EXPECT_TRUE(Iface(stepper)->state().focusable);

    EXPECT_TRUE(Iface(entry)->state().editable);
    EXPECT_FALSE(Iface(entry)->state().readOnly);
}

// A lamp (the compressor's) says whether it is lit; it is read, not
// operated. (Its changes go out as a switch's do, which the screen reader
// test under X hears.)
TEST(LedAccessibility, SaysWhetherItIsLit)
{
    QWidget window;
    auto* led = new Led(&window);
    led->setAccessibleName(QStringLiteral("Out1 compressor"));
    QAccessibleInterface* i = Iface(led);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->text(QAccessible::Name), "Out1 compressor");
    EXPECT_TRUE(i->state().checkable);
    EXPECT_TRUE(i->state().readOnly);
    EXPECT_FALSE(i->state().focusable);
    EXPECT_FALSE(i->state().checked);

    led->SetActive(true);
    EXPECT_TRUE(i->state().checked);
    led->SetActive(false);
    EXPECT_FALSE(i->state().checked);
}

TEST(ComboBoxAccessibility, IsNamedByItsNameAndValuedByItsItem)
{
    QWidget window;
    auto* combo = new ComboBox(&window);
    combo->SetItems({"Peak", "Low Shelf"});
    combo->SetItemIndex(1);
    combo->setAccessibleName(QStringLiteral("Music band 3 Type"));
    QAccessibleInterface* i = Iface(combo);
    EXPECT_EQ(i->role(), QAccessible::ComboBox);
    EXPECT_EQ(i->text(QAccessible::Name), "Music band 3 Type");
    EXPECT_EQ(i->text(QAccessible::Value), "Low Shelf");
}

// Captions in the colours that the window gives them, some fixed from
// outside (black and yellow input signals, the lime page in front), read
// off the screen in every state the button can be drawn in.
struct CaptionCase {
    const char* name;
    QColor font;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class CaptionContrast : public testing::TestWithParam<CaptionCase> {
protected:
    void SetUp() override
    {
        window.resize(240, 120);
        button = new BitmapButton(&window);
        button->setGeometry(20, 20, 120, 26);
        button->SetCaption(QStringLiteral("Mute"));
        button->SetGroupIndex(1);
        button->SetAllowAllUp(true);
        button->SetFontColor(GetParam().font);
        ASSERT_TRUE(ShowActive(&window));
    }

    // The caption in one state: up or down, with the pointer away or over
    // it, pressed or not.
    TextOnScreen Shown(const char* state, bool down, bool hover, bool pressed)
    {
        button->SetDown(down);
        QTest::mouseMove(&window, hover ? button->geometry().center() : QPoint(220, 110));
        EXPECT_EQ(button->underMouse(), hover) << state;
        button->setDown(pressed);
        const std::optional<TextOnScreen> shown = MeasureText(button);
        SaveScreenshot(&window, QStringLiteral("caption_%1_%2")
                                    .arg(QLatin1String(GetParam().name), QString::fromLatin1(state).replace(' ', '_')));
        button->setDown(false);
        EXPECT_TRUE(shown.has_value()) << state << ": no caption on screen";
        if (!shown)
            return {};
        EXPECT_GE(shown->ratio, kWcagTextContrast) << state << ": " << Describe(*shown);
        if (button->isEnabled()) {
            EXPECT_EQ(shown->text, GetParam().font) << state << ": the caption keeps its colour";
        }
        return *shown;
    }

    QWidget window;
    BitmapButton* button = nullptr;
};

TEST_P(CaptionContrast, ReadsOnTheButtonInEveryState)
{
    const TextOnScreen up = Shown("up", false, false, false);
    const TextOnScreen upHover = Shown("up pointer over", false, true, false);
    const TextOnScreen upPressed = Shown("up pressed", false, true, true);
    const TextOnScreen down = Shown("down", true, false, false);
    const TextOnScreen downHover = Shown("down pointer over", true, true, false);
    const TextOnScreen downPressed = Shown("down pressed", true, true, true);
    button->setEnabled(false);
    Shown("up disabled", false, false, false);
    Shown("down disabled", true, false, false);

    // The feedback stays: the pointer over the button lightens the face
    // behind the caption, a press darkens it.
    EXPECT_GT(upHover.backgroundLuminance, up.backgroundLuminance);
    EXPECT_LT(upPressed.backgroundLuminance, upHover.backgroundLuminance);
    EXPECT_GT(downHover.backgroundLuminance, down.backgroundLuminance);
    EXPECT_LT(downPressed.backgroundLuminance, downHover.backgroundLuminance);
}

INSTANTIATE_TEST_SUITE_P(Colours, CaptionContrast,
                         testing::Values(CaptionCase{"White", Qt::white}, CaptionCase{"Black", Qt::black},
                                         CaptionCase{"Yellow", QColor(0xFF, 0xFF, 0x00)},
                                         CaptionCase{"Lime", QColor(0x00, 0xFF, 0x00)}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// Reading order of blocks laid out by geometry: a caption row above, a
// column of stacked blocks, a grid of blocks read row by row, a tall block
// beside the grid, and two pages stacked in one place.
TEST(ReadingOrder, TopToBottomLeftToRightWithGridsRowByRow)
{
    QWidget window;
    window.resize(600, 400);
    struct Block {
        const char* name;
        QRect place;
    };
    const Block blocks[] = {
        {"f", QRect(200, 40, 60, 100)},  {"top", QRect(0, 0, 600, 30)}, {"b", QRect(0, 40, 150, 100)},
        {"c", QRect(0, 160, 150, 90)}, {"e", QRect(200, 150, 60, 100)}, {"g", QRect(270, 40, 60, 100)},
        {"h", QRect(270, 150, 60, 100)}, {"tall", QRect(340, 40, 60, 210)},
    };
    for (const Block& b : blocks) {
        auto* button = new BitmapButton(&window);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.place);
    }
    // Two pages in one place, each with a control; the first made reads first.
    for (const char* page : {"page1", "page2"}) {
        auto* holder = new QWidget(&window);
        holder->setGeometry(0, 300, 600, 80);
        auto* button = new BitmapButton(holder);
        button->setObjectName(QString::fromLatin1(page));
        button->setGeometry(10, 10, 50, 20);
    }
    QStringList order;
    for (QWidget* w : ReadingOrder(&window)) {
        order << w->objectName();
    }
    EXPECT_EQ(order.join(u' ').toStdString(), "top b c f g e h tall page1 page2");
}

TEST(CaptionContrast, AFaceThatReadsStaysAsItIs)
{
    const QColor face(0x3A, 0x46, 0x58);
    EXPECT_EQ(FaceForText(face, Qt::white), face);
    EXPECT_NE(FaceForText(face, Qt::black), face);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
}

} // namespace
