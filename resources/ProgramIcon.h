#pragma once
// The program's icon, drawn in code from one table of shapes on a square of
// 256 units. Small sizes get a simpler drawing of the same picture, since
// the grid, the band handles and the fader slots would blur into noise
// there. The window icon, the installed PNG files and the scalable SVG file
// all come from that table, so the menu and the window show the same icon.

#include <QByteArray>
#include <QIcon>
#include <QImage>

class QPainter;

// The pixel sizes at which the icon is installed as PNG files.
inline constexpr int ProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// From this many pixels on the icon is drawn with all its details.
inline constexpr int ProgramIconDetailedFrom = 40;

// Draws the icon into the square of `size` pixels at the painter's origin.
void PaintProgramIcon(QPainter& painter, int size);
// The icon as an image of size × size pixels, transparent outside its shape.
QImage ProgramIconImage(int size);
// The detailed drawing as a scalable SVG document.
QByteArray ProgramIconSvg();
// The icon for the windows: drawn at whatever size the window system asks.
QIcon ProgramIcon();
