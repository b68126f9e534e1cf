// Every window in every language, read as a screen reader reads it: each
// caption and accessible name that comes from a language table is that
// table's text for the interface language, after start-up and after every
// switch from one language to another, in the main window and in every
// dialog. The tables are the oracle: a text read from a window is traced
// back to the keys whose text it is in the language of its reading, and one
// key must account for what the window showed in every reading.

#include <QAccessible>
#include <QAction>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "resources/LangTable.h"
#include "support_MainWindow.h"
#include "TestLanguages.h"
#include "TestWindows.h"

namespace {

// The menu item of a language and the table it names.
struct Language {
    const char* item;
    const char* table;
};
const Language kSimplified{kTestLanguages[0].menuItem, kTestLanguages[0].name};
const Language kTraditional{kTestLanguages[1].menuItem, kTestLanguages[1].name};
const Language kEnglish{kTestLanguages[2].menuItem, kTestLanguages[2].name};

// Start-up (Simplified Chinese), then every switch from each language to
// each other one.
const Language kReadings[] = {kSimplified, kTraditional, kEnglish, kSimplified, kEnglish, kTraditional, kSimplified};

// A window's names by the node's place in its accessibility tree, with the
// object's name to tell the node in a message.
struct Node {
    QString name;
    QString object;
};
using Reading = std::map<QString, Node>;

void Read(QAccessibleInterface* node, const QString& place, Reading& reading)
{
    if (node == nullptr || !node->isValid())
        return;
    const QObject* object = node->object();
    reading[place] = {node->text(QAccessible::Name), object != nullptr ? object->objectName() : QString()};
    for (int i = 0; i < node->childCount(); ++i)
        Read(node->child(i), place + u'/' + QString::number(i), reading);
}

// Each table's texts and the keys that give them.
class Tables {
public:
    Tables()
    {
        EXPECT_TRUE(FTables.LoadResources());
        for (const char* language : TestLanguageNames()) {
            const QString l = QString::fromLatin1(language);
            for (const QString& key : FTables.Keys(l)) {
                const QString text = FTables.GetLangText(l, key);
                if (!text.trimmed().isEmpty())
                    FKeys[l][text].insert(key.toUpper());
            }
        }
    }

    // The keys whose text in the language is `text`; none for a text that
    // is no table's.
    std::set<QString> KeysOf(const char* language, const QString& text) const
    {
        const auto& texts = FKeys.at(QString::fromLatin1(language));
        const auto it = texts.find(text);
        return it != texts.end() ? it->second : std::set<QString>{};
    }

private:
    LangTable FTables;
    std::map<QString, std::map<QString, std::set<QString>>> FKeys;
};

using WindowTexts = MainWindowTest;

TEST_F(WindowTexts, EveryTableTextIsTheTableTextOfTheInterfaceLanguage)
{
    const Tables tables;
    // readings[window][i]: the window as read in kReadings[i].
    std::map<QString, std::vector<Reading>> readings;
    for (const Language& language : kReadings) {
        if (&language != &kReadings[0])
            ChooseLanguage(language.item);
        Settle();
        for (const TestWindow& listed : kTestWindows) {
            const char* name = listed.name;
            QWidget* window = ProjectWindow(QString::fromLatin1(name));
            ASSERT_NE(window, nullptr) << name;
            // A dialog sets its texts as it is shown.
            const bool shown = window->isVisible();
            if (!shown) {
                window->show();
                Settle();
            }
            Reading reading;
            Read(QAccessible::queryAccessibleInterface(window), QString::fromLatin1(name), reading);
            readings[QString::fromLatin1(name)].push_back(std::move(reading));
            if (!shown)
                window->hide();
        }
    }

    int traced = 0;
    for (const auto& [window, byReading] : readings) {
        ASSERT_EQ(byReading.size(), std::size(kReadings));
        for (const auto& [place, first] : byReading[0]) {
            std::vector<QString> names;
            for (const Reading& reading : byReading) {
                // A node that some reading lacks (a list that grows) is
                // read where it stays.
                const auto it = reading.find(place);
                if (it != reading.end())
                    names.push_back(it->second.name);
            }
            // A text that no language changes is no language's own (the
            // program's title, a number, a unit, a name the user gave).
            if (names.size() != byReading.size()
                || std::ranges::all_of(names, [&](const QString& n) { return n == names[0]; }))
                continue;
            std::string read;
            for (size_t i = 0; i < names.size(); ++i)
                read += std::string(" ") + kReadings[i].table + "=\"" + names[i].toStdString() + "\"";
            const std::string node = place.toStdString() + " (" + first.object.toStdString() + ")";

            // In each reading: a text of another language's table that
            // its own language's table lacks is a text of the wrong table.
            bool everyFromTable = true;
            std::set<QString> keys;
            for (size_t i = 0; i < names.size(); ++i) {
                const char* own = kReadings[i].table;
                const std::set<QString> of = tables.KeysOf(own, names[i]);
                everyFromTable = everyFromTable && !of.empty();
                if (of.empty()) {
                    for (const char* other : TestLanguageNames()) {
                        EXPECT_TRUE(other == own || tables.KeysOf(other, names[i]).empty())
                            << node << " shows a text of the " << other << " table in reading " << i << ":" << read;
                    }
                }
                if (i == 0) {
                    keys = of;
                } else {
                    std::set<QString> both;
                    std::ranges::set_intersection(keys, of, std::inserter(both, both.begin()));
                    keys = std::move(both);
                }
            }
            // A text that the tables give in every reading is one key's
            // text throughout.
            if (!everyFromTable)
                continue;
            ++traced;
            EXPECT_FALSE(keys.empty()) << node << " follows no one key of the tables:" << read;
        }
    }
    // The main window alone takes hundreds of its texts from the tables.
    EXPECT_GT(traced, 300);
}

} // namespace
