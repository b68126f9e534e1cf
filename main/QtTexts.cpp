/*
 * Keeps at most one Qt translator installed for the current language. Use maps the program's
 * language to Qt's locale through the language list. When the locale changes, it drops the old
 * translator before loading the new catalogue from Qt's translations folder.
 */
#include "main/QtTexts.h"

#include "resources/Languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {
// Qt's catalogue of the texts of its widgets and dialogs.
const char* const Catalogue = "qtbase";
} // namespace

QtTexts::QtTexts() = default;

QtTexts::~QtTexts() = default;

QString QtTexts::LocaleFor(const QString& language)
{
    return QString::fromLatin1(LanguageOrFallback(language).qtLocale);
}

bool QtTexts::Use(const QString& language)
{
    const QString locale = LocaleFor(language);
    // Nothing changes when the locale is the same and its translator is loaded, or when it is
    // English. A failed load leaves FTranslator null while FLocale is set, so the next call for
    // that language tries again.
    if (locale == FLocale && (FTranslator != nullptr || locale.isEmpty())) {
        return true;
    }
    // A translator removes itself from the application when it goes.
    FTranslator.reset();
    FLocale = locale;
    if (locale.isEmpty()) {
        return true;
    }
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(locale), QString::fromLatin1(Catalogue), QStringLiteral("_"), folder)) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(Catalogue) + QLatin1Char('_') + locale + QStringLiteral(".qm"));
        std::fprintf(stderr, "Qt's own texts for %s are not installed (%s); Qt's dialogs stay in English.\n",
            qPrintable(locale), qPrintable(QDir::toNativeSeparators(file)));
        return false;
    }
    // The translator is installed only once it has loaded, and FTranslator then owns it.
    QCoreApplication::installTranslator(translator.get());
    FTranslator = std::move(translator);
    return true;
}
