/*
 * Helpers shared by the documentation tests. One set of language tables is loaded on first use,
 * and texts are handed out from it by language and key. A saver writes a viewer's window and then
 * its whole scrolled page in strips.
 */
#include "support_Docs.h"
#include "support_QtApp.h"

#include "dialogs/DocViewer.h"

#include <QDir>
#include <QPixmap>
#include <QScrollArea>

#include <gtest/gtest.h>

const LangTable& Tables()
{
    // The tables live in a function-local static, so they load once and every test shares them. A
    // failed load is reported as a test failure instead of stopping the run.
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

void SaveDocumentScreenshots(DocViewer& viewer, const QString& name)
{
    EXPECT_FALSE(SaveScreenshot(&viewer, name).isEmpty());
    QWidget* page = viewer.ScrollArea()->widget();
    QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QStringLiteral(SORVANTA_DEFAULT_SCREENSHOT_DIR);
    }
    QDir().mkpath(dir);
    constexpr int PartHeight = 1200;
    int part = 0;
    // For a page 3000 pixels tall, strips start at 0, 1200 and 2400, and the last one is 600 tall,
    // so no row is saved twice.
    for (int top = 0; top < page->height(); top += PartHeight) {
        const QRect r(0, top, page->width(), std::min(PartHeight, page->height() - top));
        EXPECT_TRUE(page->grab(r).save(dir + QStringLiteral("/%1_p%2.png").arg(name).arg(++part)));
    }
}
