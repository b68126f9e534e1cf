// Writes the program's icon files for installation, from the same drawing
// as the window icon:
//   icon-files FOLDER NAME
// makes FOLDER/hicolor/<n>x<n>/apps/NAME.png for each installed size and
// FOLDER/hicolor/scalable/apps/NAME.svg.

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

#include "resources/ProgramIcon.h"

namespace {

// Creates the folder and any missing parents; a folder that already exists counts as success, so a
// rerun over an existing tree goes on.
bool MakeFolder(const QString& path)
{
    if (QDir().mkpath(path)) {
        return true;
    }
    std::fprintf(stderr, "icon-files: cannot create %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Exits with 2 for wrong usage and 1 for any file failure, so the two can be told apart by the
    // exit status.
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon-files FOLDER NAME\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : ProgramIconSizes) {
        // Both %1 markers take the size, so icon-files out app with size 48 writes
        // out/hicolor/48x48/apps/app.png.
        const QString folder = root + QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        // The first failing size stops the run, and the PNGs already written are left in place.
        if (!MakeFolder(folder)) {
            return 1;
        }
        if (!ProgramIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "icon-files: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString folder = root + QStringLiteral("scalable/apps");
    if (!MakeFolder(folder)) {
        return 1;
    }
    QFile svg(folder + QLatin1Char('/') + name + QStringLiteral(".svg"));
    const QByteArray text = ProgramIconSvg();
    // A short write or a failed flush also counts as a failure, since a successful open alone does
    // not show that the SVG reached the file.
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(text) != text.size() || !svg.flush()) {
        std::fprintf(stderr, "icon-files: cannot write %s: %s\n", qPrintable(svg.fileName()), qPrintable(svg.errorString()));
        return 1;
    }
    return 0;
}
