// The program's icon as the desktop gets it: the PNG files and the SVG file
// that the build installs show the same picture as the window icon.

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdlib>

#include "resources/ProgramIcon.h"

namespace {

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(IconFiles, EverySizeAndTheScalableDrawingAreWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    tool.start(QStringLiteral(ICON_FILES_EXE), {dir.path(), QStringLiteral("sorvanta-editor")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    for (int size : ProgramIconSizes) {
        const QString path = dir.path() + QStringLiteral("/hicolor/%1x%1/apps/sorvanta-editor.png").arg(size);
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(Argb(image), ProgramIconImage(size)) << size << " px";
    }
    QFile svg(dir.path() + QStringLiteral("/hicolor/scalable/apps/sorvanta-editor.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.readAll(), ProgramIconSvg());
}

TEST(IconFiles, AFolderThatCannotBeMadeIsAnError)
{
    QProcess tool;
    tool.start(QStringLiteral(ICON_FILES_EXE), {QStringLiteral("/proc/no-such-folder"), QStringLiteral("sorvanta-editor")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardError().contains("/proc/no-such-folder"));
}

// An SVG reader draws the scalable file as the program draws its detailed
// icon: same shapes, places and colours, up to the edges' smoothing.
TEST(ProgramIconSvg, ShowsTheDetailedDrawing)
{
    QSvgRenderer svg(ProgramIconSvg());
    ASSERT_TRUE(svg.isValid());
    for (int size : {48, 256}) {
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        svg.render(&p);
        p.end();
        const QImage painted = ProgramIconImage(size);
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = painted.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                differing += d > 16 ? 1 : 0;
            }
        }
        EXPECT_LT(differing, size * size / 200) << size << " px: " << differing << " pixels differ";
    }
}

} // namespace
