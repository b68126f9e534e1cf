/*
 * Linear lookups over the short language list, matching each Latin-1 name exactly and with letter
 * case kept.
 */
#include "resources/Languages.h"

#include <QLatin1String>

int LanguageIndex(QStringView name)
{
    for (std::size_t i = 0; i < LanguageCount; ++i) {
        if (name == QLatin1String(Languages[i].name))
            return static_cast<int>(i);
    }
    return -1;
}

const Language& LanguageOrFallback(QStringView name)
{
    const int index = LanguageIndex(name);
    // An index of -1 selects FallbackLanguage instead.
    return Languages[index < 0 ? FallbackLanguage : static_cast<std::size_t>(index)];
}
