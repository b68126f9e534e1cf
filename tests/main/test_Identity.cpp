// The program towards the desktop: one id names the window class and the
// desktop entry, and every window carries the program's own icon. The
// window title is not part of it.

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "resources/ProgramIcon.h"
#include "support_MainWindow.h"
#include "TestWindows.h"

namespace {

using IdentityTest = MainWindowTest;

QImage Pixels(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(IdentityTest, OneIdForTheWindowClassAndTheDesktopEntry)
{
    // X11 takes the class of every window from the application name; a
    // version in it would part the windows from their desktop entry.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("sorvanta-editor"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("sorvanta-editor"));
    EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M"));
}

TEST_F(IdentityTest, EveryWindowCarriesTheProgramIcon)
{
    for (const TestWindow& each : kTestWindows) {
        const char* name = each.name;
        QWidget* window = ProjectWindow(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr) << name;
        // One size of each drawing: the simple one and the detailed one.
        for (int size : {16, 64}) {
            EXPECT_EQ(Pixels(window->windowIcon(), size), ProgramIconImage(size)) << name << " at " << size << " px";
        }
    }
}

// The icon at every installed size on a light and a dark strip, with the
// small drawing also blown up so that its pixels can be judged.
TEST_F(IdentityTest, IconScreenshot)
{
    const QIcon icon = Main()->windowIcon();
    constexpr int Gap = 12;
    int width = Gap;
    for (int size : ProgramIconSizes) {
        width += size + Gap;
    }
    constexpr int Zoom = 8;
    width += 2 * (16 * Zoom + Gap);
    const int strip = 256 + 2 * Gap;
    QPixmap sheet(width, 2 * strip);
    QPainter p(&sheet);
    p.fillRect(0, 0, width, strip, QColor(0xF2, 0xF2, 0xF2));
    p.fillRect(0, strip, width, strip, QColor(0x30, 0x30, 0x30));
    for (int row = 0; row < 2; ++row) {
        int x = Gap;
        const int bottom = row * strip + Gap + 256;
        for (int size : ProgramIconSizes) {
            p.drawPixmap(x, bottom - size, icon.pixmap(size, size));
            x += size + Gap;
        }
        for (int size : {16, 32}) {
            const QImage image = ProgramIconImage(size).scaled(16 * Zoom, 16 * Zoom, Qt::KeepAspectRatio, Qt::FastTransformation);
            p.drawImage(x, bottom - 16 * Zoom, image);
            x += 16 * Zoom + Gap;
        }
    }
    p.end();
    QLabel label;
    label.setPixmap(sheet);
    label.resize(sheet.size());
    EXPECT_FALSE(SaveScreenshot(&label, QStringLiteral("program_icon")).isEmpty());
}

} // namespace
