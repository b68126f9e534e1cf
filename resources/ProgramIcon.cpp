/*
 * Draws the program's icon from one constant table of shapes on a 256-unit square, and turns that
 * table into a painted picture, an image, an icon engine or an SVG document. Each shape is tagged
 * for the small drawing, the detailed drawing or both. PaintDrawing scales the painter to the
 * requested size, keeps the shapes of one drawing, builds each outline with ShapePath, then fills
 * and strokes it. The SVG writer walks the same table for the detailed drawing only, collecting
 * gradients into a defs block and shapes into the body. Which drawing is used depends on the pixel
 * count against ProgramIconDetailedFrom.
 */
#include "resources/ProgramIcon.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace {

// Which of the two drawings a shape belongs to.
enum class Drawing { Small, Detailed, Both };
// ShapeKind decides which IconShape fields ShapePath reads: RoundRect uses x, y, w, h and r,
// Circle uses x, y and r, and Path uses only the path span.
enum class ShapeKind { RoundRect, Circle, Path };

// One step of an outline: 'M' move, 'L' line, 'C' cubic curve through two
// control points to (x3, y3). Only the points the step uses are read.
struct PathStep {
    char op = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// One shape on the 256-unit square. A rounded rectangle is x, y, w, h with
// corner radius r; a circle is centred on x, y with radius r. Colours are
// 0xAARRGGBB; a fill with alpha 0 is no fill, and a non-zero fillBottom
// turns the fill into a vertical gradient over the shape's height.
struct IconShape {
    Drawing drawing;
    ShapeKind kind;
    float x = 0, y = 0, w = 0, h = 0, r = 0;
    // The span refers to one of the constexpr step arrays below, which live for the whole program;
    // an empty span gives an empty outline.
    std::span<const PathStep> path = {};
    uint32_t fill = 0;
    uint32_t fillBottom = 0;
    uint32_t stroke = 0;
    float strokeWidth = 0;
};

// This is the table's coordinate space, and PaintDrawing scales by size / kUnits: at 32 pixels
// each unit becomes 0.125 pixel, so the small panel's 8..248 lands on 1..31.
constexpr float kUnits = 256;

// The response curve of the detailed drawing: a boost, then a cut.
constexpr std::array<PathStep, 5> kCurve = {{
    {'M', 48, 104},
    {'C', 72, 104, 80, 62, 100, 62},
    {'C', 120, 62, 124, 100, 140, 104},
    {'C', 156, 108, 160, 120, 172, 120},
    {'C', 186, 120, 192, 98, 208, 98},
}};
// The area under that curve: the curve, then down to the plot's floor and
// back along it.
constexpr auto kCurveArea = [] {
    // The area needs three more steps than the curve: two lines and the close.
    std::array<PathStep, kCurve.size() + 3> area{};
    std::copy(kCurve.begin(), kCurve.end(), area.begin());
    // The curve ends at (208, 98); these lines drop to y 138, where the grid lines also end, and
    // run back to the curve's starting x of 48, and 'Z' closes the outline so that it can be
    // filled.
    area[kCurve.size()] = {'L', 208, 138};
    area[kCurve.size() + 1] = {'L', 48, 138};
    area[kCurve.size() + 2] = {'Z', 0, 0};
    return area;
}();
// Three vertical grid lines and one horizontal one, each a move followed by a line, drawn as
// strokes only.
constexpr PathStep kGrid[] = {
    {'M', 84, 50}, {'L', 84, 138},
    {'M', 128, 50}, {'L', 128, 138},
    {'M', 172, 50}, {'L', 172, 138},
    {'M', 46, 94}, {'L', 210, 94},
};
// Grip lines across the fader caps.
constexpr PathStep kCapGrips[] = {
    {'M', 66, 204}, {'L', 94, 204},
    {'M', 114, 178}, {'L', 142, 178},
    {'M', 162, 192}, {'L', 190, 192},
};
// The same curve, bolder and simpler, for the small drawing.
constexpr PathStep kSmallCurve[] = {
    {'M', 46, 110},
    {'C', 74, 110, 82, 60, 106, 60},
    {'C', 130, 60, 136, 108, 156, 112},
    {'C', 172, 115, 178, 126, 190, 126},
    {'C', 202, 126, 206, 108, 212, 108},
};

constexpr uint32_t kPanelTop = 0xFF2E4F80;
constexpr uint32_t kPanelBottom = 0xFF0E1A2E;
constexpr uint32_t kScreen = 0xFF05090F;
constexpr uint32_t kCurveColour = 0xFFD2E8FF;
constexpr uint32_t kCap = 0xFFD6DEE8;

// Both drawings share one table: each entry's Drawing tag, not its position, decides which drawing
// it joins. Within a drawing, table order is paint order, later entries over earlier ones, so the
// fader caps land over their slots.
constexpr IconShape kShapes[] = {
    // The panel.
    {Drawing::Detailed, ShapeKind::RoundRect, 12, 12, 232, 232, 48, {}, kPanelTop, kPanelBottom, 0x996C8FC6, 3},
    {Drawing::Small, ShapeKind::RoundRect, 8, 8, 240, 240, 44, {}, kPanelTop, kPanelBottom},
    // The response plot.
    {Drawing::Detailed, ShapeKind::RoundRect, 40, 44, 176, 100, 10, {}, kScreen, 0, 0xFF3A5478, 3},
    {Drawing::Detailed, ShapeKind::Path, 0, 0, 0, 0, 0, kGrid, 0, 0, 0xFF1E6B2E, 2},
    {Drawing::Detailed, ShapeKind::Path, 0, 0, 0, 0, 0, kCurveArea, 0x386FB4FF},
    {Drawing::Detailed, ShapeKind::Path, 0, 0, 0, 0, 0, kCurve, 0, 0, kCurveColour, 5},
    {Drawing::Detailed, ShapeKind::Circle, 100, 62, 0, 0, 8, {}, 0xFFFFD84A},
    {Drawing::Detailed, ShapeKind::Circle, 172, 120, 0, 0, 8, {}, 0xFF36E0F0},
    {Drawing::Small, ShapeKind::RoundRect, 30, 34, 196, 118, 18, {}, kScreen},
    {Drawing::Small, ShapeKind::Path, 0, 0, 0, 0, 0, kSmallCurve, 0, 0, kCurveColour, 18},
    // Three faders at different levels.
    {Drawing::Detailed, ShapeKind::RoundRect, 76, 162, 8, 64, 4, {}, kScreen},
    {Drawing::Detailed, ShapeKind::RoundRect, 124, 162, 8, 64, 4, {}, kScreen},
    {Drawing::Detailed, ShapeKind::RoundRect, 172, 162, 8, 64, 4, {}, kScreen},
    {Drawing::Detailed, ShapeKind::RoundRect, 62, 196, 36, 16, 4, {}, kCap},
    {Drawing::Detailed, ShapeKind::RoundRect, 110, 170, 36, 16, 4, {}, kCap},
    {Drawing::Detailed, ShapeKind::RoundRect, 158, 184, 36, 16, 4, {}, kCap},
    {Drawing::Detailed, ShapeKind::Path, 0, 0, 0, 0, 0, kCapGrips, 0, 0, 0xFF0E1A2E, 3},
    {Drawing::Small, ShapeKind::RoundRect, 46, 188, 50, 32, 8, {}, kCap},
    {Drawing::Small, ShapeKind::RoundRect, 103, 168, 50, 32, 8, {}, kCap},
    {Drawing::Small, ShapeKind::RoundRect, 160, 180, 50, 32, 8, {}, kCap},
};

bool InDrawing(const IconShape& shape, bool detailed)
{
    // Both belongs to either drawing; otherwise a Detailed shape matches only when detailed is
    // true, and a Small shape only when it is false.
    return shape.drawing == Drawing::Both || (shape.drawing == Drawing::Detailed) == detailed;
}

QColor Colour(uint32_t argb)
{
    // fromRgba reads the 0xAARRGGBB layout the table uses, alpha included.
    return QColor::fromRgba(argb);
}

QPainterPath Outline(std::span<const PathStep> steps)
{
    QPainterPath path;
    for (const PathStep& s : steps) {
        // Unknown ops, including the default 0, add nothing; 'Z' closes the current subpath back
        // to its last move.
        switch (s.op) {
        case 'M': path.moveTo(s.x1, s.y1); break;
        case 'L': path.lineTo(s.x1, s.y1); break;
        case 'C': path.cubicTo(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3); break;
        case 'Z': path.closeSubpath(); break;
        }
    }
    return path;
}

QPainterPath ShapePath(const IconShape& shape)
{
    QPainterPath path;
    switch (shape.kind) {
    case ShapeKind::RoundRect:
        // The same radius is used for both axes, in the rectangle's own units, since the default
        // size mode is absolute.
        path.addRoundedRect(QRectF(shape.x, shape.y, shape.w, shape.h), shape.r, shape.r);
        break;
    case ShapeKind::Circle:
        path.addEllipse(QPointF(shape.x, shape.y), shape.r, shape.r);
        break;
    case ShapeKind::Path:
        path = Outline(shape.path);
        break;
    }
    return path;
}

void PaintDrawing(QPainter& painter, qreal size, bool detailed)
{
    // save and restore keep the scale and antialiasing out of the caller's painter state;
    // ProgramIconEngine::paint has already translated to the target rectangle before this.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kUnits, size / kUnits);
    for (const IconShape& shape : kShapes) {
        if (!InDrawing(shape, detailed)) {
            continue;
        }
        const QPainterPath path = ShapePath(shape);
        // The top byte is the alpha: a zero alpha means no fill at all, whatever fillBottom holds.
        if (shape.fill >> 24) {
            if (shape.fillBottom) {
                // The gradient runs from the top edge to the bottom edge of the outline's bounding
                // box in table units, so it spans the shape's own height, not the icon's.
                const QRectF box = path.boundingRect();
                QLinearGradient gradient(box.topLeft(), box.bottomLeft());
                gradient.setColorAt(0, Colour(shape.fill));
                gradient.setColorAt(1, Colour(shape.fillBottom));
                painter.fillPath(path, gradient);
            } else {
                painter.fillPath(path, Colour(shape.fill));
            }
        }
        // Any non-zero stroke colour draws a stroke, with round caps and joins; its width is in
        // table units and scales with the painter.
        if (shape.stroke) {
            painter.strokePath(path, QPen(Colour(shape.stroke), shape.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    painter.restore();
}

QByteArray Number(float v)
{
    // Six significant digits in general format, so whole coordinates print without a decimal point
    // (104 as "104") and an opacity of 51/255 prints as "0.2".
    return QByteArray::number(v, 'g', 6);
}

// An SVG colour attribute pair: the colour and, when not opaque, its opacity.
QByteArray SvgPaint(const char* what, uint32_t argb)
{
    // HexRgb drops the alpha, which is why a separate opacity attribute follows when the colour is
    // not opaque.
    QByteArray out = QByteArray(what) + "=\"" + Colour(argb).name(QColor::HexRgb).toLatin1() + '"';
    const int alpha = int(argb >> 24);
    if (alpha != 255) {
        out += QByteArray(" ") + what + "-opacity=\"" + Number(float(alpha) / 255.0f) + '"';
    }
    return out;
}

QByteArray SvgPathData(std::span<const PathStep> steps)
{
    QByteArray d;
    for (const PathStep& s : steps) {
        // Steps are separated by single spaces and each op letter is joined to its first number,
        // e.g. "M48 104 C72 104 80 62 100 62"; 'Z' writes just its letter.
        if (!d.isEmpty()) {
            d += ' ';
        }
        d += s.op;
        switch (s.op) {
        case 'M':
        case 'L': d += Number(s.x1) + ' ' + Number(s.y1); break;
        case 'C':
            d += Number(s.x1) + ' ' + Number(s.y1) + ' ' + Number(s.x2) + ' ' + Number(s.y2) + ' ' + Number(s.x3) + ' '
                + Number(s.y3);
            break;
        }
    }
    return d;
}

// Draws itself at the size asked for, with the drawing that suits the
// pixels it gets.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // A rectangle that is not square gets the icon at its smaller side, anchored at the
        // top-left corner.
        const int size = std::min(rect.width(), rect.height());
        // The choice goes by device pixels, not logical size: 32 logical pixels on a device with
        // ratio 2 are 64 pixels, at or above ProgramIconDetailedFrom, so they get the detailed
        // drawing.
        const qreal pixels = size * painter->device()->devicePixelRatioF();
        painter->save();
        painter->translate(rect.topLeft());
        PaintDrawing(*painter, size, pixels >= ProgramIconDetailedFrom);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Unlike paint, this chooses the drawing by the requested size alone, through
        // PaintProgramIcon.
        return QPixmap::fromImage(ProgramIconImage(std::min(size.width(), size.height())));
    }

    // The engine holds no state, so a fresh engine is a full copy.
    QIconEngine* clone() const override { return new ProgramIconEngine; }

    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        // Offers exactly the installed PNG sizes, as squares.
        for (int s : ProgramIconSizes) {
            sizes.append(QSize(s, s));
        }
        return sizes;
    }
};

} // namespace

void PaintProgramIcon(QPainter& painter, int size)
{
    // A size of 39 gets the small drawing; 40 and above get the detailed one.
    PaintDrawing(painter, size, size >= ProgramIconDetailedFrom);
}

QImage ProgramIconImage(int size)
{
    // The image is at least 1×1; for a size of 0 the scale is zero, nothing is drawn and the
    // single pixel stays transparent.
    QImage image(std::max(size, 1), std::max(size, 1), QImage::Format_ARGB32_Premultiplied);
    // A fresh QImage's pixels are uninitialised, so this fill is what makes the area outside the
    // shapes transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintProgramIcon(painter, size);
    return image;
}

QByteArray ProgramIconSvg()
{
    QByteArray defs;
    QByteArray body;
    // Counter for the gradient ids g1, g2, … in table order.
    int gradients = 0;
    for (const IconShape& shape : kShapes) {
        // Only the detailed drawing goes into the SVG.
        if (!InDrawing(shape, true)) {
            continue;
        }
        QByteArray paint;
        if (shape.fill >> 24 && shape.fillBottom) {
            const QByteArray id = "g" + QByteArray::number(++gradients);
            const QRectF box = ShapePath(shape).boundingRect();
            // userSpaceOnUse with the box's top and bottom makes the SVG gradient run over the
            // same vertical span as the painted QLinearGradient; x stays 0 because only y varies.
            defs += "    <linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + Number(box.top())
                + "\" x2=\"0\" y2=\"" + Number(box.bottom()) + "\">\n";
            defs += "      <stop offset=\"0\" stop-color=\"" + Colour(shape.fill).name().toLatin1() + "\"/>\n";
            defs += "      <stop offset=\"1\" stop-color=\"" + Colour(shape.fillBottom).name().toLatin1() + "\"/>\n";
            defs += "    </linearGradient>\n";
            paint = "fill=\"url(#" + id + ")\"";
        } else if (shape.fill >> 24) {
            paint = SvgPaint("fill", shape.fill);
        } else {
            // The explicit none is needed because SVG fills shapes black by default.
            paint = "fill=\"none\"";
        }
        if (shape.stroke) {
            paint += ' ' + SvgPaint("stroke", shape.stroke) + " stroke-width=\"" + Number(shape.strokeWidth)
                + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        }
        switch (shape.kind) {
        case ShapeKind::RoundRect:
            body += "  <rect x=\"" + Number(shape.x) + "\" y=\"" + Number(shape.y) + "\" width=\"" + Number(shape.w)
                + "\" height=\"" + Number(shape.h) + "\" rx=\"" + Number(shape.r) + "\" " + paint + "/>\n";
            break;
        case ShapeKind::Circle:
            body += "  <circle cx=\"" + Number(shape.x) + "\" cy=\"" + Number(shape.y) + "\" r=\"" + Number(shape.r) + "\" "
                + paint + "/>\n";
            break;
        case ShapeKind::Path:
            body += "  <path d=\"" + SvgPathData(shape.path) + "\" " + paint + "/>\n";
            break;
        }
    }
    // Width, height and viewBox are all 256, so the table's coordinates are written unscaled.
    const QByteArray units = Number(kUnits);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + units + "\" height=\"" + units + "\" viewBox=\"0 0 "
        + units + ' ' + units + "\">\n  <defs>\n" + defs + "  </defs>\n" + body + "</svg>\n";
}

QIcon ProgramIcon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new ProgramIconEngine);
}
