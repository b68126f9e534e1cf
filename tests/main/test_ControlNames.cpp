// Every control that the window's handlers look up by name exists, is of
// the class they expect, and starts with the Tag, range and state that the
// handlers rely on.

#include <QAction>
#include <QTest>

#include "controls/MyPEQHpLp.h"
#include "main/FMain.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/Slider.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"

namespace {

using ControlNamesTest = MainWindowTest;

// Channel suffixes in channel-index order: ChannelSuffixes checks that kAll[c] equals
// TfmMain::ChannelSuffix(c), and the loops below index EqBandCounts and the band tables with the
// same c, so this order must not change.
const QStringList kAll = {"InA", "InB", "Out1", "Out2", "Out3", "Out4", "Out5"};
// kVerticalEq and kHorizontalEq split kAll in two. The label names lbEqFreq, lbEqBw and lbEqGain
// are in the families of both, so those three are expected on all seven pages.
const QStringList kVerticalEq = {"InA", "InB", "Out1", "Out2", "Out4"};
const QStringList kHorizontalEq = {"Out3", "Out5"};
// The gain family is listed once for these six and once more for Out5 alone with the same
// prefixes, so together they expect isGain, cvdGain and the backup controls under every suffix in
// kAll.
const QStringList kLevels = {"InA", "InB", "Out1", "Out2", "Out3", "Out4"};
// Only these three pages are expected to have the limit controls; a limit name under any other
// suffix is never checked.
const QStringList kLimited = {"InA", "InB", "Out5"};
const QStringList kOutputs = {"Out1", "Out2", "Out3", "Out4"};
// Out1 is left out of the balance-effect pair; its rzgBalOut1 group is listed among the singles
// and expected hidden in HiddenControls.
const QStringList kBalanced = {"Out2", "Out3", "Out4"};

// Stands for the product of its two lists: each prefix is joined with each suffix, so two prefixes
// and two suffixes give four names.
struct Family {
    QStringList prefixes;
    QStringList suffixes;
};

// The names that the handlers build from a prefix and a channel suffix.
QStringList FamilyNames()
{
    // One row per family. For example {"rzbGate","lbGate"} with {"InA","InB"} yields rzbGateInA,
    // rzbGateInB, lbGateInA and lbGateInB. Some names come out of two rows (rzgFftInA from the
    // first and the last), and the list then holds them twice, so the test checks them twice.
    const Family families[] = {
        {{"rzgFft", "fftDraw", "lbFftChannel", "lbFftParam", "vrbEqReset", "vrbEqShowAll", "peqPeq", "isEqFreq", "isEqBw",
          "isEqGain", "rzgParam", "rzsEq", "lbGain"},
         kAll},
        {{"cvdEqFreq", "cvdEqBw", "cvdEqGain", "lbEqFreq", "lbEqBw", "lbEqGain", "lbEqParam"}, kVerticalEq},
        {{"lbEqFreq", "lbEqBw", "lbEqGain", "rzsEqFreq", "rzsEqBw", "rzsEqGain"}, kHorizontalEq},
        {{"isGain", "cvdGain", "isGainBackup", "cvdGainBackup", "lbGainBackup"}, kLevels},
        {{"isGain", "cvdGain", "isGainBackup", "cvdGainBackup", "lbGainBackup"}, {"Out5"}},
        {{"udLimit", "cvdLimit", "rzsLimitAdd", "rzsLimitSub", "udLimitBackup", "cvdLimitBackup", "rzsLimitAddBackup",
          "rzsLimitSubBackup", "lbLimit", "lbLimitBackup"},
         kLimited},
        {{"rzbGainMute", "rzbGainMuteBackup", "rzbPhase", "isBal", "cvdBal", "lbBalMusic", "lbBalMic", "rzgComp", "lbComp",
          "isCompThreshold", "cvdCompThreshold", "ilrCompLed", "rzbComp"},
         kOutputs},
        {{"rzbBalEff", "lbBal"}, kBalanced},
        {{"isLowCutFreq", "cvdLowCutFreq", "rzcLowCutSlop", "rzbLowCutBypass", "lbLowCutSlop"}, {"InA", "InB", "Out3"}},
        {{"isLDelay", "isRDelay", "cvdLDelay", "cvdRDelay", "cvdLMeter", "cvdRMeter", "lbLDelay", "lbRDelay"},
         {"Out1", "Out4"}},
        {{"isDelay", "cvdDelay", "cvdMeter", "lbDelay"}, {"Out2", "Out3"}},
        {{"rzbGate", "lbGate"}, {"InA", "InB"}},
        {{"rzbMenu", "rzgFft", "rzgParam"}, {"Gain", "InA", "InB", "Out1", "Out2", "Out3", "Out4", "Out5"}},
    };
    // Built with the prefix as the outer loop and the suffix as the inner one, so the names of one
    // prefix stay together in the list and in failure output.
    QStringList names;
    for (const Family& f : families) {
        for (const QString& p : f.prefixes) {
            for (const QString& s : f.suffixes) {
                names << p + s;
            }
        }
    }
    // Band buttons per page: rzbEq1 up to rzbEqN, with N taken from EqBandCounts for that page.
    // EqBandCounts must therefore have at least seven entries. The first arg fills %1 with the
    // band number, for example "rzbEq11%2", and the second fills %2 with the suffix, giving
    // rzbEq11InA.
    for (int c = 0; c < 7; ++c) {
        for (int n = 1; n <= TfmMain::EqBandCounts[static_cast<std::size_t>(c)]; ++n) {
            names << QStringLiteral("rzbEq%1%2").arg(n).arg(kAll[c]);
        }
    }
    // Seven level buttons, rzbFbtLevel0 through rzbFbtLevel6.
    for (int k = 0; k <= 6; ++k) {
        names << QStringLiteral("rzbFbtLevel%1").arg(k);
    }
    // Index 0 is included along with the four source buttons. rzbIn0 and rzbBackupIn0 start down
    // in group 1, while captions are only checked for 1 to 4.
    for (int k = 0; k <= 4; ++k) {
        names << QStringLiteral("rzbIn%1").arg(k) << QStringLiteral("rzbBackupIn%1").arg(k);
    }
    return names;
}

// The controls that stand alone.
const QStringList kSingles = {
    "sHeadBase", "rzgFunction", "rzgMain", "rzgPreset", "rzbMenuLink", "imLeftUpBase", "imRightUpBase",
    "imLeftDownBase", "imRightDownBase", "rzgFftGain", "fftGainInA", "fftGainInB", "fftGainOut5", "lbFftGainInA",
    "lbFftGainInB", "lbFftGainOut5", "lPstNum", "lPstName", "lbPstNum", "lbPstName", "bStore", "bRecall",
    "lbWorkingStatus", "rzgAllMute", "rzbAllMute", "lbAllMute", "rzgBackupInput", "lbBackupInSelect", "rzbInvInA",
    "rzgFbt", "lbFbt", "lbLowCutFreqInA", "rzgExciter", "lbExciter", "rzsExciterSetup", "rzgBBE", "lbBBE",
    "rzsBBESetup", "rzgInput", "lbInSelect", "lbLowCutInB", "isDvdGain", "isBgmGain", "cvdDvdGain", "cvdBgmGain",
    "rzgBalOut1", "lbLowCutOut3", "lbHighCutOut3", "lbHighCutSlopOut3", "isHighCutFreqOut3", "cvdHighCutFreqOut3",
    "rzcHighCutSlopOut3", "rzgAgcOut3", "lbAgcOut3", "edOut3Agc", "udOut3Agc", "rzgEchoGain", "rzgEchoRepeat",
    "rzgEchoDelay", "rzgEchoRepeat2", "rzgEchoDelay2", "rzgEchoDouble", "rzgInvEcho", "rzgRvbGain", "rzgRvbTime",
    "rzgRvbPreDelay", "rzgRvbExciter", "rzgRvbLowCut", "rzgRvbHighCut", "rzgInvRvb", "rzgGainOut5", "lbEchoGain",
    "lbEchoRepeat", "lbEchoDelay", "lbEchoRepeat2", "lbEchoDelay2", "lbEchoDouble", "lbInvEcho", "lbRvbGain",
    "lbInvRvb", "lbRvbTime", "lbRvbPreDelay", "lbRvbExciter", "lbRvbHighCut", "lbRvbLowCut", "isEchoGain",
    "isEchoRepeat", "isEchoDelay", "isEchoRepeat2", "isEchoDelay2", "isEchoDouble", "isRvbGain", "isRvbTime",
    "isRvbPreDelay", "isRvbExciter", "isRvbLowCut", "isRvbHighCut", "cvdEchoGain", "cvdEchoRepeat", "cvdEchoDelay",
    "cvdEchoRepeat2", "cvdEchoDelay2", "cvdEchoDouble", "cvdRvbGain", "cvdRvbTime", "cvdRvbPreDelay",
    "cvdRvbExciter", "cvdRvbLowCut", "cvdRvbHighCut", "rzbInvEcho", "rzbInvRvb", "rzbEchoMode", "asScreen",
};

// The class a control's name prefix promises.
bool HasClassOfPrefix(TfmMain* main, const QString& name)
{
    // Checked before the prefix table because the table maps "rzs" to BitmapButton, but the rzsEq
    // names of the horizontal pages must be Labels. Moved below the table, rzsEqFreqOut3 would be
    // checked as a button. The returned pointer converts to true when the label is found.
    if (name.startsWith("rzsEq")) {
        return main->FindComponent<Label>(name);
    }
    // Pairs a name prefix with a check. Each check is a captureless lambda, which converts to the
    // plain function pointer stored here.
    struct Prefix {
        const char* prefix;
        bool (*check)(TfmMain*, const QString&);
    };
    // Comparison is case-sensitive, so "lP" matches lPstNum but not lbPstNum. "b" comes last and
    // catches bStore and bRecall. The three-letter rz entries cannot shadow one another.
    static const Prefix prefixes[] = {
        {"rzg", [](TfmMain* m, const QString& n) { return m->FindComponent<GroupBox>(n) != nullptr; }},
        {"rzb", [](TfmMain* m, const QString& n) { return m->FindComponent<BitmapButton>(n) != nullptr; }},
        {"rzs", [](TfmMain* m, const QString& n) { return m->FindComponent<BitmapButton>(n) != nullptr; }},
        {"vrb", [](TfmMain* m, const QString& n) { return m->FindComponent<BitmapButton>(n) != nullptr; }},
        {"rzc", [](TfmMain* m, const QString& n) { return m->FindComponent<ComboBox>(n) != nullptr; }},
        {"cvd", [](TfmMain* m, const QString& n) { return m->FindComponent<ValueBox>(n) != nullptr; }},
        {"ed", [](TfmMain* m, const QString& n) { return m->FindComponent<ValueBox>(n) != nullptr; }},
        {"is", [](TfmMain* m, const QString& n) { return m->FindComponent<Slider>(n) != nullptr; }},
        {"ud", [](TfmMain* m, const QString& n) { return m->FindComponent<UpDown>(n) != nullptr; }},
        {"ilr", [](TfmMain* m, const QString& n) { return m->FindComponent<Led>(n) != nullptr; }},
        {"lb", [](TfmMain* m, const QString& n) { return m->FindComponent<Label>(n) != nullptr; }},
        {"lP", [](TfmMain* m, const QString& n) { return m->FindComponent<Label>(n) != nullptr; }},
        {"b", [](TfmMain* m, const QString& n) { return m->FindComponent<BitmapButton>(n) != nullptr; }},
    };
    // The first prefix that matches decides the class. For example, cvdGainInA is only required to
    // be a ValueBox, and no later entry is tried.
    for (const Prefix& p : prefixes) {
        if (name.startsWith(QLatin1String(p.prefix))) {
            return p.check(main, name);
        }
    }
    // Names with none of the prefixes, such as fftDrawInA, peqPeqInA, sHeadBase, imLeftUpBase and
    // asScreen, only need to be some QWidget. imLeftUpBase falls through because "im" matches
    // neither "is" nor "ilr".
    return main->FindComponent<QWidget>(name) != nullptr;
}

// Runs three checks on every generated or single name: the untyped lookup finds it, its class fits
// its prefix, and Qt's own findChild by objectName returns the same object. EXPECT rather than
// ASSERT lets every missing name be reported in one run.
TEST_F(ControlNamesTest, EveryNamedControlExistsWithItsClass)
{
    QStringList names = FamilyNames();
    names << kSingles;
    for (const QString& name : names) {
        EXPECT_NE(Main()->FindComponent(name), nullptr) << qPrintable(name);
        EXPECT_TRUE(HasClassOfPrefix(Main(), name)) << qPrintable(name);
        // Lookup by name through the window's children finds the same object.
        EXPECT_EQ(Main()->findChild<QObject*>(name), Main()->FindComponent(name)) << qPrintable(name);
    }
}

// A typed lookup returns null when the object is of another class: cvdGainInA exists but is not a
// Slider. It also returns null when the name is past the known channels, as with Out6, or past a
// page's band count, as with rzbEq12InA and rzbEq16Out2.
TEST_F(ControlNamesTest, LookupOfAnotherClassOrUnknownNameFindsNothing)
{
    EXPECT_EQ(Main()->FindComponent<Slider>(QStringLiteral("cvdGainInA")), nullptr);
    EXPECT_EQ(Main()->FindComponent<QWidget>(QStringLiteral("isGainOut6")), nullptr);
    EXPECT_EQ(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbEq12InA")), nullptr);
    EXPECT_EQ(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbEq16Out2")), nullptr);
}

// Each band table has the controls of its own bands and no more: eleven rows
// on the microphone page, five on the later outputs.
TEST_F(ControlNamesTest, BandTablesHoldTheControlsOfTheirBandsOnly)
{
    // For every page, each band in its table holds three ValueBoxes and one ComboBox. With eleven
    // bands that means 33 value boxes and 11 combo boxes. TypeBox asked for the index equal to the
    // band count must find nothing.
    for (int c = 0; c < 7; ++c) {
        auto* table = Main()->FindComponent<TMyPEQHpLp>("peqPeq" + kAll[c]);
        ASSERT_NE(table, nullptr) << c;
        const int bands = TfmMain::EqBandCounts[std::size_t(c)];
        EXPECT_EQ(table->findChildren<ValueBox*>().size(), 3 * bands) << c;
        EXPECT_EQ(table->findChildren<ComboBox*>().size(), bands) << c;
        EXPECT_EQ(table->TypeBox(bands), nullptr) << c;
    }
}

// Ties the window's own suffix function to kAll, so the names built in FamilyNames match those the
// handlers build from a channel index.
TEST_F(ControlNamesTest, ChannelSuffixes)
{
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(TfmMain::ChannelSuffix(c), kAll[c]);
    }
}

// The expected tags are listed one by one rather than derived from the suffix, because they do not
// always match the suffix's index in kAll. isGainOut5 carries 2 while Out5 is index 6, and
// udLimitInA carries 1 while InA is index 0.
TEST_F(ControlNamesTest, TagsThatHandlersRead)
{
    struct Case {
        const char* name;
        int tag;
    };
    const Case cases[] = {
        {"rzbMenuGain", 7}, {"rzbMenuInA", 0}, {"rzbMenuInB", 1}, {"rzbMenuOut1", 2}, {"rzbMenuOut5", 6},
        {"fftDrawInA", 0}, {"fftDrawOut3", 4}, {"fftDrawOut5", 6}, {"fftGainInA", 0}, {"fftGainInB", 0},
        {"fftGainOut5", 0}, {"peqPeqInB", 1}, {"peqPeqOut4", 5}, {"isEqFreqOut2", 3}, {"cvdEqFreqOut2", 3},
        {"vrbEqResetOut1", 2}, {"vrbEqShowAllOut5", 6}, {"rzbEq1InA", 0}, {"rzbEq11InA", 10}, {"rzbEq3Out2", 2},
        {"isGainInB", 1}, {"isGainOut4", 5}, {"isGainBackupOut1", 2}, {"isGainBackupOut5", 2}, {"isGainOut5", 2},
        {"udLimitInA", 1}, {"udLimitBackupOut5", 1}, {"udLimitOut5", 1}, {"rzsLimitAddInB", 1},
        {"rzsLimitSubOut5", 6}, {"rzsLimitSubBackupOut5", 6}, {"rzsLimitAddBackupInA", 0}, {"rzbGainMuteOut3", 4},
        {"rzbGainMuteBackupOut2", 3}, {"rzbInvInA", 0}, {"rzbInvEcho", 1}, {"rzbInvRvb", 2}, {"rzbPhaseOut1", 2},
        {"rzbPhaseOut4", 5}, {"rzbFbtLevel0", 0}, {"rzbFbtLevel6", 6}, {"rzbIn3", 3}, {"rzbBackupIn4", 4},
        {"isDvdGain", 0}, {"isBgmGain", 1}, {"isLowCutFreqInA", 0}, {"rzcLowCutSlopInB", 1},
        {"rzbLowCutBypassOut3", 4}, {"isHighCutFreqOut3", 4}, {"isLDelayOut1", 0}, {"isRDelayOut1", 1},
        {"isLDelayOut4", 2}, {"isRDelayOut4", 3}, {"isDelayOut2", 3}, {"isDelayOut3", 4}, {"isBalOut1", 2},
        {"isBalOut4", 5}, {"rzbBalEffOut2", 3}, {"udOut3Agc", 4}, {"edOut3Agc", 4}, {"rzbGateInA", 0},
        {"rzbGateInB", 1}, {"isCompThresholdOut1", 2}, {"rzbCompOut4", 5}, {"isEchoGain", 2}, {"isEchoRepeat", 0},
        {"isEchoDouble", 1}, {"isEchoRepeat2", 3}, {"isEchoDelay", 0}, {"isEchoDelay2", 1}, {"isRvbPreDelay", 0},
        {"isRvbTime", 1}, {"isRvbExciter", 4}, {"isRvbGain", 5}, {"isRvbHighCut", 0}, {"isRvbLowCut", 1},
        {"rzbAllMute", 0},
    };
    // ASSERT_NE stops the whole test at the first name that is not found, so later cases go
    // unchecked until that name exists.
    for (const Case& c : cases) {
        QObject* o = Main()->FindComponent(QString::fromLatin1(c.name));
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(GetTag(o), c.tag) << c.name;
    }
}

// Positions as the window starts: the layout's ranges, and the default
// parameters that the first refresh loads. The refresh ends with band 1
// selected on every page, so the equaliser sliders show band 1 of the
// default image (InA 52, Out3 19, Out5 44 on the frequency grid; Out1 Q 25).
TEST_F(ControlNamesTest, SliderRangesAndStartPositions)
{
    // One slider's expected range, position as the window starts, page size and orientation.
    struct Case {
        const char* name;
        int min, max, position, page;
        Qt::Orientation orientation;
    };
    const Case cases[] = {
        {"isEqFreqInA", 0, 300, 52, 15, Qt::Vertical},      {"isEqFreqOut3", 0, 118, 19, 6, Qt::Horizontal},
        {"isEqFreqOut5", 0, 300, 44, 15, Qt::Horizontal},   {"isEqBwOut1", 0, 100, 25, 5, Qt::Vertical},
        {"isEqGainInB", 0, 48, 24, 3, Qt::Vertical},        {"isEqGainOut5", 0, 48, 24, 2, Qt::Horizontal},
        {"isGainInA", -90, 24, -90, 6, Qt::Vertical},          {"isGainOut2", -90, 12, 0, 5, Qt::Vertical},
        {"isGainBackupInB", -90, 24, -90, 6, Qt::Vertical},    {"isGainBackupOut4", -90, 12, 0, 5, Qt::Vertical},
        {"isGainBackupOut5", 0, 100, 50, 5, Qt::Vertical},   {"isGainOut5", 0, 100, 50, 5, Qt::Vertical},
        {"isDvdGain", -90, 0, 0, 5, Qt::Vertical},           {"isLowCutFreqInB", 0, 300, 0, 15, Qt::Vertical},
        {"isLowCutFreqOut3", 0, 140, 0, 7, Qt::Vertical},    {"isHighCutFreqOut3", 0, 140, 71, 7, Qt::Vertical},
        {"isLDelayOut1", 0, 4800, 0, 240, Qt::Vertical},     {"isDelayOut3", 0, 4800, 0, 240, Qt::Vertical},
        {"isBalOut3", -200, 0, 0, 10, Qt::Vertical},      {"isCompThresholdOut2", -80, 40, 40, 6, Qt::Vertical},
        {"isEchoDelay", 0, 400, 182, 20, Qt::Vertical},        {"isRvbPreDelay", 0, 250, 140, 10, Qt::Vertical},
        {"isRvbTime", 0, 199, 93, 10, Qt::Vertical},          {"isRvbExciter", 0, 70, 30, 5, Qt::Vertical},
        {"isRvbHighCut", 200, 300, 278, 5, Qt::Vertical},    {"isRvbLowCut", 0, 131, 110, 7, Qt::Vertical},
    };
    // Each property is compared on its own, so one run reports every mismatched field of a slider.
    for (const Case& c : cases) {
        auto* s = Main()->FindComponent<Slider>(QString::fromLatin1(c.name));
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->Min(), c.min) << c.name;
        EXPECT_EQ(s->Max(), c.max) << c.name;
        EXPECT_EQ(s->Position(), c.position) << c.name;
        EXPECT_EQ(s->PageSize(), c.page) << c.name;
        EXPECT_EQ(s->orientation(), c.orientation) << c.name;
    }
    // Up-down controls carry no page size or orientation; instead their hidden flag is checked.
    struct UpDownCase {
        const char* name;
        int min, max, position;
        bool visible;
    };
    const UpDownCase upDowns[] = {
        {"udLimitInA", -90, 24, 24, false},       {"udLimitBackupInB", -90, 24, 24, false},
        {"udLimitOut5", 0, 100, 100, false},      {"udLimitBackupOut5", 0, 100, 100, false},
        {"udOut3Agc", -120, 0, 0, true},
    };
    // The limit up-downs start at their maximum, for example 24 on a -90 to 24 range, and are
    // hidden. Only the AGC up-down is expected not hidden.
    for (const UpDownCase& c : upDowns) {
        auto* u = Main()->FindComponent<UpDown>(QString::fromLatin1(c.name));
        ASSERT_NE(u, nullptr) << c.name;
        EXPECT_EQ(u->Min(), c.min) << c.name;
        EXPECT_EQ(u->Max(), c.max) << c.name;
        EXPECT_EQ(u->Position(), c.position) << c.name;
        // Visible in its page's layout; the page itself may be behind.
        EXPECT_EQ(!u->isHidden(), c.visible) << c.name;
    }
}

// Groups and down states as the window starts: the first refresh leaves
// band 1 selected on every page.
TEST_F(ControlNamesTest, ButtonGroupsAndStartStates)
{
    // group is the button's GroupIndex. allowAllUp tells whether every button of the group may be
    // up at once.
    struct Case {
        const char* name;
        int group;
        bool allowAllUp;
        bool down;
    };
    // The equaliser buttons rzbEq1InA and rzbEq1Out5 are expected down and rzbEq5Out5 up, because
    // the first refresh selects band 1 on every page.
    const Case cases[] = {
        {"rzbMenuGain", 2, false, true}, {"rzbMenuOut3", 2, false, false}, {"rzbMenuLink", 10, true, false},
        {"rzbEq1InA", 1, false, true},   {"rzbEq5Out5", 7, false, false}, {"rzbEq1Out5", 7, false, true},  {"rzbFbtLevel0", 1, false, false},
        {"rzbFbtLevel1", 1, false, true}, {"rzbFbtLevel3", 1, false, false}, {"rzbIn0", 1, false, true},     {"rzbBackupIn0", 1, false, true},
        {"rzbBackupIn2", 1, false, false}, {"rzbGainMuteOut1", 3, true, false}, {"rzbAllMute", 1, true, false},
        {"rzbInvInA", 3, true, false},   {"rzbPhaseOut2", 4, true, false}, {"rzbLowCutBypassInB", 3, true, true},
        {"rzbBalEffOut4", 3, true, true}, {"rzbGateInB", 3, true, true}, {"rzbEchoMode", 4, true, false},
        {"rzbInvRvb", 3, true, false},
    };
    // A null lookup is asserted first so that the property reads below never go through a null
    // pointer.
    for (const Case& c : cases) {
        auto* b = Main()->FindComponent<BitmapButton>(QString::fromLatin1(c.name));
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->GroupIndex(), c.group) << c.name;
        EXPECT_EQ(b->AllowAllUp(), c.allowAllUp) << c.name;
        EXPECT_EQ(b->Down(), c.down) << c.name;
    }
    // The input buttons carry the processor's source names.
    const char* sources[] = {"DVD", "TV", "AUX", "BGM"};
    // Caption k pairs with sources[k - 1], so rzbIn1 and rzbBackupIn1 read "DVD". Index 0 has no
    // caption check.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbIn%1").arg(k))->Caption(),
                  QLatin1String(sources[k - 1]));
        EXPECT_EQ(Main()->FindComponent<BitmapButton>(QStringLiteral("rzbBackupIn%1").arg(k))->Caption(),
                  QLatin1String(sources[k - 1]));
    }
}

TEST_F(ControlNamesTest, SlopeBoxesAndLayoutTexts)
{
    // Slope texts in item order. The ItemIndex cases below select from this list, so index 9 is
    // "LK -24".
    const QStringList slopes = {"BW -6", "BL -6", "BW -12", "BL -12", "LK -12",
                                "BW -18", "BL -18", "BW -24", "BL -24", "LK -24"};
    struct Case {
        const char* name;
        int item;
    };
    // One input starts on item 2; the other three start on the last item.
    for (const Case& c : {Case{"rzcLowCutSlopInA", 2}, Case{"rzcLowCutSlopInB", 9}, Case{"rzcLowCutSlopOut3", 9},
                          Case{"rzcHighCutSlopOut3", 9}}) {
        auto* box = Main()->FindComponent<ComboBox>(QString::fromLatin1(c.name));
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->Items(), slopes) << c.name;
        EXPECT_EQ(box->ItemIndex(), c.item) << c.name;
        // This guard keeps an index of -1 (no selection) from indexing slopes. Every case listed
        // here selects an item.
        if (c.item >= 0) {
            EXPECT_EQ(box->Text(), slopes[c.item]) << c.name;
        }
    }
    struct Text {
        const char* name;
        const char* text;
    };
    // Texts as the window starts; the equaliser boxes show band 1 of the
    // default image, which the first refresh selects on every page.
    const Text texts[] = {
        {"cvdEqFreqInA", " 65.5Hz"}, {"cvdEqBwOut1", "1.70"},       {"cvdEqGainOut4", "+0.0dB"},
        {"cvdGainInA", "-60.0dB"},  {"cvdLimitInB", "+12.0dB"},     {"cvdLimitOut5", "  100"},
        {"cvdLimitBackupOut5", "  100"}, {"cvdGainBackupOut5", "50"}, {"cvdLowCutFreqOut3", " 19.7Hz"},
        {"edOut3Agc", "  +0.0dB"},  {"cvdBalOut2", " +000"},        {"cvdDelayOut2", "0.00ms"},
        {"cvdLMeterOut4", "0.00M"},
    };
    // Only edOut3Agc is expected to be writable; every other ValueBox listed here must be
    // read-only.
    for (const Text& t : texts) {
        auto* box = Main()->FindComponent<ValueBox>(QString::fromLatin1(t.name));
        ASSERT_NE(box, nullptr) << t.name;
        EXPECT_EQ(box->Text(), QString::fromLatin1(t.text)) << t.name;
        EXPECT_EQ(box->ReadOnly(), QLatin1String(t.name) != QLatin1String("edOut3Agc")) << t.name;
    }
}

// The AGC entry takes at most five typed characters, while the longer
// text that the window itself writes stays whole.
TEST_F(ControlNamesTest, AgcEntryTakesFiveTypedCharacters)
{
    // The existing text is selected and deleted first, so that only the typed characters count.
    auto* agc = Main()->FindComponent<ValueBox>(QStringLiteral("edOut3Agc"));
    ASSERT_NE(agc, nullptr);
    agc->selectAll();
    QTest::keyClick(agc, Qt::Key_Backspace);
    // Seven characters are typed but only the first five, "-12.3", are kept.
    QTest::keyClicks(agc, QStringLiteral("-12.345"));
    EXPECT_EQ(agc->Text(), QStringLiteral("-12.3"));
    // Eight characters set by the program are kept whole, so the five-character limit applies to
    // typing only.
    agc->SetText(QStringLiteral(" -60.0dB"));
    EXPECT_EQ(agc->Text(), QStringLiteral(" -60.0dB"));
    // Moves the cursor to the end without selecting. One Backspace then removes the last character
    // of the longer text, showing that editing it still works.
    agc->end(false);
    QTest::keyClick(agc, Qt::Key_Backspace);
    EXPECT_EQ(agc->Text(), QStringLiteral(" -60.0d"));
}

// Every control family is bound to its handler when the window is built.
TEST_F(ControlNamesTest, EventsAreBound)
{
    // Each handler is tested only for being set, not for what it does. One slider is taken from
    // each family.
    for (const char* name : {"isEqFreqOut4", "isGainInB", "isGainBackupOut5", "isDvdGain", "isLowCutFreqOut3",
                             "isLDelayOut4", "isDelayOut3", "isBalOut2", "isEchoRepeat2", "isRvbTime", "isGainOut5",
                             "isRvbLowCut", "isCompThresholdOut4"}) {
        EXPECT_TRUE(Main()->FindComponent<Slider>(QString::fromLatin1(name))->OnChange) << name;
    }
    for (const char* name : {"rzbEq8Out1", "rzbMenuLink", "rzbMenuOut4", "rzsLimitSubBackupInB", "rzbGainMuteOut2",
                             "rzbInvRvb", "rzbFbtLevel5", "rzbBackupIn3", "rzbLowCutBypassOut3", "rzbBalEffOut4",
                             "rzbGateInB", "rzbEchoMode", "rzbCompOut3", "rzsBBESetup", "vrbEqShowAllOut2", "bStore"}) {
        EXPECT_TRUE(Main()->FindComponent<BitmapButton>(QString::fromLatin1(name))->OnClick) << name;
    }
    // The delay and pre-delay sliders need all four key and mouse handlers set, not only OnChange.
    for (const char* name : {"isLDelayOut1", "isRvbPreDelay", "isEchoDelay2"}) {
        auto* s = Main()->FindComponent<Slider>(QString::fromLatin1(name));
        EXPECT_TRUE(s->OnKeyDown && s->OnKeyUp && s->OnMouseDown && s->OnMouseUp) << name;
    }
    // The wheel handler is set on the InA slope box but not on Out3's. Likewise the Led click
    // handler is set on Out3's lamp but not on Out1's.
    EXPECT_TRUE(Main()->FindComponent<ComboBox>(QStringLiteral("rzcLowCutSlopInA"))->OnMouseWheel);
    EXPECT_FALSE(Main()->FindComponent<ComboBox>(QStringLiteral("rzcLowCutSlopOut3"))->OnMouseWheel);
    EXPECT_TRUE(Main()->FindComponent<Led>(QStringLiteral("ilrCompLedOut3"))->OnClick);
    EXPECT_FALSE(Main()->FindComponent<Led>(QStringLiteral("ilrCompLedOut1"))->OnClick);
    EXPECT_TRUE(Main()->FindComponent<UpDown>(QStringLiteral("udOut3Agc"))->OnChangingEx);
    auto* agc = Main()->FindComponent<ValueBox>(QStringLiteral("edOut3Agc"));
    EXPECT_TRUE(agc->OnExit && agc->OnKeyDown);
}

// A turn of the wheel over an input's slope box or a band type box changes
// nothing.
TEST_F(ControlNamesTest, WheelOverInputSlopeBoxesIsSwallowed)
{
    // The handler is called directly with a null sender and a delta of 120. The test passes only
    // if the handler sets handled without reading the sender.
    bool handled = false;
    Main()->FindComponent<ComboBox>(QStringLiteral("rzcLowCutSlopInB"))->OnMouseWheel(nullptr, 120, handled);
    EXPECT_TRUE(handled);
}

TEST_F(ControlNamesTest, HiddenControls)
{
    // isVisibleTo measures against the main window, so the result does not depend on whether that
    // window is shown or the page is in front.
    for (const char* name : {"rzgBalOut1", "udLimitInA", "udLimitInB", "udLimitOut5", "udLimitBackupInA",
                             "udLimitBackupInB", "udLimitBackupOut5"}) {
        auto* w = Main()->FindComponent<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisibleTo(Main())) << name;
    }
}

} // namespace
