/*
 * Rasterises a polygon into antialiased per-pixel coverage and paints that coverage onto images.
 * Build cuts each edge to the grid's columns and hands it to AddLine, which adds the edge's signed
 * area to the cells of a float row buffer. A running sum along each row then gives the winding at
 * each pixel, which the even-odd rule folds into 0…255 and which is stored with each row's covered
 * span. Coverage and Blend read only that span, so Build must run first, and after Clear both see
 * an empty mask.
 */
#include "controls/CoverageMask.h"

#include <algorithm>
#include <cmath>

void CoverageMask::Clear()
{
    FTop = FBottom = 0;
    FCoverage.clear();
    FRowStart.clear();
    FRowEnd.clear();
}

int CoverageMask::Coverage(int x, int y) const
{
    // Checking y first lets an empty mask (FTop == FBottom == 0) return before the empty row
    // vectors are indexed.
    if (y < FTop || y >= FBottom || x < FRowStart[y] || x >= FRowEnd[y])
        return 0;
    return FCoverage[static_cast<size_t>(y) * FWidth + x];
}

void CoverageMask::Build(const std::vector<QPointF>& polygon, int width, int height)
{
    Clear();
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    if (FWidth == 0 || FHeight == 0 || polygon.size() < 3)
        return;
    // The two spare cells take AddLine's writes at x = width and width + 1, which the row pass
    // never reads.
    const size_t stride = static_cast<size_t>(FWidth) + 2;
    FAccum.assign(stride * FHeight, 0.0f);
    // These are sentinels: a touched row always gets a smaller left and a non-negative right, so a
    // right of -1 marks a row that no edge reached.
    FTouchedLeft.assign(FHeight, FWidth + 2);
    FTouchedRight.assign(FHeight, -1);

    const double w = FWidth;
    for (size_t i = 0; i < polygon.size(); ++i) {
        QPointF a = polygon[i];
        QPointF b = polygon[(i + 1) % polygon.size()];
        // Clipping works from left to right; each piece keeps the edge's
        // direction, which decides the sign of its area.
        const bool reversed = a.x() > b.x();
        if (reversed)
            std::swap(a, b);
        auto add = [&](QPointF from, QPointF to) {
            if (reversed)
                AddLine(to, from);
            else
                AddLine(from, to);
        };
        // Only edges at or left of a pixel change its coverage. An edge left
        // of the grid still counts for every pixel on its rows, so it moves
        // onto the left border; edges right of the grid drop out.
        auto at = [&](double x) {
            const double t = (x - a.x()) / (b.x() - a.x());
            return QPointF(x, a.y() + t * (b.y() - a.y()));
        };
        if (b.x() <= 0) {
            add(QPointF(0, a.y()), QPointF(0, b.y()));
            continue;
        }
        if (a.x() >= w)
            continue;
        // The part left of the grid becomes a vertical piece on the border, from (0, a.y) to the
        // crossing point c.
        if (a.x() < 0) {
            const QPointF c = at(0);
            add(QPointF(0, a.y()), c);
            a = c;
        }
        if (b.x() > w)
            b = at(w);
        add(a, b);
    }

    FCoverage.assign(static_cast<size_t>(FWidth) * FHeight, 0);
    FRowStart.assign(FHeight, 0);
    FRowEnd.assign(FHeight, 0);
    FTop = FHeight;
    FBottom = 0;
    // Even-odd: winding 1 is inside, 2 outside, fractions at edges.
    auto coverage = [](float acc) {
        float v = std::fabs(acc);
        // For example, acc = 1.5 reflects to 0.5 and acc = 2.25 wraps to 0.25; a value of 0.5
        // becomes 128.
        if (v > 1.0f) {
            v -= 2.0f * std::floor(v * 0.5f);
            if (v > 1.0f)
                v = 2.0f - v;
        }
        return std::min(static_cast<int>(v * 255.0f + 0.5f), 255);
    };
    for (int y = 0; y < FHeight; ++y) {
        if (FTouchedRight[y] < 0)
            continue;
        const float* row = &FAccum[y * stride];
        uint8_t* out = &FCoverage[static_cast<size_t>(y) * FWidth];
        float acc = 0;
        int first = FWidth;
        int last = -1;
        // Cells left of the first touched one hold nothing, and right of the
        // last touched one the coverage stays as it is.
        const int right = std::min(FTouchedRight[y] + 1, FWidth);
        for (int x = FTouchedLeft[y]; x < right; ++x) {
            acc += row[x];
            const int c = coverage(acc);
            if (c > 0) {
                out[x] = static_cast<uint8_t>(c);
                first = std::min(first, x);
                last = x;
            }
        }
        // No edge adds to cells from `right` on, so the sum reached there holds for every
        // remaining pixel of the row.
        const int tail = coverage(acc);
        if (tail > 0 && right < FWidth) {
            std::fill(out + right, out + FWidth, static_cast<uint8_t>(tail));
            first = std::min(first, right);
            last = FWidth - 1;
        }
        if (last >= 0) {
            FRowStart[y] = first;
            FRowEnd[y] = last + 1;
            FTop = std::min(FTop, y);
            FBottom = y + 1;
        }
    }
    if (FTop >= FBottom)
        Clear();
}

void CoverageMask::AddLine(QPointF p0, QPointF p1)
{
    // Signed area of the edge in every cell it crosses, accumulated along
    // each row afterwards.
    if (p0.y() == p1.y())
        return;
    double dir = 1;
    if (p0.y() > p1.y()) {
        std::swap(p0, p1);
        dir = -1;
    }
    const double dxdy = (p1.x() - p0.x()) / (p1.y() - p0.y());
    double x = p0.x();
    int yStart = 0;
    // An edge that starts above the grid begins at row 0, with x moved to where it crosses y = 0.
    if (p0.y() < 0)
        x -= p0.y() * dxdy;
    else
        yStart = static_cast<int>(p0.y());
    const int yEnd = static_cast<int>(std::min<double>(FHeight, std::ceil(p1.y())));
    const size_t stride = static_cast<size_t>(FWidth) + 2;
    const double maxX = FWidth;
    for (int y = yStart; y < yEnd; ++y) {
        float* row = &FAccum[y * stride];
        // dy is the edge's height inside row y; d is +dy for a downward edge and -dy for an upward
        // one.
        const double dy = std::min<double>(y + 1, p1.y()) - std::max<double>(y, p0.y());
        const double xnext = x + dxdy * dy;
        const double d = dy * dir;
        const double x0 = std::clamp(std::min(x, xnext), 0.0, maxX);
        const double x1 = std::clamp(std::max(x, xnext), 0.0, maxX);
        const double x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const double x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        FTouchedLeft[y] = std::min(FTouchedLeft[y], x0i);
        FTouchedRight[y] = std::max(FTouchedRight[y], x1i + 1);
        // When one cell holds both ends, that cell takes d × (1 − midpoint fraction) and the next
        // cell takes the rest; for example, d = 1 at x = 2.25 puts 0.75 in cell 2 and 0.25 in cell
        // 3.
        if (x1i <= x0i + 1) {
            const double xmf = 0.5 * (x0 + x1) - x0floor;
            row[x0i] += static_cast<float>(d - d * xmf);
            row[x0i + 1] += static_cast<float>(d * xmf);
        } else {
            // When the edge spans several cells, s is the height per unit of x, a0 and am are the
            // triangles in the first and last cell, and the writes sum to d. For example, x0 =
            // 0.5, x1 = 2.5 and d = 1 add 0.0625, 0.4375, 0.4375 and 0.0625 to cells 0…3, giving
            // running sums of 0.0625, 0.5, 0.9375 and 1.
            const double s = 1.0 / (x1 - x0);
            const double x0f = x0 - x0floor;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = x1 - x1ceil + 1;
            const double am = 0.5 * s * x1f * x1f;
            row[x0i] += static_cast<float>(d * a0);
            if (x1i == x0i + 2) {
                row[x0i + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                row[x0i + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                    row[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (x1i - x0i - 3) * s;
                row[x1i - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[x1i] += static_cast<float>(d * am);
        }
        x = xnext;
    }
}

void CoverageMask::Blend(QImage& image, const QColor& colour) const
{
    if (IsEmpty() || image.depth() != 32)
        return;
    const int alpha = colour.alpha();
    if (alpha == 0)
        return;
    // Effective alpha of each coverage value.
    uint32_t lut[256];
    // For example, coverage 255 at alpha 128 gives (32640 + 127) / 255 = 128.
    for (int c = 0; c < 256; ++c)
        lut[c] = static_cast<uint32_t>((c * alpha + 127) / 255);
    const uint32_t sr = colour.red(), sg = colour.green(), sb = colour.blue();
    auto mix = [](uint32_t d, uint32_t s, uint32_t a) {
        // (v + (v >> 8)) >> 8 divides by 255, rounded: d = 0, s = 255 and a = 255 give v = 65153,
        // then 65407 >> 8 = 255.
        const uint32_t v = d * (255 - a) + s * a + 128;
        return (v + (v >> 8)) >> 8;
    };
    // Rows and spans are cut to the image, so a smaller image takes only its part of the mask.
    const int bottom = std::min(FBottom, image.height());
    for (int y = FTop; y < bottom; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint8_t* cov = &FCoverage[static_cast<size_t>(y) * FWidth];
        const int end = std::min(FRowEnd[y], image.width());
        for (int x = FRowStart[y]; x < end; ++x) {
            const uint32_t a = lut[cov[x]];
            if (a == 0)
                continue;
            const uint32_t p = line[x];
            // Channels are read from bits 16, 8 and 0, and the result is stored opaque.
            line[x] = 0xFF000000u | (mix((p >> 16) & 0xFF, sr, a) << 16) |
                      (mix((p >> 8) & 0xFF, sg, a) << 8) | mix(p & 0xFF, sb, a);
        }
    }
}
