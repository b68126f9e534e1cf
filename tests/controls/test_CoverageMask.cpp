// Antialiased coverage of filled polygons and its translucent blend.

#include "controls/CoverageMask.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<QPointF> Rect(double l, double t, double r, double b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

TEST(CoverageMaskTest, AreaOfEachPixel)
{
    CoverageMask m;
    m.Build(Rect(1.5, 1, 4.5, 3), 8, 5);
    const int row[] = {0, 128, 255, 255, 128, 0, 0, 0};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_NEAR(m.Coverage(x, y), (y == 1 || y == 2) ? row[x] : 0, 1) << x << "," << y;

    // A diagonal edge halves the pixels it crosses.
    m.Build({{0, 0}, {4, 4}, {0, 4}}, 4, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.Coverage(i, i), 128, 1) << i;
        if (i > 0) {
            EXPECT_EQ(m.Coverage(i - 1, i), 255) << i;
        }
        if (i < 3) {
            EXPECT_EQ(m.Coverage(i + 1, i), 0) << i;
        }
    }
}

TEST(CoverageMaskTest, PartsOutsideTheGridAreCut)
{
    CoverageMask m;
    // Reaching far left, right, above and below the grid.
    m.Build(Rect(-1000, -50, 2, 1e5), 6, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(m.Coverage(0, y), 255);
        EXPECT_EQ(m.Coverage(1, y), 255);
        EXPECT_EQ(m.Coverage(2, y), 0);
    }
    m.Build(Rect(4, 1, 5000, 2), 6, 3);
    EXPECT_EQ(m.Coverage(5, 1), 255);
    EXPECT_EQ(m.Coverage(3, 1), 0);
    EXPECT_EQ(m.Coverage(5, 0), 0);
    // Entirely off the grid, or too few points: nothing.
    m.Build(Rect(10, 0, 20, 3), 6, 3);
    EXPECT_TRUE(m.IsEmpty());
    m.Build({{0, 0}, {5, 3}}, 6, 3);
    EXPECT_TRUE(m.IsEmpty());
    m.Build(Rect(0, 0, 3, 3), 0, 0);
    EXPECT_TRUE(m.IsEmpty());
}

TEST(CoverageMaskTest, EvenOddRule)
{
    // The same square twice round is outside; a square inside a square,
    // both the same way round, leaves a hole.
    CoverageMask m;
    std::vector<QPointF> twice = Rect(1, 1, 4, 4);
    const auto again = Rect(1, 1, 4, 4);
    twice.insert(twice.end(), again.begin(), again.end());
    twice.push_back({1, 1});
    m.Build(twice, 6, 6);
    EXPECT_EQ(m.Coverage(2, 2), 0);

    std::vector<QPointF> ring = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0},
                                 {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
    m.Build(ring, 6, 6);
    EXPECT_EQ(m.Coverage(1, 1), 255);
    EXPECT_EQ(m.Coverage(3, 3), 0);
    EXPECT_EQ(m.Coverage(5, 3), 255);
}

TEST(CoverageMaskTest, BlendsTheColourAtItsAlphaTimesCoverage)
{
    CoverageMask m;
    m.Build(Rect(0, 0, 1.5, 1), 4, 2);
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 0));
    m.Blend(img, QColor(128, 128, 128, 30));
    EXPECT_EQ(qRed(img.pixel(0, 0)), 15);
    EXPECT_NEAR(qGreen(img.pixel(1, 0)), 8, 1);
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(0, 1), qRgb(0, 0, 0));
    // Twice gives the darker grey of two layers.
    m.Blend(img, QColor(128, 128, 128, 30));
    EXPECT_EQ(qBlue(img.pixel(0, 0)), 28);
    // A smaller image takes what fits.
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::white);
    m.Blend(small, QColor(0, 0, 0, 255));
    EXPECT_EQ(small.pixel(0, 0), qRgb(0, 0, 0));
}

} // namespace
