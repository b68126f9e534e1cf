/*
 * Looks up a control word by its key in a fixed table and returns it in the language asked for.
 * Any language other than English and ChineseGB gets the traditional column, and an unknown key
 * comes back as its own text.
 */
#include "main/AccessibleWords.h"

#include "main/LangTable.h"

namespace {

struct Word {
    const char* key;
    const char16_t* english;
    const char16_t* simplified;
    const char16_t* traditional;
};
constexpr Word kWords[] = {
    {"value", u"value", u"数值", u"數值"},
    {"curve", u"curve", u"曲线", u"曲線"},
    {"band", u"band", u"频段", u"頻段"},
    {"polarity", u"polarity", u"极性", u"極性"},
    {"distance", u"distance", u"距离", u"距離"},
    {"up", u"up", u"增加", u"增加"},
    {"down", u"down", u"减少", u"減少"},
};

} // namespace

QString AccessibleWord(const QString& language, const char* key)
{
    for (const Word& w : kWords) {
        if (qstrcmp(w.key, key) == 0) {
            const char16_t* text = language == QLatin1String(LangTable::English)     ? w.english
                                   : language == QLatin1String(LangTable::ChineseGB) ? w.simplified
                                                                                     : w.traditional;
            // Each table entry is a zero-terminated UTF-16 literal, so fromUtf16 reads up to that
            // terminator.
            return QString::fromUtf16(text);
        }
    }
    return QString::fromLatin1(key);
}
