// Every text key that the window's and the dialogs' code asks for stands in
// all three language tables, so no lookup falls back to a table's first line.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "main/QtTexts.h"
#include "resources/LangTable.h"
#include "resources/OwnTexts.h"
#include "TestLanguages.h"

namespace {

QStringList KeysInSources()
{
    const QString root = qEnvironmentVariable("SORVANTA_SOURCE_DIR", QStringLiteral(SORVANTA_SOURCE_ROOT));
    static const QRegularExpression key(QStringLiteral("\"(SID_[A-Z0-9_]+)\""));
    QStringList keys;
    for (const char* folder : {"main", "dialogs", "resources"}) {
        const QDir dir(root + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch& m : key.globalMatch(text)) {
                keys << m.captured(1);
            }
        }
    }
    keys.removeDuplicates();
    return keys;
}

TEST(LanguageKeys, EveryKeyOfTheCodeStandsInAllThreeTables)
{
    LangTable tables;
    ASSERT_TRUE(tables.LoadResources());
    const QStringList keys = KeysInSources();
    ASSERT_GT(keys.size(), 200) << "the window's relabelling alone asks for more keys";
    for (const char* language : TestLanguageNames()) {
        for (const QString& key : keys) {
            EXPECT_TRUE(tables.HasKey(QString::fromLatin1(language), key)) << language << ' ' << qPrintable(key);
        }
    }
}

// The keys of the program's own texts that the code names: the second
// argument of OwnText and the "~" parts of the accessible names' tables.
QStringList OwnKeysInSources()
{
    const QString root = qEnvironmentVariable("SORVANTA_SOURCE_DIR", QStringLiteral(SORVANTA_SOURCE_ROOT));
    static const QRegularExpression call(QStringLiteral("OwnText\\([^,;]*,\\s*\"([A-Za-z.]+)\""));
    static const QRegularExpression part(QStringLiteral("\"~([A-Za-z.]+)\""));
    QStringList keys;
    for (const char* folder : {"main", "dialogs"}) {
        const QDir dir(root + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(f.readAll());
            for (const QRegularExpression* pattern : {&call, &part}) {
                for (const QRegularExpressionMatch& m : pattern->globalMatch(text)) {
                    keys << m.captured(1);
                }
            }
        }
    }
    keys.removeDuplicates();
    return keys;
}

// Every own-text key that the code names has its texts: a missing one
// fails here, and at run time gives the table's first text.
TEST(OwnTextKeys, EveryKeyOfTheCodeHasItsTexts)
{
    const QStringList keys = OwnKeysInSources();
    ASSERT_GT(keys.size(), 10) << "the accessible names alone use more";
    for (const QString& key : keys) {
        ASSERT_TRUE(HasOwnText(key.toLatin1().constData())) << qPrintable(key);
        for (const char* language : TestLanguageNames()) {
            EXPECT_FALSE(OwnText(QString::fromLatin1(language), key.toLatin1().constData()).isEmpty())
                << language << ' ' << qPrintable(key);
        }
    }
    EXPECT_FALSE(HasOwnText("no.such.key"));
}

// Qt's own texts (the file dialogs) follow each language's locale; a name
// outside the list takes English, the language Qt's texts are written in.
TEST(QtTextsLocale, EachLanguageNamesItsLocale)
{
    for (const TestLanguage& language : kTestLanguages) {
        EXPECT_EQ(QtTexts::LocaleFor(QString::fromLatin1(language.name)), QString::fromLatin1(language.qtLocale))
            << language.name;
    }
    EXPECT_EQ(QtTexts::LocaleFor(QStringLiteral("French")), QString());
}

// A key that the program's own table lacks gives the table's first text in
// the language asked for, as the language tables give their first line: in
// every language, for every kind of key that is not in the table.
TEST(OwnTextKeys, AMissingKeyGivesTheTablesFirstText)
{
    const struct {
        const char* language;
        const char* first;
    } languages[] = {
        {"English", "value"}, {"ChineseGB", "数值"}, {"ChineseBIG5", "數值"},
        {"French", "value"},   // another language reads English
    };
    for (const auto& l : languages) {
        for (const char* key : {"no.such.key", "", "Value", "valu", "values.unshown.more"}) {
            SCOPED_TRACE(testing::Message() << l.language << " '" << key << "'");
            ASSERT_FALSE(HasOwnText(key));
            EXPECT_EQ(OwnText(QString::fromLatin1(l.language), key), QString::fromUtf8(l.first));
        }
    }
}

} // namespace

#include "main/FMain.h"
#include "support_MainWindow.h"

namespace {

using WindowLanguageTest = MainWindowTest;

TEST_F(WindowLanguageTest, LookupIgnoresLetterCaseAndTakesTheFirstOfRepeatedKeys)
{
    EXPECT_EQ(Main()->GetLangText(QStringLiteral("sid_connect")), Main()->GetLangText(QStringLiteral("SID_CONNECT")));
    EXPECT_EQ(Main()->GetLangText(QStringLiteral("SID_LINK")), QStringLiteral("已连机"));
}

// Texts for files and commands go out in GBK, the code page of a Simplified
// Chinese system, as a new zero-terminated buffer.
TEST(WideToAnsi, GbkBytesZeroTerminated)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("KTV1"), QByteArray("KTV1")},
        {QStringLiteral("中文"), QByteArray("\xD6\xD0\xCE\xC4")},
        {QString(), QByteArray()},
        {QStringLiteral("A\U0001F600B"), QByteArray("A?B")},
    };
    for (const Case& c : cases) {
        char* buffer = TfmMain::WideToAnsi(c.text);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(QByteArray(buffer), c.bytes) << qPrintable(c.text);
        EXPECT_EQ(buffer[c.bytes.size()], '\0');
        delete[] buffer;
    }
}

} // namespace
