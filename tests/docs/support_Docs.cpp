#include "support_Docs.h"

#include <gtest/gtest.h>

const LangTable& Tables()
{
    static const LangTable tables = [] {
        LangTable t;
        EXPECT_TRUE(t.LoadResources());
        return t;
    }();
    return tables;
}

LangTextFunction TextsIn(const QString& language)
{
    return [language](const QString& key) { return Tables().GetLangText(language, key); };
}

QString TextOf(const QString& language, const char* key)
{
    return Tables().GetLangText(language, QString::fromLatin1(key));
}
