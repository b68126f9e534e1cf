#pragma once
// The antialiased coverage of a filled polygon on a pixel grid. It is worked
// out once and can then be blended onto an image any number of times, which
// keeps a translucent fill that is painted again and again cheap.

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstdint>
#include <vector>

class CoverageMask {
public:
    // Rasterises the closed polygon (the last point joins the first) on a
    // width × height grid by the even-odd rule. Parts outside the grid are
    // cut away; coordinates must be finite.
    void Build(const std::vector<QPointF>& polygon, int width, int height);
    void Clear();

    bool IsEmpty() const { return FTop >= FBottom; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Coverage 0 … 255 of pixel (x, y); 0 outside the grid.
    int Coverage(int x, int y) const;

    // Blends `colour`, at its own alpha times the coverage, over a 32-bit
    // opaque image (RGB32) from its top-left corner.
    void Blend(QImage& image, const QColor& colour) const;

private:
    void AddLine(QPointF a, QPointF b);

    int FWidth = 0;
    int FHeight = 0;
    // Rows FTop … FBottom − 1 hold coverage, row y between FRowStart[y] and
    // FRowEnd[y] − 1.
    int FTop = 0;
    int FBottom = 0;
    std::vector<int> FRowStart;
    std::vector<int> FRowEnd;
    std::vector<uint8_t> FCoverage;
    // Signed area per cell, width + 2 cells a row, and the first and last
    // cell of each row that an edge reached.
    std::vector<float> FAccum;
    std::vector<int> FTouchedLeft;
    std::vector<int> FTouchedRight;
};
