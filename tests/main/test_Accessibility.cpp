// What a screen reader and a keyboard user get of the main window, read
// through Qt's accessibility interfaces as assistive technology reads them:
// every control that can be reached is named, in the interface language and
// apart from its neighbours; faders read as their boxes show them and take
// a value as a mouse step does; buttons that stay down say so; limiters
// step by keys; Tab reads each page in order and the focus stays on the page
// in front.

#include <QAccessible>
#include <QLocale>
#include <QRegularExpression>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "controls/LMyFFTDraw.h"
#include "controls/MyPEQHpLp.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_ChannelPage.h"
#include "support_ConnectionRig.h"
#include "support_MainWindow.h"
#include "support_TextContrast.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/Slider.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"
#include "TestLanguages.h"
#include "TestWindows.h"

namespace {

QAccessibleInterface* Iface(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// The groups on screen while a page is in front: the page's own and the
// window's frame (top bar and preset bar).
QList<QWidget*> ScreenGroups(const TfmMain* main, int page)
{
    QList<QWidget*> groups;
    for (const QString& name : {QStringLiteral("rzgFunction"), QStringLiteral("rzgFft") + TfmMain::PageSuffix(page),
                                QStringLiteral("rzgParam") + TfmMain::PageSuffix(page), QStringLiteral("rzgPreset")}) {
        groups << main->FindComponent<QWidget>(name);
    }
    return groups;
}

bool IsControl(const QWidget* w)
{
    return dynamic_cast<const Slider*>(w) || dynamic_cast<const BitmapButton*>(w) ||
           dynamic_cast<const QLineEdit*>(w) || dynamic_cast<const ComboBox*>(w) ||
           dynamic_cast<const LMyFFTDraw*>(w) || dynamic_cast<const TMyPEQHpLp*>(w) ||
           dynamic_cast<const Led*>(w) || dynamic_cast<const QToolButton*>(w) ||
           dynamic_cast<const QTableWidget*>(w) || dynamic_cast<const QProgressBar*>(w);
}

// The controls that a user can reach on a page: those on screen, read by
// the screen reader's review or stopped at by Tab.
QList<QWidget*> ReachableControls(const TfmMain* main, int page)
{
    QList<QWidget*> controls;
    for (QWidget* group : ScreenGroups(main, page)) {
        for (QWidget* w : group->findChildren<QWidget*>()) {
            if (IsControl(w) && w->isVisibleTo(const_cast<TfmMain*>(main)) && w->width() > 2) {
                controls << w;
            }
        }
    }
    return controls;
}

std::string Describe(const QWidget* w)
{
    const QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    return w->objectName().toStdString() + " \"" + (i ? i->text(QAccessible::Name).toStdString() : "") + "\"";
}

// Where a fader's value shows: the value box of its name; the equaliser
// sliders of the subwoofer and effect pages show theirs in labels.
QWidget* ValueShownBy(const TfmMain* main, const Slider* slider)
{
    const QString rest = slider->objectName().mid(2);
    if (rest.startsWith(QLatin1String("Eq")) && (rest.endsWith(QLatin1String("Out3")) || rest.endsWith(QLatin1String("Out5")))) {
        return main->FindComponent<QWidget>(QStringLiteral("lb") + rest);
    }
    return main->FindComponent<QWidget>(QStringLiteral("cvd") + rest);
}

// A display's text as its number, the decimals it shows and the rest of
// the text (the unit): "-10.0dB" is -10.0, 1 and "dB".
struct ShownValue {
    bool valid = false;
    double value = 0.0;
    int decimals = 0;
    QString unit;
};

ShownValue ShownNumberOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("([-+]?[0-9]+)(?:\\.([0-9]*))?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return {};
    ShownValue v;
    v.value = QLocale::c().toDouble(m.captured(0), &v.valid);
    v.decimals = int(m.captured(2).size());
    v.unit = (text.left(m.capturedStart(0)) + u' ' + text.mid(m.capturedEnd(0))).simplified();
    return v;
}

struct PageCase {
    const char* name;
    int page;
};
const PageCase kPages[] = {{"Gain", TfmMain::kGainPage}, {"Music", 1}, {"Mic", 0},   {"Effect", 6},
                           {"Main", 2},                  {"Centre", 3}, {"Woofer", 4}, {"Aux", 5}};

using PageAndLanguage = std::tuple<PageCase, const char*>;

class EveryPage : public MainWindowTest, public testing::WithParamInterface<PageAndLanguage> {
protected:
    void ShowPage(int page)
    {
        Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(page))->Click();
        Settle();
    }
};

TEST_P(EveryPage, EveryControlHasANameOfItsOwnFadersReadTheirBoxesAndButtonsTheirState)
{
    const auto& [pageCase, language] = GetParam();
    ChooseLanguage(language);
    ShowPage(pageCase.page);
    std::map<QString, std::string> named;
    int faders = 0;
    int toggles = 0;
    for (QWidget* w : ReachableControls(Main(), pageCase.page)) {
        QAccessibleInterface* i = Iface(w);
        ASSERT_NE(i, nullptr) << Describe(w);
        const QString name = i->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << "no name: " << Describe(w);
        const auto [it, fresh] = named.emplace(name, Describe(w));
        EXPECT_TRUE(fresh || name.isEmpty()) << "the same name twice: " << Describe(w) << " and " << it->second;
        if (auto* slider = dynamic_cast<Slider*>(w)) {
            ++faders;
            QWidget* display = ValueShownBy(Main(), slider);
            ASSERT_NE(display, nullptr) << Describe(w);
            const QString shown = display->property("text").toString();
            EXPECT_EQ(i->text(QAccessible::Value), shown) << Describe(w);
            // The Value interface carries the number shown, in the shown
            // unit, with the shown decimals as its step, within a range in
            // that same unit; the unit is the description.
            ASSERT_NE(i->valueInterface(), nullptr);
            const ShownValue number = ShownNumberOf(shown);
            ASSERT_TRUE(number.valid) << Describe(w) << " shows " << shown.toStdString();
            const double current = i->valueInterface()->currentValue().toDouble();
            const double minimum = i->valueInterface()->minimumValue().toDouble();
            const double maximum = i->valueInterface()->maximumValue().toDouble();
            EXPECT_DOUBLE_EQ(current, number.value) << Describe(w) << " shows " << shown.toStdString();
            EXPECT_DOUBLE_EQ(i->valueInterface()->minimumStepSize().toDouble(), std::pow(10.0, -number.decimals))
                << Describe(w) << " shows " << shown.toStdString();
            EXPECT_LT(minimum, maximum) << Describe(w);
            EXPECT_TRUE(minimum <= current && current <= maximum)
                << Describe(w) << ": " << minimum << " <= " << current << " <= " << maximum;
            EXPECT_EQ(i->text(QAccessible::Description), number.unit) << Describe(w) << " shows " << shown.toStdString();
        }
        if (auto* button = dynamic_cast<BitmapButton*>(w); button && button->GroupIndex() > 0) {
            ++toggles;
            EXPECT_TRUE(i->state().checkable) << Describe(w);
            EXPECT_EQ(bool(i->state().checked), button->Down()) << Describe(w);
        }
    }
    EXPECT_GT(faders, 0);
    EXPECT_GT(toggles, 0);
    QAccessibleInterface* tab = Iface(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(pageCase.page)));
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_TRUE(tab->state().selected) << "the page button in front";
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndLanguages, EveryPage, testing::Combine(testing::ValuesIn(kPages), testing::ValuesIn(TestLanguageItems())),
    [](const testing::TestParamInfo<PageAndLanguage>& info) {
        return std::string(std::get<0>(info.param).name) + TestLanguageName(TestLanguageOf(std::get<1>(info.param)));
    });

// Names are the window's own texts, joined where a caption repeats.
struct NameCase {
    const char* control;
    const char* english;
    const char* chinese;
};

using NameTest = MainWindowTest;

TEST_F(NameTest, NamesComeFromTheWindowsTextsAndFollowTheLanguage)
{
    const NameCase cases[] = {
        {"isGainBackupInA", "Mic Gain", "话筒 增益"},
        {"cvdGainBackupInA", "Mic Gain value", "话筒 增益 数值"},
        {"cvdLimitBackupInB", "Music Limiter", "音乐 限幅器"},
        {"rzsLimitAddBackupOut5", "Effect Limiter +", "效果 限幅器 +"},
        {"rzbGainMuteBackupOut2", "Center MUTE", "中置 静音"},
        {"rzbGainMuteOut2", "Center MUTE", "中置 静音"},
        {"rzbLowCutBypassInB", "Music LowCut Bypass", "音乐 低切 旁通"},
        {"isEqFreqInB", "Music PEQ Parameter Freq", "音乐 均衡参数 频率"},
        {"rzbGateInA", "Mic Gate", "话筒 噪声门"},
        {"isLDelayOut1", "LR L Delay", "主输出 左延时"},
        {"cvdLMeterOut1", "LR L Delay distance", "主输出 左延时 距离"},
        // The echo's and the reverb's controls say their block; the
        // reverb's cuts are no equaliser cut types ("Low Cut", "High Cut").
        {"isEchoRepeat", "Effect Echo Repeat", "效果 回声 重复"},
        {"isEchoDouble", "Effect Echo Double", "效果 回声 双重"},
        {"isRvbTime", "Effect Reverb Time", "效果 混响 时间"},
        {"isRvbPreDelay", "Effect Reverb PreDly", "效果 混响 预延时"},
        {"isRvbLowCut", "Effect Reverb high-pass filter", "效果 混响 高通滤波"},
        {"isRvbHighCut", "Effect Reverb low-pass filter", "效果 混响 低通滤波"},
    };
    for (const char* language : {"English", "ChineseSimplified"}) {
        ChooseLanguage(language);
        const bool english = std::string(language) == "English";
        for (const NameCase& c : cases) {
            QWidget* w = Main()->FindComponent<QWidget>(QString::fromLatin1(c.control));
            ASSERT_NE(w, nullptr) << c.control;
            EXPECT_EQ(Iface(w)->text(QAccessible::Name).toStdString(), english ? c.english : c.chinese) << c.control;
        }
        // The band tables' rows and columns.
        auto* table = Main()->FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeqInB"));
        QAccessibleTableInterface* grid = Iface(table)->tableInterface();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), 7);
        EXPECT_EQ(grid->cellAt(2, 1)->text(QAccessible::Name).toStdString(),
                  english ? "Music band 3 Frequency" : "音乐 频段 3 频率");
        EXPECT_EQ(grid->cellAt(2, 1)->tableCellInterface()->rowHeaderCells().first()->object(),
                  Main()->FindComponent<QObject>(QStringLiteral("rzbEq3InB")));
    }
}

TEST_F(NameTest, CurvesSayWhatTheyShow)
{
    ChooseLanguage("English");
    auto* plot = Main()->FindComponent<LMyFFTDraw>(QStringLiteral("fftDrawInB"));
    QAccessibleInterface* i = Iface(plot);
    EXPECT_EQ(i->text(QAccessible::Name), "Music curve");
    auto* table = Main()->FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeqInB"));
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbEq3InB"))->Click();
    const QString description = i->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(QStringLiteral("Music: 7 bands; band 3 selected: "))) << description.toStdString();
    EXPECT_TRUE(description.contains(TMyPEQHpLp::FrequencyText(table->GetFreqValue(2)))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Q ") + TMyPEQHpLp::QText(table->GetQValue(2)))) << description.toStdString();
    // A band changed in the table changes the description.
    table->SetGainValue(2, -4.5f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(i->text(QAccessible::Description).contains(QStringLiteral("-4.5dB")))
        << i->text(QAccessible::Description).toStdString();
    EXPECT_EQ(Iface(Main()->FindComponent<QWidget>(QStringLiteral("fftGainOut5")))->text(QAccessible::Description),
              "Effect: 5 bands");
}

// A button that stays down tells it, after a click and after a set from
// code (a refresh from the model); its twin on the other page follows, and
// the others of its group let go.
struct ToggleCase {
    const char* name;
    int page;
    const char* clicked;
    std::vector<const char*> twins;
    std::vector<const char*> released;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class Toggles : public MainWindowTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, CheckedFollowsAClick)
{
    const ToggleCase& c = GetParam();
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(c.page))->Click();
    auto* button = Main()->FindComponent<BitmapButton>(QString::fromLatin1(c.clicked));
    ASSERT_NE(button, nullptr);
    const bool before = Iface(button)->state().checked;
    QTest::mouseClick(button, Qt::LeftButton);
    const bool after = Iface(button)->state().checked;
    EXPECT_EQ(after, button->AllowAllUp() ? !before : true);
    EXPECT_EQ(after, button->Down());
    for (const char* name : c.twins) {
        EXPECT_EQ(bool(Iface(Main()->FindComponent<QObject>(QString::fromLatin1(name)))->state().checked), after) << name;
    }
    for (const char* name : c.released) {
        EXPECT_FALSE(Iface(Main()->FindComponent<QObject>(QString::fromLatin1(name)))->state().checked) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Toggles,
    testing::Values(ToggleCase{"Mute", 2, "rzbGainMuteOut1", {"rzbGainMuteBackupOut1"}, {}},
                    ToggleCase{"MuteOnTheGainPage", 7, "rzbGainMuteBackupOut3", {"rzbGainMuteOut3"}, {}},
                    ToggleCase{"InputSelection", 1, "rzbIn3", {"rzbBackupIn3"}, {"rzbIn0", "rzbBackupIn0"}},
                    ToggleCase{"Gate", 1, "rzbGateInB", {}, {}},
                    ToggleCase{"Polarity", 3, "rzbPhaseOut2", {}, {}},
                    ToggleCase{"LowCutBypass", 0, "rzbLowCutBypassInA", {}, {}},
                    ToggleCase{"Feedback", 0, "rzbFbtLevel4", {}, {"rzbFbtLevel0"}},
                    ToggleCase{"AllMute", 7, "rzbAllMute", {}, {}},
                    ToggleCase{"BandButton", 1, "rzbEq3InB", {}, {"rzbEq1InB"}},
                    ToggleCase{"Page", 7, "rzbMenuInB", {}, {"rzbMenuGain"}}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(NameTest, CheckedFollowsARefreshFromTheModel)
{
    LUnitControl* unit = Main()->GetUnit();
    Main()->SetSendSuppressed(1);
    unit->SetMute(1, 1, true);
    unit->SetMusicInput(4);
    unit->SetAutoMute(0, true);
    unit->SetPolarity(2, true);
    Main()->SetSendSuppressed(0);
    Main()->UpdateAll(unit);
    for (const char* name : {"rzbGainMuteOut2", "rzbGainMuteBackupOut2", "rzbIn4", "rzbBackupIn4", "rzbGateInA", "rzbInvRvb"}) {
        EXPECT_TRUE(Iface(Main()->FindComponent<QObject>(QString::fromLatin1(name)))->state().checked) << name;
    }
    EXPECT_FALSE(Iface(Main()->FindComponent<QObject>(QStringLiteral("rzbIn0")))->state().checked);
}

// The limiters by keyboard: their boxes take the focus and step by the
// arrow and page keys as the buttons do, and send what a click sends.
struct LimitKeyCase {
    const char* name;
    int page;
    const char* box;
    const char* twin;
    Qt::Key key;
    int step; // in limiter positions; the limiter stays within its range
};

void PrintTo(const LimitKeyCase& c, std::ostream* os) { *os << c.name; }

class LimiterKeys : public EqPageTest, public testing::WithParamInterface<LimitKeyCase> {};

TEST_P(LimiterKeys, StepTheLimiterAsTheButtonsDo)
{
    const LimitKeyCase& c = GetParam();
    Find<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(c.page))->Click();
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    auto* box = Find<ValueBox>(QString::fromLatin1(c.box));
    const QString x = QString::fromLatin1(c.box).endsWith(QLatin1String("Out5")) ? QStringLiteral("Out5")
                                                                                : QString::fromLatin1(c.box).right(3);
    auto* ud = Find<UpDown>(QStringLiteral("udLimit") + x);
    const int before = ud->Position();
    const int after = std::clamp(before + c.step, ud->Min(), ud->Max());
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus()) << "the limiter box takes the focus";
    ClearSent();
    QTest::keyClick(box, c.key);
    EXPECT_EQ(ud->Position(), after);
    EXPECT_TRUE(box->hasFocus()) << "the focus stays on the box";
    EXPECT_EQ(Find<ValueBox>(QString::fromLatin1(c.twin))->Text(), box->Text());
    ASSERT_EQ(FramesOf(QVT_LIMIT).size(), 1u);

    // A click on the button of that direction sends the same.
    const std::vector<SentFrame> byKey = FramesOf(QVT_LIMIT);
    ud->SetPosition(before);
    ClearSent();
    const bool up = c.step > 0;
    for (int i = 0; i < std::max(1, std::abs(after - before)); ++i) {
        Find<BitmapButton>(QString::fromLatin1(up ? "rzsLimitAdd" : "rzsLimitSub") + x)->Click();
    }
    EXPECT_EQ(FramesOf(QVT_LIMIT).back().frame, byKey.back().frame);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LimiterKeys,
    testing::Values(LimitKeyCase{"MicDown", 0, "cvdLimitInA", "cvdLimitBackupInA", Qt::Key_Down, -1},
                    LimitKeyCase{"MusicPageDown", 1, "cvdLimitInB", "cvdLimitBackupInB", Qt::Key_PageDown, -6},
                    LimitKeyCase{"GainPageMicDown", 7, "cvdLimitBackupInA", "cvdLimitInA", Qt::Key_Down, -1},
                    LimitKeyCase{"EffectUp", 6, "cvdLimitOut5", "cvdLimitBackupOut5", Qt::Key_Up, 1},
                    LimitKeyCase{"EffectPageDown", 7, "cvdLimitBackupOut5", "cvdLimitOut5", Qt::Key_PageDown, -5}),
    [](const testing::TestParamInfo<LimitKeyCase>& info) { return std::string(info.param.name); });

// Tab reads each page top to bottom and left to right, the preset bar last;
// it stops at no panel and at nothing without a name, and once in a group
// of buttons of which one stays down (at the one that is down).
struct TabCase {
    const char* name;
    int page;
    std::vector<const char*> inOrder;
    std::vector<const char*> passedBy;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class TabOrder : public MainWindowTest, public testing::WithParamInterface<TabCase> {};

TEST_P(TabOrder, FollowsTheReadingOrderOfThePage)
{
    const TabCase& c = GetParam();
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(c.page))->Click();
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    QWidget* start = Main()->FindComponent<QWidget>(QStringLiteral("rzbMenuGain"));
    start->setFocus(Qt::TabFocusReason);
    std::vector<QString> stops;
    for (QWidget* w = start; stops.empty() || w != start;) {
        ASSERT_LT(stops.size(), 400u);
        stops.push_back(w->objectName());
        ASSERT_FALSE(Iface(w)->text(QAccessible::Name).isEmpty()) << "Tab stops at " << Describe(w);
        ASSERT_FALSE(dynamic_cast<GroupBox*>(w)) << "Tab stops at a panel: " << Describe(w);
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
    }
    std::size_t at = 0;
    for (const char* name : c.inOrder) {
        const auto found = std::find(stops.begin() + std::ptrdiff_t(at), stops.end(), QString::fromLatin1(name));
        ASSERT_NE(found, stops.end()) << name << " is not reached after " << (at ? stops[at - 1].toStdString() : "") << " in " << QStringList(stops.begin(), stops.end()).join(u' ').toStdString();
        at = std::size_t(found - stops.begin()) + 1;
    }
    EXPECT_EQ(stops.back(), "rzbAllMute") << "the preset bar comes last";
    for (const char* name : c.passedBy) {
        EXPECT_EQ(std::find(stops.begin(), stops.end(), QString::fromLatin1(name)), stops.end())
            << "Tab stops at " << name << ", which is not down in its group";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TabOrder,
    testing::Values(
        TabCase{"Gain", 7,
                {"rzbMenuGain", "rzbMenuLink", "rzbBackupIn0", "isGainBackupInA", "cvdLimitBackupInA",
                 "isGainBackupInB", "cvdLimitBackupInB", "isGainBackupOut5", "cvdLimitBackupOut5", "isGainBackupOut1",
                 "rzbGainMuteBackupOut1", "isGainBackupOut4", "rzbGainMuteBackupOut4", "bStore", "bRecall", "rzbAllMute"},
                {"rzbBackupIn1", "rzbBackupIn4"}},
        TabCase{"Music", 1,
                {"vrbEqResetInB", "vrbEqShowAllInB", "rzbEq1InB", "rzbIn0", "isEqFreqInB",
                 "isEqGainInB", "isGainInB", "cvdLimitInB", "rzbGateInB", "rzsBBESetup", "isLowCutFreqInB",
                 "rzcLowCutSlopInB", "rzbLowCutBypassInB", "isDvdGain", "isBgmGain", "bStore"},
                {"rzbEq2InB", "rzbEq7InB", "rzbIn1", "rzbIn4"}},
        TabCase{"Effect", 6,
                {"rzbEq1Out5", "isEqFreqOut5", "isEqGainOut5", "cvdLimitOut5", "isEchoGain", "isEchoRepeat",
                 "isEchoDouble", "rzbInvEcho", "rzbEchoMode", "isRvbGain", "isRvbTime", "rzbInvRvb", "isGainOut5",
                 "bStore"},
                {"rzbEq2Out5", "rzbEq5Out5"}}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// A group of buttons of which one stays down is one Tab stop, the one that
// is down; Right or Down presses the next, Left or Up the one before, and
// the focus goes with the press.
struct GroupCase {
    const char* name;
    int page;
    const char* first;
    const char* second;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class ButtonGroups : public MainWindowTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(ButtonGroups, AreOneTabStopAndTheArrowsMoveWithinThem)
{
    const GroupCase& c = GetParam();
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(c.page))->Click();
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    auto* first = Main()->FindComponent<BitmapButton>(QString::fromLatin1(c.first));
    auto* second = Main()->FindComponent<BitmapButton>(QString::fromLatin1(c.second));
    ASSERT_TRUE(first && second);
    first->Click();
    const auto tabStop = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
    EXPECT_TRUE(tabStop(first));
    EXPECT_FALSE(tabStop(second));
    first->setFocus(Qt::TabFocusReason);
    for (const Qt::Key next : {Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(QApplication::focusWidget(), next);
        EXPECT_TRUE(second->Down()) << QTest::toString(next);
        EXPECT_FALSE(first->Down());
        EXPECT_EQ(QApplication::focusWidget(), second) << Describe(QApplication::focusWidget());
        EXPECT_TRUE(tabStop(second));
        EXPECT_FALSE(tabStop(first));
        QTest::keyClick(QApplication::focusWidget(), next == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Up);
        EXPECT_TRUE(first->Down());
        EXPECT_EQ(QApplication::focusWidget(), first) << Describe(QApplication::focusWidget());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ButtonGroups,
    testing::Values(GroupCase{"InputChoice", 1, "rzbIn0", "rzbIn1"},
                    GroupCase{"GainPageInputChoice", TfmMain::kGainPage, "rzbBackupIn0", "rzbBackupIn1"},
                    GroupCase{"MicBands", 0, "rzbEq1InA", "rzbEq2InA"},
                    GroupCase{"WooferBands", 4, "rzbEq1Out3", "rzbEq2Out3"}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// Ctrl+Page Down and Ctrl+Tab bring the next page to the front, Ctrl+Page
// Up and Ctrl+Shift+Tab the one before, in the order of the page buttons
// from left to right, round from the last to the first; the focus goes to
// the page in front.
TEST_F(NameTest, ControlPageKeysSwitchPagesInTheOrderOfThePageButtons)
{
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    Main()->FindComponent<QWidget>(QStringLiteral("bStore"))->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* page;
    };
    const Step steps[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, "InB"},
        {Qt::Key_Tab, Qt::ControlModifier, "InA"},
        {Qt::Key_PageUp, Qt::ControlModifier, "InB"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Gain"},
        {Qt::Key_PageUp, Qt::ControlModifier, "Out4"},
        {Qt::Key_PageDown, Qt::ControlModifier, "Gain"},
    };
    for (const Step& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        const QString page = QLatin1String(step.page);
        EXPECT_TRUE(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + page)->Down()) << step.page;
        EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParam") + page)->isVisible()) << step.page;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParam") + page)->isAncestorOf(focus)
                    || Main()->FindComponent<QWidget>(QStringLiteral("rzgFft") + page)->isAncestorOf(focus))
            << step.page << ": " << Describe(focus);
    }
}

// After a menu command the focus is on the page in front, on a named
// control, wherever it was before.
TEST_F(NameTest, AMenuCommandLeavesTheFocusOnThePageInFront)
{
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr) << "the window starts with the focus on a control";
    EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParamGain"))->isAncestorOf(start)) << Describe(start);
    Main()->FindComponent<QWidget>(QStringLiteral("bStore"))->setFocus(Qt::TabFocusReason);
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenuOut1"))->Click();
    for (const char* item : {"Effect1", "Memorize", "English"}) {
        Item(item)->trigger();
        Settle();
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << item;
        EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParamOut1"))->isAncestorOf(w) ||
                    Main()->FindComponent<QWidget>(QStringLiteral("rzgFftOut1"))->isAncestorOf(w))
            << item << ": " << Describe(w);
        EXPECT_FALSE(Iface(w)->text(QAccessible::Name).isEmpty()) << item;
    }
}

// The demo mode of the scan dialog gives the window back with the focus on
// a named control of the page in front. The scan looks only at a port
// folder of the test's own, which holds no port.
using DemoTest = ConnectionTest;

TEST_F(DemoTest, DemoModeLeavesTheFocusOnThePageInFront)
{
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    StartConnect();
    ASSERT_TRUE(RunUntil([] {
        QWidget* scan = ProjectWindow(QStringLiteral("fmNetwork"));
        auto* demo = scan ? scan->findChild<BitmapButton*>(QStringLiteral("btnExit")) : nullptr;
        if (demo == nullptr || !scan->isVisible() || !demo->isEnabled()) {
            return false;
        }
        demo->Click();
        return true;
    }));
    RunFor(std::chrono::milliseconds(50));
    QApplication::setActiveWindow(Main());
    Settle();
    QWidget* w = Main()->focusWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParamGain"))->isAncestorOf(w)) << Describe(w);
    EXPECT_FALSE(Iface(w)->text(QAccessible::Name).isEmpty()) << Describe(w);
}

// A fader set through the accessibility interface sends what a step of the
// mouse sends, on the line to the processor.
struct FaderCase {
    const char* name;
    int page;
    const char* fader;
};

void PrintTo(const FaderCase& c, std::ostream* os) { *os << c.name; }

class FaderOnTheLine : public ConnectionTest, public testing::WithParamInterface<FaderCase> {};

TEST_P(FaderOnTheLine, AValueSetByAssistiveTechnologySendsWhatAMouseStepSends)
{
    using namespace std::chrono_literals;
    const FaderCase& c = GetParam();
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(c.page))->Click();
    QCoreApplication::processEvents();
    auto* slider = Main()->FindComponent<Slider>(QString::fromLatin1(c.fader));
    ASSERT_NE(slider, nullptr);
    const int before = slider->Position();
    QAccessibleValueInterface* value = Iface(slider)->valueInterface();
    ASSERT_NE(value, nullptr);
    const QVariant shownBefore = value->currentValue();

    // A press and release on the groove beyond the handle, towards the
    // maximum (the top, or the right end) unless the fader stands there:
    // one page step.
    const bool up = before < slider->Max();
    const bool vertical = slider->orientation() == Qt::Vertical;
    const QPoint far = vertical ? QPoint(slider->width() / 2, up ? 2 : slider->height() - 3)
                                : QPoint(up ? slider->width() - 3 : 2, slider->height() / 2);
    const std::vector<BSTM> byMouse = RequestsSentBy(unit, [&] {
        QTest::mousePress(slider, Qt::LeftButton, {}, far);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, far);
    });
    const int after = slider->Position();
    ASSERT_NE(after, before) << "the mouse moved the fader";
    ASSERT_FALSE(byMouse.empty());
    const QVariant shownAfter = value->currentValue();

    // The values as the screen reader read them, in the display's unit.
    RequestsSentBy(unit, [&] { value->setCurrentValue(shownBefore); });
    ASSERT_EQ(slider->Position(), before);
    const std::vector<BSTM> byAssistiveTechnology = RequestsSentBy(unit, [&] { value->setCurrentValue(shownAfter); });
    EXPECT_EQ(slider->Position(), after);
    EXPECT_EQ(byAssistiveTechnology, byMouse);
}

INSTANTIATE_TEST_SUITE_P(
    Faders, FaderOnTheLine,
    testing::Values(FaderCase{"MicLevel", 0, "isGainInA"}, FaderCase{"GainPageCentre", 7, "isGainBackupOut2"},
                    FaderCase{"EqGain", 1, "isEqGainInB"}, FaderCase{"LowCut", 1, "isLowCutFreqInB"},
                    FaderCase{"LeftDelay", 2, "isLDelayOut1"}, FaderCase{"EchoDelay", 6, "isEchoDelay"},
                    FaderCase{"Threshold", 4, "isCompThresholdOut3"}, FaderCase{"ReverbHighCut", 6, "isRvbHighCut"}),
    [](const testing::TestParamInfo<FaderCase>& info) { return std::string(info.param.name); });

// The dialogs, as their showing labels them: every control named apart
// from the others, the sliders reading their boxes, and each entry field
// named by the label beside it.
// Every dialog of the tests' list of windows, with its entry field.
using DialogCase = TestWindow;

class Dialogs : public MainWindowTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(Dialogs, EveryControlIsNamedAndEachFieldByItsLabel)
{
    const DialogCase& c = GetParam();
    ChooseLanguage("English");
    QWidget* dialog = ProjectWindow(QString::fromLatin1(c.name));
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    Settle();
    std::map<QString, std::string> named;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(dialog)) {
            continue;
        }
        const QString name = Iface(w)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << "no name: " << Describe(w);
        EXPECT_TRUE(named.emplace(name, Describe(w)).second) << "the same name twice: " << Describe(w);
        if (auto* slider = dynamic_cast<Slider*>(w)) {
            auto* box = dialog->findChild<ValueBox*>(QStringLiteral("cvd") + slider->objectName().mid(2));
            ASSERT_NE(box, nullptr) << Describe(w);
            EXPECT_EQ(Iface(w)->text(QAccessible::Value), box->Text()) << Describe(w);
        }
    }
    if (c.field != nullptr) {
        QWidget* field = dialog->findChild<QWidget*>(QString::fromLatin1(c.field));
        auto* label = dialog->findChild<Label*>(QString::fromLatin1(c.label));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Iface(field)->text(QAccessible::Name), label->text());
        const auto relations = Iface(field)->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations.first().first->object(), label);
    }
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Dialogs,
    testing::ValuesIn(TestWindowsOf({WindowKind::Dialog})),
    [](const testing::TestParamInfo<DialogCase>& info) { return TestWindowName(info.param); });

// Every text that a page shows reads against what lies behind it on the
// screen, in English and in Simplified Chinese: the buttons at rest, under
// the pointer and pressed, the labels, the value boxes, the combo boxes and
// the group captions; then the input buttons in both signal colours and the
// cut boxes in their drag colour. Read off the window's pixels
// (MeasureText). The band table's entries are left out: both the highlight
// and the entry's face are given from outside.
using ContrastCase = std::tuple<PageCase, const char*>;

class Contrast : public MainWindowTest, public testing::WithParamInterface<ContrastCase> {
protected:
    // The controls on screen that show a text of their own.
    std::vector<QWidget*> Shown(int page) const
    {
        std::vector<QWidget*> shown;
        for (QWidget* group : ScreenGroups(Main(), page)) {
            QList<QWidget*> widgets = group->findChildren<QWidget*>();
            widgets.prepend(group);
            for (QWidget* w : widgets) {
                QWidget* parent = w->parentWidget();
                const bool uncovered = w == group || parent->childAt(w->geometry().center()) == w ||
                                       w->isAncestorOf(parent->childAt(w->geometry().center()));
                const bool bandEntry = dynamic_cast<TMyPEQHpLp*>(parent) && dynamic_cast<ValueBox*>(w);
                const bool kind = dynamic_cast<QAbstractButton*>(w) || dynamic_cast<QLabel*>(w) ||
                                  dynamic_cast<ValueBox*>(w) || dynamic_cast<ComboBox*>(w) ||
                                  dynamic_cast<GroupBox*>(w);
                if (kind && w->isVisibleTo(Main()) && uncovered && !bandEntry) {
                    shown.push_back(w);
                }
            }
        }
        return shown;
    }

    // The control's text as the screen shows it, and for a button also
    // with the pointer over it and pressed.
    void ExpectReadable(QWidget* w, const std::string& when)
    {
        const std::string name = w->objectName().toStdString() + " " + when;
        const auto expect = [&](const std::string& state) {
            const std::optional<TextOnScreen> shown = MeasureText(w);
            if (!shown) {
                return; // no text on screen
            }
            ++measured;
            EXPECT_GE(shown->ratio, kWcagTextContrast) << name << state << ": " << Describe(*shown);
        };
        expect("");
        if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
            QTest::mouseMove(button);
            expect(", pointer over");
            button->setDown(true);
            expect(", pressed");
            button->setDown(false);
            QTest::mouseMove(Main(), QPoint(1, 1));
        }
    }

    int measured = 0;
};

TEST_P(Contrast, EveryTextReadsOnScreenInEveryState)
{
    const auto& [pageCase, language] = GetParam();
    const int page = pageCase.page;
    ChooseLanguage(language);
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + TfmMain::PageSuffix(page))->Click();
    Settle();
    SaveScreenshot(Main(), QStringLiteral("contrast_%1_%2").arg(QLatin1String(pageCase.name), QLatin1String(language)));
    for (QWidget* w : Shown(page)) {
        ExpectReadable(w, "at rest");
    }
    EXPECT_GT(measured, 10);

    // The colours that the processor's status and a drag give.
    std::set<QWidget*> recoloured;
    for (const QColor& signal : {QColor(Qt::black), QColor(Qt::yellow)}) {
        for (int k = 1; k <= 4; ++k) {
            for (const QString& name : {QStringLiteral("rzbIn%1").arg(k), QStringLiteral("rzbBackupIn%1").arg(k)}) {
                auto* button = Main()->FindComponent<BitmapButton>(name);
                button->SetFontColor(signal);
                recoloured.insert(button);
            }
        }
        for (const char* box : {"cvdLowCutFreqInA", "cvdLowCutFreqInB", "cvdLowCutFreqOut3", "cvdHighCutFreqOut3"}) {
            auto* valueBox = Main()->FindComponent<ValueBox>(QString::fromLatin1(box));
            valueBox->SetFontColor(QColor(0x00, 0x80, 0x00));
            recoloured.insert(valueBox);
        }
        for (QWidget* w : Shown(page)) {
            if (recoloured.count(w) != 0) {
                ExpectReadable(w, "signal " + signal.name().toStdString());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PagesAndLanguages, Contrast,
                         testing::Combine(testing::ValuesIn(kPages), testing::ValuesIn(TestLanguageItems())),
                         [](const testing::TestParamInfo<ContrastCase>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    TestLanguageName(TestLanguageOf(std::get<1>(info.param)));
                         });

} // namespace
