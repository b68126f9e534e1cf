#pragma once
// Qt's own texts (the file dialog and its questions, standard buttons,
// context menus) in the program's current language, from the translations
// that come with the system's Qt. One language is installed at a time.

#include <QString>

#include <memory>

class QTranslator;

class QtTexts {
public:
    QtTexts();
    ~QtTexts();
    QtTexts(const QtTexts&) = delete;
    QtTexts& operator=(const QtTexts&) = delete;

    // Qt's locale name for one of the program's languages, as the language
    // list gives it: empty for English, the language Qt's texts are written
    // in. A name that is not in the list takes the fallback language's.
    static QString LocaleFor(const QString& language);

    // Installs Qt's texts for the language in place of the ones before.
    // When the system has none for it, Qt's windows speak English and a
    // line on standard error says which file is missing; returns false.
    bool Use(const QString& language);

private:
    std::unique_ptr<QTranslator> FTranslator;
    QString FLocale;
};
