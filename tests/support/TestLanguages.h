#pragma once
// The program's interface languages as the tests know them: written from
// the language menu's and the help menu's rules, apart from the program's
// own list, so that a fault in that list fails a test instead of passing
// on both sides. Every test that walks the languages walks this list.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

struct TestLanguage {
    const char* name;     // the language's name, as the main window holds it
    const char* menuItem; // its item in the language menu
    int tag;              // the item's Tag
    bool shownInMenu;     // the item is visible in the menu
    const char* qtLocale; // Qt's own texts; empty: Qt's English
    bool englishHelp;     // opens the English twin of each help document
    bool helpInIt;        // the help documents it opens are written in it
    const char* suffix;   // of test names and screenshots
};

inline constexpr TestLanguage kTestLanguages[] = {
    {"ChineseGB", "ChineseSimplified", 0, true, "zh_CN", false, true, "zh"},
    // Hidden in the menu, complete all the same; there is no help in
    // Traditional Chinese, so it opens the Chinese documents.
    {"ChineseBIG5", "ChineseTraditional", 1, false, "zh_TW", false, false, "zhTw"},
    {"English", "English", 2, true, "", true, true, "en"},
};

// The language of that name or menu item; a name of none fails the test.
inline const TestLanguage& TestLanguageOf(std::string_view nameOrItem)
{
    for (const TestLanguage& language : kTestLanguages) {
        if (nameOrItem == language.name || nameOrItem == language.menuItem) {
            return language;
        }
    }
    ADD_FAILURE() << "no language " << nameOrItem;
    return kTestLanguages[0];
}

// A test case's name for a language: "Zh", "ZhTw", "En".
inline std::string TestLanguageName(const TestLanguage& language)
{
    std::string name = language.suffix;
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The languages' names, in the list's order.
inline std::vector<const char*> TestLanguageNames()
{
    std::vector<const char*> names;
    for (const TestLanguage& language : kTestLanguages) {
        names.push_back(language.name);
    }
    return names;
}

// The languages' menu items, in the list's order.
inline std::vector<const char*> TestLanguageItems()
{
    std::vector<const char*> items;
    for (const TestLanguage& language : kTestLanguages) {
        items.push_back(language.menuItem);
    }
    return items;
}
