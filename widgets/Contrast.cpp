#include "widgets/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour moved a part of the way towards `target`.
QColor Towards(const QColor& colour, const QColor& target, double part)
{
    auto mix = [part](int from, int to) { return int(std::lround(from + (to - from) * part)); };
    return QColor(mix(colour.red(), target.red()), mix(colour.green(), target.green()),
                  mix(colour.blue(), target.blue()));
}

double WorstRatio(const QColor& face, const QColor& text, int top, int bottom)
{
    return std::min(ContrastRatio(face.lighter(top), text), ContrastRatio(face.darker(bottom), text));
}

} // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FaceForText(const QColor& face, const QColor& text, int top, int bottom)
{
    // Light text wants a darker face, dark text a lighter one; the target
    // ends at black or white, where every text colour reads but a middle
    // grey, which no face of ours carries.
    const QColor target = RelativeLuminance(text) > RelativeLuminance(face) ? QColor(Qt::black) : QColor(Qt::white);
    QColor moved = face;
    for (int step = 0; step < 40 && WorstRatio(moved, text, top, bottom) < kMinTextContrast; ++step) {
        moved = Towards(moved, target, 0.08);
    }
    return moved;
}
