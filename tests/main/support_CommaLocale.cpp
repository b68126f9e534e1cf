#include "support_CommaLocale.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

bool WritesComma()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return std::string(text) == "1,5";
}

// Generates the locale once per test program into a folder of its own and
// points the C library's locale search at it. Empty when that worked.
std::string GeneratedLocale()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static std::string failure;
    if (folder != nullptr || !failure.empty())
        return failure;
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        return failure = "no localedef on this machine (Debian package locales)";
    folder = std::make_unique<QTemporaryDir>();
    QProcess run;
    run.start(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                          folder->filePath(QString::fromLatin1(kLocale))});
    // localedef may warn and still write the locale; setlocale tells.
    if (!run.waitForFinished(60000))
        return failure = "localedef did not finish";
    setenv("LOCPATH", folder->path().toLocal8Bit().constData(), 1);
    return failure;
}

} // namespace

CommaLocale::CommaLocale()
{
    if (const char* current = std::setlocale(LC_ALL, nullptr))
        FBefore = current;
    if (std::setlocale(LC_ALL, kLocale) == nullptr) {
        FWhy = GeneratedLocale();
        if (FWhy.empty() && std::setlocale(LC_ALL, kLocale) == nullptr)
            FWhy = "the generated de_DE.UTF-8 locale could not be set";
    }
    FActive = FWhy.empty() && WritesComma();
    if (!FActive && FWhy.empty())
        FWhy = "de_DE.UTF-8 does not write a decimal comma here";
}

CommaLocale::~CommaLocale()
{
    std::setlocale(LC_ALL, FBefore.empty() ? "C" : FBefore.c_str());
}
