// The response plot's band handles, the selected band's parameter text and
// its filled curve, drawn in the decoration pass over the plot page.

#include "controls/LMyFFTDraw.h"

#include "controls/FloatToStrF.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The selected band's filled curve: grey 128 at alpha 30, for brush and pen.
const QColor FillColor(128, 128, 128, 30);

// Text heights of the plot page's font: the default height (size 0) and
// the points of the parameter texts and the cut-filter labels.
constexpr int DefaultFontPixels = 12;
constexpr int ParamFontSize = 8;

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;

using PlotGeometry::ClampCoord;
using PlotGeometry::TruncPixel;

} // namespace

void LMyFFTDraw::SetBlockPosition(double sx, double sy, int n)
{
    FBlockScreenX[n] = sx;
    FBlockScreenY[n] = sy;
    FBlockPos[n] = QPoint(TruncPixel(sx), TruncPixel(sy));
}

void LMyFFTDraw::DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape)
{
    if (n < 0 || n >= BlockCount)
        return;
    FBlockX[n] = x;
    FBlockY[n] = y;
    FBlockColor[n] = colour;
    SetBlockPosition(ScreenX(x), ScreenY(y), n);
    if (!FPlotPage->IsEmpty()) {
        QPainter p(&FPlotPage->Bitmap);
        PaintBlock(p, n, true);
    }
    FBlockShape[n] = shape;
    FBlockHidden[n] = hidden;
}

void LMyFFTDraw::SetBlockParameter(int n, double freq, double gain, double q, int type)
{
    if (n < 0 || n >= BlockCount)
        return;
    FBlockFreq[n] = freq;
    FBlockGain[n] = gain;
    FBlockQ[n] = q;
    FBlockType[n] = type;
}

QPoint LMyFFTDraw::GetBlockPos(int n) const
{
    if (n < 0 || n >= BlockCount)
        return QPoint(TruncPixel(ScreenX(0)), TruncPixel(ScreenY(0)));
    return FBlockPos[n];
}

void LMyFFTDraw::SetPageFontSize(int size)
{
    QFont& font = FPlotPage->Font.Font;
    if (size == 0)
        font.setPixelSize(DefaultFontPixels);
    else
        font.setPixelSize(static_cast<int>(std::lround(size * 96.0 / 72.0)));
}

void LMyFFTDraw::PaintBlock(QPainter& p, int n, bool thinPen)
{
    const int sx = TruncPixel(ScreenX(FBlockX[n]));
    const int sy = TruncPixel(ScreenY(FBlockY[n]));
    const int shape = FBlockShape[n];
    if (shape < 0 || shape > 3)
        return;
    // Nothing of a block far off the page can show: its marker, number and
    // parameter text all lie within this reach of its point.
    if (sx < -120 || sx > FPlotPage->Width() + 40 || sy < -80 || sy > FPlotPage->Height() + 80)
        return;

    const QColor colour = ToQColor(FBlockColor[n]);
    p.save();
    if (thinPen) {
        // The outline of the 6-pixel box alone, as placing a block draws it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(colour, 0));
        p.setBrush(Qt::NoBrush);
        if (shape == 1)
            p.drawEllipse(QRect(sx - 3, sy - 3, 6, 6));
        else
            p.drawRect(QRect(sx - 3, sy - 3, 6, 6));
    } else {
        // The 6-pixel box stroked with a 5-pixel pen: a solid marker 11
        // pixels across.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const QRectF box(sx - 5.5, sy - 5.5, 11, 11);
        if (shape == 1)
            p.drawEllipse(box);
        else
            p.drawRect(box);
    }
    p.restore();

    TPlotFont& font = FPlotPage->Font;
    font.Color = ToQColor(clWhite);
    if (shape == 0 || shape == 1) {
        p.setFont(font.Font);
        p.setPen(font.Color);
        TextOut(p, sx - 3, sy - 23, QString::number(n + 1));
    }
    if (shape == 1 && FParameterDisplay && !(FBlockX[n] == FSelX && FBlockY[n] == FSelGain)) {
        ShowParam(p, static_cast<int>(std::trunc(FBlockType[n] - 1)), FBlockGain[n], FBlockX[n],
                  static_cast<float>(FBlockFreq[n]), FBlockQ[n], clWhite, false);
    }
    if (shape == 2 || shape == 3) {
        SetPageFontSize(ParamFontSize);
        p.setFont(font.Font);
        p.setPen(font.Color);
        TextOut(p, sx - 8, sy - 20, shape == 2 ? QStringLiteral("LPF") : QStringLiteral("HPF"));
        SetPageFontSize(0);
    }
}

void LMyFFTDraw::BlockPaint(QPainter& p)
{
    for (int n = 0; n < BlockCount; ++n)
        if (!FBlockHidden[n])
            PaintBlock(p, n, false);
}

void LMyFFTDraw::TextPaint(QPainter& p)
{
    // The free text of this control is always empty; what remains is the
    // page font that the band numbers are written in.
    SetPageFontSize(0);
    FPlotPage->Font.Color = ToQColor(clBlack);
    p.setBackgroundMode(Qt::TransparentMode);
}

void LMyFFTDraw::ShowParam(int type, double gain, double x, float freq, double q, TColor colour)
{
    // Before the first paint, which draws the page anew, nothing is drawn.
    if (!FPainted || FPlotPage->IsEmpty())
        return;
    QPainter p(&FPlotPage->Bitmap);
    ShowParam(p, type, gain, x, freq, q, colour, false);
}

void LMyFFTDraw::ShowParam(QPainter& p, int type, double gain, double x, float freq, double q,
                           TColor colour, bool decorationPass)
{
    const double sx = ScreenX(x);
    const int sy = TruncPixel(ScreenY(gain));
    TPlotFont& font = FPlotPage->Font;
    font.Color = ToQColor(colour);
    SetPageFontSize(ParamFontSize);
    p.setFont(font.Font);
    p.setPen(font.Color);

    const QStringList lines = ParamTexts(gain, freq, q);
    const QString& qText = lines[0];
    const QString& fText = lines[1];
    const QString& gText = lines[2];
    const int tx = TruncPixel(sx - 20);
    const bool below = gain > 0;
    if (type == 0) {
        const int y = below ? sy + 20 : sy - 69;
        TextOut(p, tx, y, qText);
        TextOut(p, tx, y + 13, fText);
        TextOut(p, tx, y + 26, gText);
    } else if (type <= 2) {
        // Shelves and negative types. The decoration pass writes them above
        // the point one line higher than the immediate text.
        const int y = below ? sy + 20 : (decorationPass ? sy - 56 : sy - 46);
        TextOut(p, tx, y, fText);
        TextOut(p, tx, y + 13, gText);
    } else {
        TextOut(p, tx, below ? sy + 20 : sy - 43, fText);
    }
    SetPageFontSize(0);
}

QStringList LMyFFTDraw::ParamTexts(double gain, float freq, double q)
{
    return {QString::asprintf("Q:%4.2f", q),
            freq >= 1000 ? QString::asprintf("%4.2fKHz", freq * 0.001)
                         : QString::asprintf("%4.1fHz", static_cast<double>(freq)),
            QString::asprintf("%4.1fdB", gain)};
}

void LMyFFTDraw::DrawParam(int type, double gain, double x, float freq, double q, TColor colour)
{
    FSelType = type;
    FSelGain = gain;
    FSelX = x;
    FSelFreq = freq;
    FSelQ = q;
    FSelColor = colour;
    ShowParam(type, gain, x, freq, q, colour);
}

std::vector<QPointF> LMyFFTDraw::CurveLine(int count) const
{
    const std::vector<QPointF> samples = PlotGeometry::SamplePixels(
        std::span<const double>(FCurve.data(), static_cast<std::size_t>(count)), XAxis(), YAxis(),
        FPlotPage->Width(), FPlotPage->Height());
    return PlotGeometry::SimplifyPolyline(PlotGeometry::FlattenCardinalSpline(samples));
}

const std::vector<QPointF>& LMyFFTDraw::CachedCurveLine()
{
    const std::array<double, 4> extents{FXMin, FXMax, FYMin, FYMax};
    if (!FCurveLineValid || FCurveLineSize != FPlotPage->Bitmap.size() ||
        FCurveLineExtents != extents) {
        FCurveLine = CurveLine(CurvePoints);
        FCurveLineSize = FPlotPage->Bitmap.size();
        FCurveLineExtents = extents;
        FCurveLineValid = true;
        FFillMaskValid = false;
    }
    return FCurveLine;
}

std::vector<QPointF> LMyFFTDraw::Closure() const
{
    const double x10 = ClampCoord(ScreenX(10));
    const double x20k = ClampCoord(ScreenX(20000));
    const double y0 = ClampCoord(ScreenY(0));
    const double yt = ClampCoord(ScreenY(FYMax));
    const double yb = ClampCoord(ScreenY(FYMin));
    const double yEdge = FSelGain >= 0 ? yt : yb;
    switch (FSelType) {
    case 0:
        return {{x10, y0}, {x20k, y0}};
    case 1:
        return {{x20k, y0}, {x10, y0}, {x10, yEdge}};
    case 2:
        return {{x20k, yEdge}, {x20k, y0}, {x10, y0}};
    default:
        if (FSelType >= 3)
            return {{x20k, y0}, {x20k, yb}, {x10, yb}};
        return {};
    }
}

void LMyFFTDraw::BuildFillMask(CoverageMask& mask, const std::vector<QPointF>& line) const
{
    std::vector<QPointF> polygon = line;
    const std::vector<QPointF> closure = Closure();
    polygon.insert(polygon.end(), closure.begin(), closure.end());
    mask.Build(polygon, FPlotPage->Width(), FPlotPage->Height());
}

const CoverageMask& LMyFFTDraw::CachedFillMask()
{
    const std::vector<QPointF>& line = CachedCurveLine();
    const bool gainSign = FSelGain >= 0;
    if (!FFillMaskValid || FFillMaskType != FSelType || FFillMaskGainSign != gainSign) {
        BuildFillMask(FFillMask, line);
        FFillMaskType = FSelType;
        FFillMaskGainSign = gainSign;
        FFillMaskValid = true;
    }
    return FFillMask;
}

void LMyFFTDraw::DrawCurveFill(int /*type*/, const double* values, int count)
{
    if (!values || count < 1)
        return;
    count = std::min(count, CurvePoints);
    std::copy(values, values + count, FCurve.begin());
    FCurveLineValid = false;
    FFillMaskValid = false;
    // Before the first paint, which draws the page anew, nothing is drawn.
    if (!FPainted || FPlotPage->IsEmpty())
        return;
    // The outline of the whole figure, the closing lines included, then the
    // translucent fill.
    std::vector<QPointF> line;
    const CoverageMask* mask = nullptr;
    CoverageMask partial;
    if (count == CurvePoints) {
        mask = &CachedFillMask();
        line = FCurveLine;
    } else {
        line = CurveLine(count);
        BuildFillMask(partial, line);
        mask = &partial;
    }
    const std::vector<QPointF> closure = Closure();
    line.insert(line.end(), closure.begin(), closure.end());
    {
        QPainter p(&FPlotPage->Bitmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(FillColor, 1.0));
        p.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
    mask->Blend(FPlotPage->Bitmap, FillColor);
}

void LMyFFTDraw::CuveDisplayPaint(QPainter& p)
{
    if (!FCurveDisplay)
        return;
    ShowParam(p, FSelType, FSelGain, FSelX, FSelFreq, FSelQ, FSelColor, true);
    SetPageFontSize(0);
    // The curve alone is outlined; the fill closes it.
    const CoverageMask& mask = CachedFillMask();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FillColor, 1.0));
    p.drawPolyline(FCurveLine.data(), static_cast<int>(FCurveLine.size()));
    p.restore();
    mask.Blend(FPlotPage->Bitmap, FillColor);
}

void LMyFFTDraw::DecorationPass()
{
    if (!FPainted || FPlotPage->IsEmpty())
        return;
    QPainter p(&FPlotPage->Bitmap);
    BlockPaint(p);
    TextPaint(p);
    CuveDisplayPaint(p);
}

void LMyFFTDraw::SetCurveDisplay(bool on)
{
    FCurveDisplay = on;
}

void LMyFFTDraw::SetParameterDisplay(bool on)
{
    FParameterDisplay = on;
    // The texts appear with the next paint, whatever asks for it.
    FPaintRequested = true;
}
