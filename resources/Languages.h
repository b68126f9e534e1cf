#pragma once
// The program's interface languages, listed once. Everything that has one
// entry per language (the language tables, the program's own texts, the
// language menu, Qt's own texts, the help documents) is made from or sized
// by this list, so a language is added or changed here.

#include <QStringView>

#include <array>
#include <cstddef>
#include <type_traits>

// The language a help document is written in. There are Chinese and
// English documents only: the Chinese ones are in Simplified Chinese.
enum class DocLanguage {
    Chinese,
    English,
};

struct Language {
    // The language's name as the main window holds it (its current
    // language), and the name of its table, built in as ":/lang/<name>.txt".
    const char* name;
    // The language menu's item: its name and its caption key. The item's
    // Tag is the language's place in this list.
    const char* menuItem;
    const char* captionKey;
    // The item is hidden in the menu; the language is complete all the same.
    bool hiddenInMenu;
    // Qt's locale for Qt's own texts (the file dialogs); empty for English,
    // the language Qt's texts are written in.
    const char* qtLocale;
    // Which twin of a help document the language opens.
    DocLanguage help;
};

// In the order of the language menu.
inline constexpr std::array<Language, 3> Languages = {{
    {"ChineseGB", "ChineseSimplified", "SID_CHINESE_SIMPLIFIED", false, "zh_CN", DocLanguage::Chinese},
    // No help document is written in Traditional Chinese: the Simplified
    // Chinese ones serve it, as the nearer of the two.
    {"ChineseBIG5", "ChineseTraditional", "SID_CHINESE_TRODITIONAL", true, "zh_TW", DocLanguage::Chinese},
    {"English", "English", "SID_ENGLISH", false, "", DocLanguage::English},
}};
inline constexpr std::size_t LanguageCount = Languages.size();

// The language at every start: Simplified Chinese.
inline constexpr std::size_t StartLanguage = 0;
// The language whose texts stand in for a name that is not in the list
// (the program never holds one): English, the language of the keys and of
// Qt's own texts, which every user of the program is likeliest to read.
inline constexpr std::size_t FallbackLanguage = 2;
static_assert(StartLanguage < LanguageCount && FallbackLanguage < LanguageCount);

// The place in the list of the language of that name; -1 for another name.
int LanguageIndex(QStringView name);
// The language of that name, or the fallback language for another name.
const Language& LanguageOrFallback(QStringView name);

// One value per language, in the list's order. It takes exactly as many
// values as there are languages: a row with one too few or one too many
// does not compile, so the list and a table cannot grow apart.
template <typename T>
class PerLanguage {
public:
    template <typename... Args>
        requires(sizeof...(Args) == LanguageCount && (std::is_convertible_v<Args, T> && ...))
    constexpr PerLanguage(Args... values) : FValues{static_cast<T>(values)...}
    {
    }

    constexpr const T& operator[](std::size_t language) const { return FValues[language]; }
    constexpr const std::array<T, LanguageCount>& Values() const { return FValues; }

private:
    std::array<T, LanguageCount> FValues;
};
