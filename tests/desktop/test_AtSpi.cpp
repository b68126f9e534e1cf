// What reaches a screen reader: the main window read once over the
// accessibility bus (AT-SPI), as Orca reads it, with a window manager and
// the bus's registry of their own. What the window shows must be there:
// the controls named apart from each other, a fader with its range and its
// readout, a switch that is a check box, says it is down and announces the
// change, the page tab in front selected, the curves described and the
// focus on a control.

#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_AtSpiReader.h"
#include "support_Desktop.h"
#include "support_XSession.h"
#include "widgets/BitmapButton.h"
#include "widgets/Slider.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"

namespace {

// The session starts the accessibility bus before the application is made.
[[maybe_unused]] const bool kAccessibilityBus = (XSession::UseAccessibilityBus(), true);

XSession& X()
{
    return XSession::Instance();
}

// One object of the window as the screen reader found it.
struct Node {
    AtSpiObject object;
    QString role;
    QString name;
    uint64_t states = 0;
};

class ScreenReaderView : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string shown = ShowProjectWindowsWithoutScan(Bus::Needed);
        ASSERT_TRUE(shown.empty()) << shown;
        fmMain->FindComponent<QAction>(QStringLiteral("English"))->trigger();
    }
    void TearDown() override { DestroyProjectForms(); }

    // The objects on screen under `root`, each with its role, name and states.
    static void ReadShowing(const AtSpiReader& reader, const AtSpiObject& root, std::vector<Node>& nodes)
    {
        for (const AtSpiObject& child : reader.Children(root)) {
            const uint64_t states = reader.States(child);
            if (!AtSpiReader::Has(states, AtSpiState::Showing)) {
                continue;
            }
            nodes.push_back({child, reader.RoleName(child), reader.Name(child), states});
            ReadShowing(reader, child, nodes);
        }
    }
};

const Node* Named(const std::vector<Node>& nodes, const QString& name)
{
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.name == name; });
    return it == nodes.end() ? nullptr : &*it;
}

TEST_F(ScreenReaderView, ReadsTheGainPageAsTheWindowShowsIt)
{
    AtSpiReader reader(X().Bus()->SessionAddress());
    ASSERT_TRUE(reader.Ready()) << reader.Error().toStdString();
    const QString application = QCoreApplication::applicationName();

    std::vector<Node> nodes;
    AtSpiObject app;
    struct Fader {
        double value = 0, minimum = 0, maximum = 0;
        QString readout;
        uint64_t readoutStates = 0;
    } fader;
    QStringList muteActions;
    uint64_t muteAfter = 0;
    QString curveDescription;
    const bool read = AtSpiReader::RunBesideEventLoop(
        [&] {
            // The application registers once its accessibility is on.
            for (int tries = 0; tries < 600 && app.path.isEmpty(); ++tries) {
                for (const AtSpiObject& a : reader.Applications()) {
                    if (reader.Name(a) == application) {
                        app = a;
                    }
                }
                QThread::msleep(100);
            }
            if (app.path.isEmpty()) {
                return;
            }
            ReadShowing(reader, app, nodes);
            if (const Node* n = Named(nodes, QStringLiteral("Mic Gain"))) {
                fader.value = reader.Value(n->object, "CurrentValue");
                fader.minimum = reader.Value(n->object, "MinimumValue");
                fader.maximum = reader.Value(n->object, "MaximumValue");
            }
            if (const Node* n = Named(nodes, QStringLiteral("Mic Gain value"))) {
                fader.readout = reader.Text(n->object);
                fader.readoutStates = n->states;
            }
            if (const Node* n = Named(nodes, QStringLiteral("Mic curve"))) {
                curveDescription = reader.Description(n->object);
            }
            // Press the LR mute as a screen reader does, listening for the
            // state's change as a screen reader listens.
            if (const Node* n = Named(nodes, QStringLiteral("LR MUTE"))) {
                // The registry tells the application of the listener before
                // it answers the registration, and the application handles
                // its messages in order: once it has answered the question
                // about the actions below, it knows that somebody listens.
                reader.ListenFor(QStringLiteral("object:state-changed"));
                muteActions = reader.ActionNames(n->object);
                const qsizetype toggle = muteActions.indexOf(QStringLiteral("Toggle"));
                if (toggle >= 0) {
                    reader.DoAction(n->object, int(toggle));
                }
                for (int tries = 0; tries < 1500; ++tries) {
                    const auto events = reader.Events();
                    if (std::any_of(events.begin(), events.end(), [&](const AtSpiReader::Event& e) {
                            return e.path == n->object.path && e.detail == QLatin1String("checked");
                        })) {
                        break;
                    }
                    QThread::msleep(20);
                }
                muteAfter = reader.States(n->object);
            }
        },
        120000);
    ASSERT_TRUE(read) << "reading the tree took too long";
    ASSERT_FALSE(app.path.isEmpty()) << "the application never appeared on the accessibility bus";
    ASSERT_GT(nodes.size(), 30u);

    // Every control on screen that takes the focus has a name of its own.
    std::map<QString, QString> names;
    int focused = 0;
    for (const Node& n : nodes) {
        if (AtSpiReader::Has(n.states, AtSpiState::Focused)) {
            ++focused;
            EXPECT_FALSE(n.name.isEmpty()) << "the focus is on a " << n.role.toStdString() << " without a name";
        }
        if (!AtSpiReader::Has(n.states, AtSpiState::Focusable)) {
            continue;
        }
        EXPECT_FALSE(n.name.isEmpty()) << "a " << n.role.toStdString() << " without a name, " << n.object.path.toStdString();
        const auto [it, fresh] = names.emplace(n.name, n.role);
        EXPECT_TRUE(fresh) << "two controls named " << n.name.toStdString();
    }
    EXPECT_EQ(focused, 1) << "one control holds the focus";

    // The mic fader: its value as its readout shows it, in dB, within the
    // input level's range of -60 dB to +12 dB.
    const Node* micFader = Named(nodes, QStringLiteral("Mic Gain"));
    ASSERT_NE(micFader, nullptr);
    EXPECT_EQ(micFader->role, "slider");
    EXPECT_EQ(fader.readout, fmMain->FindComponent<ValueBox>(QStringLiteral("cvdGainBackupInA"))->Text());
    ASSERT_TRUE(fader.readout.endsWith(QStringLiteral("dB"))) << fader.readout.toStdString();
    EXPECT_DOUBLE_EQ(fader.value, QLocale::c().toDouble(fader.readout.chopped(2).trimmed()));
    EXPECT_EQ(fader.minimum, -60.0);
    EXPECT_EQ(fader.maximum, 12.0);
    EXPECT_TRUE(AtSpiReader::Has(fader.readoutStates, AtSpiState::ReadOnly));
    EXPECT_FALSE(AtSpiReader::Has(fader.readoutStates, AtSpiState::Focusable)) << "a readout takes no focus";

    // The mute: a switch that says it is down once pressed, and announces it.
    const Node* mute = Named(nodes, QStringLiteral("LR MUTE"));
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->role, "check box");
    EXPECT_FALSE(AtSpiReader::Has(mute->states, AtSpiState::Checked));
    EXPECT_TRUE(muteActions.contains(QStringLiteral("Toggle"))) << muteActions.join(u',').toStdString();
    EXPECT_TRUE(AtSpiReader::Has(muteAfter, AtSpiState::Checked));
    EXPECT_TRUE(fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbGainMuteOut1"))->Down());
    const auto events = reader.Events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const AtSpiReader::Event& e) {
        return e.member == QLatin1String("StateChanged") && e.path == mute->object.path &&
               e.detail == QLatin1String("checked") && e.value == 1;
    })) << "the change of state reached the screen reader";

    // The page tab in front, and a curve that says what it shows.
    const Node* tab = Named(nodes, QStringLiteral("Gain"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->role, "page tab");
    EXPECT_TRUE(AtSpiReader::Has(tab->states, AtSpiState::Selected));
    EXPECT_EQ(curveDescription, "Mic: 11 bands");
}

} // namespace
