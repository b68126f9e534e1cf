#pragma once
// One off-screen page of the response plot: an image that is drawn on its
// own and copied as a whole to its place on the control.

#include "controls/FFTDrawTypes.h"

#include <QImage>
#include <QRect>

class TPaintPage {
public:
    // 96 dots per inch.
    static constexpr int DotsPerMeter = 3780;

    // The page's pixels; null until the page is given a size.
    QImage Bitmap;
    // The page's place on the control, in client pixels.
    QRect PageRect;
    // (0, 0, width, height) of the bitmap.
    QRect BitmapRect;
    // The font that text on this page is written in.
    TPlotFont Font;

    // Gives the bitmap (right − left) × (bottom − top) pixels and places the
    // page at left, top. The old content is dropped.
    void SetRect(int left, int top, int right, int bottom);
    // Fills the whole bitmap with one colour.
    void Fill(const QColor& colour);
    // Copies a font into the page's canvas (a missing Tahoma becomes a
    // condensed sans of the same size).
    void AssignFont(const TPlotFont& font);

    bool IsEmpty() const { return Bitmap.isNull(); }
    int Width() const { return Bitmap.width(); }
    int Height() const { return Bitmap.height(); }
};
