#include "controls/LMyFFTDraw.h"

#include "controls/FloatToStrF.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>

namespace {

// X label positions as log10 of the frequency: 20, 100, 1000, 10000, 20000,
// then 50, 200, 500, 2000 and 5000 Hz. Narrow plots take the first four.
constexpr double LabelFrequencies[] = {1.301029996, 2.0,         3.0,         4.0,
                                       4.301029996, 1.698970004, 2.301029996, 2.698970004,
                                       3.301029996, 3.698970004};

// The selected band's filled curve: grey 128 at alpha 30, for brush and pen.
const QColor FillColor(128, 128, 128, 30);

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;

// Text heights of the plot page's font: the default height (size 0) and
// the points of the parameter texts and the cut-filter labels.
constexpr int DefaultFontPixels = 12;
constexpr int ParamFontSize = 8;

// Pixel coordinates are kept well inside the range that the rasteriser and
// an int hold; a response of −∞ dB or a NaN must not reach a conversion.
constexpr double CoordLimit = 1.0e6;

// Grid lines drawn on one axis at most: beyond this they lie closer than a
// pixel on any page, and the count may be as large as an int holds.
constexpr int MaxGridLines = 4096;

double ClampCoord(double v)
{
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -CoordLimit, CoordLimit);
}

int TruncPixel(double v)
{
    return static_cast<int>(ClampCoord(v));
}

// A line as the platform's line drawing makes it: from a, up to but not
// including b. Only horizontal and vertical lines are drawn this way.
void GdiLine(QPainter& p, QPoint a, QPoint b)
{
    if (a == b)
        return;
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    p.drawLine(a, b - step);
}

// The device that text is measured on: the same dots per inch as the pages.
const QImage& MeasureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(TPaintPage::DotsPerMeter);
        img.setDotsPerMeterY(TPaintPage::DotsPerMeter);
        return img;
    }();
    return device;
}

QFontMetrics Metrics(const QFont& font)
{
    return QFontMetrics(font, &MeasureDevice());
}

// The width that the y labels take: the widest text that any scale could
// show, pi times each power of ten from 1e-100 to 1e100 in the label format.
// Measuring it shapes 201 texts, and every plot lays out with the same few
// fonts and formats, so each width is measured once and kept.
int WidestYLabel(const QFont& font, TStringFloatFormat format, int precision, int digits)
{
    using Key = std::tuple<QString, int, int, int>;
    static std::map<Key, int> measured;
    const Key key{font.key(), static_cast<int>(format), precision, digits};
    if (const auto it = measured.find(key); it != measured.end())
        return it->second;
    const QFontMetrics fm = Metrics(font);
    int widest = 0;
    for (int k = -100; k <= 100; ++k)
        widest = std::max(widest,
            fm.horizontalAdvance(FloatToStrF(std::numbers::pi * std::pow(10.0, k), format, precision, digits)));
    measured.emplace(key, widest);
    return widest;
}

// Drops the points of a polyline that lie within a tenth of a pixel
// (measured vertically) of the line through their neighbours that are kept.
// Works along runs whose x grows; a step back in x starts a new run.
std::vector<QPointF> SimplifyPolyline(const std::vector<QPointF>& p)
{
    constexpr double tol = 0.1;
    std::vector<QPointF> out;
    if (p.size() <= 2)
        return p;
    out.reserve(p.size() / 4 + 8);
    size_t a = 0;
    out.push_back(p[0]);
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    for (size_t k = 1; k < p.size(); ++k) {
        const double dx = p[k].x() - p[a].x();
        const bool forward = p[k].x() > p[k - 1].x();
        const double slope = dx > 0 ? (p[k].y() - p[a].y()) / dx : 0;
        if (!forward || dx <= 0 || slope < lo || slope > hi) {
            if (k - 1 != a) {
                out.push_back(p[k - 1]);
                a = k - 1;
            }
            lo = -std::numeric_limits<double>::infinity();
            hi = std::numeric_limits<double>::infinity();
            if (!(p[k].x() > p[a].x())) {
                // Not on a forward run: keep the point as it is.
                out.push_back(p[k]);
                a = k;
                continue;
            }
        }
        const double ddx = p[k].x() - p[a].x();
        lo = std::max(lo, (p[k].y() - tol - p[a].y()) / ddx);
        hi = std::min(hi, (p[k].y() + tol - p[a].y()) / ddx);
    }
    if (a != p.size() - 1)
        out.push_back(p.back());
    return out;
}

TPlotFont DefaultFont(TColor colour)
{
    QFont f;
    f.setPixelSize(11);
    return {f, LMyFFTDraw::ToQColor(colour)};
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

LMyFFTDraw::LMyFFTDraw(QWidget* parent)
    : PaintBox(parent)
{
    SetProperties();
    Initialize();
    // Every pixel comes from the canvas, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

LMyFFTDraw::~LMyFFTDraw()
{
    CleanUp();
}

void LMyFFTDraw::SetProperties()
{
    FAutoRedraw = true;
    FAxisColor = 0x008C00;
    FAxisStyle = TMyAxisStyle::CenteredBox;
    FXAxisFormat = TMyAxisFormat::Linear;
    FYAxisFormat = TMyAxisFormat::Linear;
    FShowXLabel = true;
    FShowYLabel = true;
    FXLabelFormat = sffGeneral;
    FYLabelFormat = sffGeneral;
    FXLabelPrecision = 4;
    FYLabelPrecision = 5;
    FXLabelDigits = 4;
    FYLabelDigits = 4;
    FYAutoScale = true;
    FXAutoScale = true;
    FYMax = 18;
    FYMin = -18;
    FXMax = 4130;
    FXMin = 1030;
    FPointSize = 2;
    FShowHorzGrid = true;
    FShowVertGrid = true;
    FNumHorzGrid = 11;
    FNumVertGrid = 10;
    FGridColor = 0x004800;
    FShowHorzTicks = true;
    FShowVertTicks = true;
    FHorzTickLength = 0;
    FVertTickLength = 0;
    FShowXTitle = false;
    FShowYTitle = false;
    FShowPlotTitle = false;
    FXTitle = QStringLiteral("Frequency ");
    FYTitle = QStringLiteral("dB");
    FPlotTitle = QStringLiteral("Frequency Response");
    FFFTNuimber = TFFTNumber::n4096;
    FSampleRate = TSampleRate::n48000;
    FMouseControl = true;
    FShowCoordinates = true;
    FMouseX = 0;
    FMouseY = 0;
    FColor = clBlack;
    FLastWidth = 0;
    FLastHeight = 0;
    resize(500, 250);
}

void LMyFFTDraw::Initialize()
{
    FPlotList = std::make_unique<TPlotList>();
    for (auto* page : {&FPlotPage, &FXLabelPage, &FYLabelPage, &FPlotTitlePage, &FXTitlePage,
                       &FYTitlePage, &FMarginPage, &FSparePage1, &FSparePage2}) {
        *page = std::make_unique<TPaintPage>();
        (*page)->Font = DefaultFont(clBlack);
    }
    FPlotTitleFont = DefaultFont(clLime);
    FAxisTitleFont = DefaultFont(clLime);
    FAxisLabelFont = DefaultFont(clYellow);
    FMouseCoordFont = DefaultFont(clLime);
}

void LMyFFTDraw::CleanUp()
{
    FPlotList.reset();
    for (auto* page : {&FPlotPage, &FXLabelPage, &FYLabelPage, &FPlotTitlePage, &FXTitlePage,
                       &FYTitlePage, &FMarginPage, &FSparePage1, &FSparePage2})
        page->reset();
}

QColor LMyFFTDraw::ToQColor(TColor colour)
{
    const uint32_t kind = colour >> 24;
    if (kind == 0x80 || kind == 0xFF) {
        // System colours by index, as a light desktop theme has them.
        static const QColor system[] = {
            {200, 200, 200}, {0, 120, 215},   {153, 180, 209}, {191, 205, 219}, {240, 240, 240},
            {255, 255, 255}, {100, 100, 100}, {0, 0, 0},       {0, 0, 0},       {255, 255, 255},
            {180, 180, 180}, {244, 247, 252}, {171, 171, 171}, {0, 120, 215},   {255, 255, 255},
            {240, 240, 240}, {160, 160, 160}, {109, 109, 109}, {0, 0, 0},       {0, 0, 0},
            {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},       {255, 255, 225},
        };
        const uint32_t index = colour & 0xFF;
        if (index < std::size(system))
            return system[index];
        return QColor(0, 0, 0);
    }
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

bool LMyFFTDraw::IsShown() const
{
    // The control's own visibility, whatever its parents show.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

// ---------------------------------------------------------------------------
// Coordinates

double LMyFFTDraw::ScreenX(double x) const
{
    const double w = FPlotPage->Width();
    if (FXAxisFormat == TMyAxisFormat::Log) {
        const double v = x > 0 ? std::log10(x) : std::log10(0.1 * FXMin);
        return w * (v - FLogXMin) / (FLogXMax - FLogXMin);
    }
    return w * (x - FXMin) / (FXMax - FXMin);
}

double LMyFFTDraw::ScreenY(double y) const
{
    const double h = FPlotPage->Height();
    if (FYAxisFormat == TMyAxisFormat::Log) {
        const double v = y > 0 ? std::log10(y) : std::log10(0.1 * FYMin);
        return h - h * (v - FLogYMin) / (FLogYMax - FLogYMin);
    }
    return h - h * (y - FYMin) / (FYMax - FYMin);
}

double LMyFFTDraw::FrequencyToAxis(double hz) const
{
    const double points = 256.0 * std::pow(2.0, static_cast<int>(FFFTNuimber));
    const double top = 24000.0 * (1 + static_cast<int>(FSampleRate));
    return points * std::log10(hz) / std::log10(top);
}

double LMyFFTDraw::AxisToFrequency(double x) const
{
    const double points = 256.0 * std::pow(2.0, static_cast<int>(FFFTNuimber));
    const double top = 24000.0 * (1 + static_cast<int>(FSampleRate));
    return std::pow(10.0, x * std::log10(top) / points);
}

int LMyFFTDraw::GetPlotWidth() const
{
    return FPlotPage->Width();
}

int LMyFFTDraw::GetPlotHeight() const
{
    return FPlotPage->Height();
}

int LMyFFTDraw::GetPlotLeft() const
{
    return FPlotPage->PageRect.left();
}

int LMyFFTDraw::GetPlotTop() const
{
    return FPlotPage->PageRect.top();
}

// ---------------------------------------------------------------------------
// Layout

void LMyFFTDraw::ResizePaintPage()
{
    LayoutPages();
    // The block positions follow the new plot page.
    for (int n = 0; n < BlockCount; ++n)
        SetBlockPosition(ScreenX(FBlockX[n]), ScreenY(FBlockY[n]), n);
}

void LMyFFTDraw::LayoutPages()
{
    const int width = this->width();
    const int height = this->height();
    int left = -30;
    int bottom = height;
    int xTitleTop = height;
    int top = 0;
    int yTitleWidth = 0;

    if (FShowXLabel) {
        FXLabelPage->AssignFont(FAxisLabelFont);
        const int h = Metrics(FXLabelPage->Font.Font).height();
        bottom = static_cast<int>(bottom - 1.2 * h);
    }
    if (FShowXTitle) {
        FXTitlePage->AssignFont(FAxisTitleFont);
        const int t = Metrics(FXTitlePage->Font.Font).height();
        bottom -= 2 * t;
        xTitleTop -= 2 * t;
    }
    if (FShowYLabel) {
        FYLabelPage->AssignFont(FAxisLabelFont);
        const int precision = std::max(FXLabelPrecision, FYLabelPrecision);
        const int digits = std::max(FXLabelDigits, FYLabelDigits);
        left += WidestYLabel(FYLabelPage->Font.Font, FXLabelFormat, precision, digits) + 4;
    }
    if (FShowYTitle) {
        FYTitlePage->AssignFont(FAxisTitleFont);
        const int t = Metrics(FYTitlePage->Font.Font).height();
        left += 2 * t;
        yTitleWidth += 2 * t;
    }
    if (FShowPlotTitle) {
        FPlotTitlePage->AssignFont(FPlotTitleFont);
        top += 2 * Metrics(FPlotTitlePage->Font.Font).height();
    } else {
        top += 10;
    }

    if (top < bottom && left < width) {
        FPlotPage->SetRect(left, top, width - 10, bottom);
        FXLabelPage->SetRect(left, bottom, width - 10, xTitleTop);
        FXTitlePage->SetRect(left, xTitleTop, width - 10, height);
        FYLabelPage->SetRect(yTitleWidth, top, left, height);
        FYTitlePage->SetRect(0, top, yTitleWidth, height);
        FPlotTitlePage->SetRect(0, 0, width - 10, top);
        FMarginPage->SetRect(width - 10, 0, width, height);
    }

    // A control too small for its texts drops them and lays out again. Each
    // retry switches at least one text off, so the retries end even when the
    // control is too small for the plot page itself.
    if (top > bottom && (FShowPlotTitle || FShowXLabel || FShowXTitle)) {
        FShowPlotTitle = false;
        FShowXLabel = false;
        FShowXTitle = false;
        LayoutPages();
    }
    if (left > width && (FShowYLabel || FShowYTitle)) {
        FShowYLabel = false;
        FShowYTitle = false;
        LayoutPages();
    }
}

// ---------------------------------------------------------------------------
// Painting

void LMyFFTDraw::paintEvent(QPaintEvent* event)
{
    const bool resized = width() != FLastWidth || height() != FLastHeight;
    if (resized || !FCopyPending || FPaintRequested)
        Paint();
    FCopyPending = false;
    FPaintRequested = false;
    EnsureCanvas();
    {
        QPainter p(this);
        const QRect r = event->rect();
        p.drawImage(r.topLeft(), FCanvas, r);
    }
    // The paint box's own paint: the owner's OnPaint, if it set one.
    PaintBox::paintEvent(event);
}

void LMyFFTDraw::Paint()
{
    FInPaint = true;
    FPainted = true;
    if (width() != FLastWidth || height() != FLastHeight) {
        FLastWidth = width();
        FLastHeight = height();
        FCanvas = QImage();
        ResizePaintPage();
    }
    Redraw();
    DecorationPass();
    FInPaint = false;
}

void LMyFFTDraw::EnsureCanvas()
{
    // Parts of the control that no page covers show the background.
    if (FCanvas.size() != size().expandedTo(QSize(1, 1))) {
        FCanvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        FCanvas.fill(ToQColor(FColor));
    }
}

void LMyFFTDraw::CopyToCanvas(const TPaintPage& page)
{
    if (!FPainted)
        return;
    EnsureCanvas();
    if (page.IsEmpty())
        return;
    {
        QPainter p(&FCanvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(page.PageRect.topLeft(), page.Bitmap, page.BitmapRect);
    }
    if (!FInPaint) {
        FCopyPending = true;
        update(page.PageRect);
    }
}

void LMyFFTDraw::UpdatePaintPage(TPaintPage* page)
{
    if (!page)
        return;
    DecorationPass();
    CopyToCanvas(*page);
}

void LMyFFTDraw::UpdateCurvePage()
{
    UpdatePaintPage(FPlotPage.get());
}

void LMyFFTDraw::Redraw()
{
    DrawPlotsAndLabels();
    DrawTitles();
}

void LMyFFTDraw::DrawPlotsAndLabels()
{
    DrawAllPlots();
    DrawXAxisLabels();
    DrawYAxisLabels();
    UpdatePaintPage(FPlotPage.get());
}

void LMyFFTDraw::DrawPlotsAndLabelsNoUpdate()
{
    DrawAllPlots();
    DrawXAxisLabels();
    DrawYAxisLabels();
}

void LMyFFTDraw::DrawAllPlots()
{
    if (!FPainted || !IsShown() || FPlotPage->IsEmpty())
        return;
    FPlotPage->Fill(ToQColor(FColor));
    QPainter p(&FPlotPage->Bitmap);
    DrawGrid(p);
    DrawTicks(p);
    DrawAxis(p);
    p.setRenderHint(QPainter::Antialiasing);
    for (const TPlotListMember* m = FPlotList->Head.get(); m; m = m->Next.get())
        DrawOnePlot(p, *m);
}

std::vector<double> LMyFFTDraw::HorzGridValues() const
{
    std::vector<double> values;
    if (FYAxisFormat == TMyAxisFormat::Linear) {
        const int lines = std::min(FNumHorzGrid, MaxGridLines);
        const double step = (FYMax - FYMin) / (lines + 1);
        for (int k = 1; k <= lines; ++k)
            values.push_back(FYMin + k * step);
        return values;
    }
    // Every power of ten between the extents, with evenly spaced lines
    // between two powers.
    const int first = static_cast<int>(std::floor(FLogYMin));
    const int last = static_cast<int>(std::ceil(FLogYMax));
    const int lines = std::min(FNumHorzGrid, MaxGridLines);
    for (int i = first; i <= last && values.size() < MaxGridLines; ++i) {
        const double base = std::pow(10.0, i);
        const double next = std::pow(10.0, i + 1);
        values.push_back(base);
        for (int k = 1; k <= lines; ++k)
            values.push_back(base + k * (next - base) / (lines + 1));
    }
    return values;
}

std::vector<std::pair<double, bool>> LMyFFTDraw::VertGridValues() const
{
    // (axis value, decade line)
    std::vector<std::pair<double, bool>> values;
    if (FXAxisFormat == TMyAxisFormat::Linear) {
        for (int d = 1; d <= 14; ++d)
            for (int m = 1; m <= 10; ++m)
                values.emplace_back(FrequencyToAxis(m * std::pow(10.0, d)), m == 1);
        return values;
    }
    const int first = static_cast<int>(std::floor(FLogXMin));
    const int last = static_cast<int>(std::ceil(FLogXMax));
    const int lines = std::min(FNumVertGrid, MaxGridLines);
    for (int i = first; i <= last && values.size() < MaxGridLines; ++i) {
        const double base = std::pow(10.0, i);
        const double next = std::pow(10.0, i + 1);
        values.emplace_back(base, true);
        for (int k = 1; k <= lines; ++k)
            values.emplace_back(base + k * (next - base) / (lines + 1), false);
    }
    return values;
}

void LMyFFTDraw::DrawGrid(QPainter& p)
{
    const int w = FPlotPage->Width();
    const int h = FPlotPage->Height();
    p.setBrush(Qt::NoBrush);
    if (FShowHorzGrid) {
        p.setPen(QPen(ToQColor(FGridColor), 0));
        for (double v : HorzGridValues()) {
            const int y = TruncPixel(ScreenY(v));
            GdiLine(p, QPoint(0, y), QPoint(w, y));
        }
    }
    if (FShowVertGrid) {
        const QPen grid(ToQColor(FGridColor), 0);
        const QPen axis(ToQColor(FAxisColor), 0);
        for (const auto& [v, decade] : VertGridValues()) {
            const int x = TruncPixel(ScreenX(v));
            if (x < 0 || x >= w)
                continue;
            p.setPen(decade ? axis : grid);
            GdiLine(p, QPoint(x, 0), QPoint(x, h));
        }
    }
}

void LMyFFTDraw::DrawTicks(QPainter& p)
{
    const int h = FPlotPage->Height();
    p.setPen(QPen(ToQColor(FAxisColor), 0));
    if (FShowHorzTicks) {
        for (double v : HorzGridValues()) {
            const int y = TruncPixel(ScreenY(v));
            GdiLine(p, QPoint(0, y), QPoint(FHorzTickLength, y));
        }
    }
    if (FShowVertTicks) {
        const int end = FXAxisFormat == TMyAxisFormat::Log ? h - FVertTickLength
                                                           : h - FVertTickLength - 2;
        for (const auto& grid : VertGridValues()) {
            const int x = TruncPixel(ScreenX(grid.first));
            if (x < 0 || x >= FPlotPage->Width())
                continue;
            GdiLine(p, QPoint(x, h), QPoint(x, end));
        }
    }
}

void LMyFFTDraw::DrawAxis()
{
    if (!IsShown() || FPlotPage->IsEmpty())
        return;
    QPainter p(&FPlotPage->Bitmap);
    DrawAxis(p);
}

void LMyFFTDraw::DrawAxis(QPainter& p)
{
    if (!IsShown())
        return;
    const int w = FPlotPage->Width();
    const int h = FPlotPage->Height();
    const QColor colour = ToQColor(FAxisColor);
    p.setPen(QPen(colour, 0));
    p.setBrush(Qt::NoBrush);
    const bool box = FAxisStyle == TMyAxisStyle::Box || FAxisStyle == TMyAxisStyle::CenteredBox;
    const bool centred =
        FAxisStyle == TMyAxisStyle::Centered || FAxisStyle == TMyAxisStyle::CenteredBox;
    if (box)
        p.drawRect(0, 0, w - 1, h - 1);
    if (centred) {
        if (FYMax != FYMin) {
            const int y = TruncPixel(ScreenY(0));
            GdiLine(p, QPoint(0, y), QPoint(w, y));
        }
        if (FXMax != FXMin) {
            const int x = TruncPixel(ScreenX(0));
            GdiLine(p, QPoint(x, 0), QPoint(x, h));
        }
    }
    if (FAxisStyle == TMyAxisStyle::LB) {
        GdiLine(p, QPoint(0, 0), QPoint(0, h - 1));
        GdiLine(p, QPoint(0, h - 1), QPoint(w, h - 1));
    }
}

void LMyFFTDraw::DrawOnePlot(QPainter& p, const TPlotListMember& member)
{
    if (!IsShown() || member.NumPoints < 1)
        return;
    const int w = FPlotPage->Width();
    const int h = FPlotPage->Height();
    const QColor colour = ToQColor(member.Color);
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const bool solid = member.Style == mpsPoints || member.Style == mpsLinePoints;
    p.setBrush(solid ? colour : ToQColor(FColor));

    const bool lines = member.Style == mpsLine || member.Style == mpsLinePoints ||
                       member.Style == mpsLineHollowPoints;
    const bool points = member.Style == mpsPoints || member.Style == mpsHollowPoints ||
                        member.Style == mpsLinePoints || member.Style == mpsLineHollowPoints;
    // The line follows the unrounded positions so that antialiasing gives a
    // smooth curve; the page bounds test works on whole pixels. A point far
    // off the page breaks the line: the next one starts from it.
    std::vector<QPointF> run;
    run.reserve(member.NumPoints + 1);
    run.emplace_back(ClampCoord(FFTScreenX(member.X[0])), ClampCoord(FFTScreenY(member.Y[0])));
    QList<QRect> rects;
    const int ps = FPointSize;
    for (int i = 0; i < member.NumPoints; ++i) {
        const QPointF pt(ClampCoord(FFTScreenX(member.X[i])), ClampCoord(FFTScreenY(member.Y[i])));
        const int sx = TruncPixel(pt.x());
        const int sy = TruncPixel(pt.y());
        if (sx < -2 * w || sx >= 3 * w || sy < -2 * h || sy >= 3 * h) {
            if (lines)
                DrawPolyline(p, run);
            run.assign(1, pt);
            continue;
        }
        if (lines)
            run.push_back(pt);
        if (points)
            rects.append(QRect(QPoint(sx - ps, sy - ps), QPoint(sx + ps - 1, sy + ps - 1)));
    }
    if (lines)
        DrawPolyline(p, run);
    if (!rects.isEmpty())
        p.drawRects(rects);
}

void LMyFFTDraw::DrawPolyline(QPainter& p, const std::vector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    const std::vector<QPointF> line = SimplifyPolyline(points);
    // Wide antialiased lines are rasterised piece by piece: one long outline
    // costs far more than the same outline in short pieces.
    const QBrush brush = p.brush();
    p.setBrush(Qt::NoBrush);
    size_t a = 0;
    while (a + 1 < line.size()) {
        size_t b = a + 1;
        while (b + 1 < line.size() && b - a < 32 && std::fabs(line[b].x() - line[a].x()) < 48)
            ++b;
        p.drawPolyline(&line[a], static_cast<int>(b - a + 1));
        a = b;
    }
    p.setBrush(brush);
}

void LMyFFTDraw::TextOut(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

void LMyFFTDraw::DrawXAxisLabels()
{
    if (!FPainted || !FShowXLabel || FXLabelPage->IsEmpty())
        return;
    FXLabelPage->Fill(ToQColor(FColor));
    FXLabelPage->AssignFont(FAxisLabelFont);
    {
        QPainter p(&FXLabelPage->Bitmap);
        p.setFont(FXLabelPage->Font.Font);
        p.setPen(FXLabelPage->Font.Color);
        const int count = width() >= 800 ? 10 : 4;
        const double points = 256.0 * std::pow(2.0, static_cast<int>(FFFTNuimber));
        const double top = 24000.0 * (1 + static_cast<int>(FSampleRate));
        for (int k = 0; k < count; ++k) {
            const double lf = LabelFrequencies[k];
            const double f = std::pow(10.0, lf);
            const double sx = ScreenX(points * lf / std::log10(top));
            const QString text =
                f < 1000 ? FloatToStrF(f, FXLabelFormat, FXLabelPrecision, FXLabelDigits) + "Hz"
                         : FloatToStrF(f * 0.001, FXLabelFormat, FXLabelPrecision, FXLabelDigits) +
                               "KHz";
            TextOut(p, TruncPixel(sx - 0.5 * p.fontMetrics().horizontalAdvance(text)), 1, text);
        }
    }
    UpdatePaintPage(FXLabelPage.get());
}

void LMyFFTDraw::DrawYAxisLabels()
{
    if (!FPainted || !FShowYLabel || FYLabelPage->IsEmpty())
        return;
    FYLabelPage->Fill(ToQColor(FColor));
    FYLabelPage->AssignFont(FAxisLabelFont);
    {
        QPainter p(&FYLabelPage->Bitmap);
        p.setFont(FYLabelPage->Font.Font);
        p.setPen(FYLabelPage->Font.Color);
        const QFontMetrics fm = p.fontMetrics();
        const int pageWidth = FYLabelPage->Width();
        auto g = [this](double v) {
            return FloatToStrF(v, FYLabelFormat, FYLabelPrecision, FYLabelDigits);
        };
        auto put = [&](const QString& text, int y) {
            TextOut(p, pageWidth - fm.horizontalAdvance(text) - 2, y, text);
        };
        put("+" + g(FYMax) + "dB", 0);
        const QString bottom = g(FYMin) + "dB";
        put(bottom, TruncPixel(ScreenY(FYMin) - fm.height()));
        if (FYAxisFormat == TMyAxisFormat::Linear) {
            const int lines = std::min(FNumHorzGrid, MaxGridLines);
            const double step = (FYMax - FYMin) / (lines + 1);
            for (int k = 2; k <= lines; k += 2) {
                const double v = FYMin + k * step;
                const QString text = (v > 0 ? "+" : "") + g(v) + "dB";
                put(text, TruncPixel(ScreenY(v) - fm.height() / 2));
            }
        } else {
            for (int i = static_cast<int>(std::floor(FLogYMin)) + 1; i < FLogYMax; ++i) {
                const QString text = g(std::pow(10.0, i)) + "dB";
                put(text, TruncPixel(ScreenY(std::pow(10.0, i)) - fm.height() / 2));
            }
        }
    }
    UpdatePaintPage(FYLabelPage.get());
}

void LMyFFTDraw::DrawTitles()
{
    if (!FPainted)
        return;
    FPlotTitlePage->Fill(ToQColor(FColor));
    if (FShowPlotTitle && !FPlotTitlePage->IsEmpty()) {
        FPlotTitlePage->AssignFont(FPlotTitleFont);
        QPainter p(&FPlotTitlePage->Bitmap);
        p.setFont(FPlotTitlePage->Font.Font);
        p.setPen(FPlotTitlePage->Font.Color);
        const QFontMetrics fm = p.fontMetrics();
        const int x = FPlotPage->PageRect.left() + (FPlotPage->Width() - fm.horizontalAdvance(FPlotTitle)) / 2;
        TextOut(p, x, FPlotTitlePage->Height() - (3 * fm.height()) / 2, FPlotTitle);
    }
    UpdatePaintPage(FPlotTitlePage.get());

    if (FShowXTitle && !FXTitlePage->IsEmpty()) {
        FXTitlePage->Fill(ToQColor(FColor));
        FXTitlePage->AssignFont(FAxisTitleFont);
        {
            QPainter p(&FXTitlePage->Bitmap);
            p.setFont(FXTitlePage->Font.Font);
            p.setPen(FXTitlePage->Font.Color);
            const QFontMetrics fm = p.fontMetrics();
            TextOut(p, (FXTitlePage->Width() - fm.horizontalAdvance(FXTitle)) / 2,
                    FXTitlePage->Height() - (3 * fm.height()) / 2, FXTitle);
        }
        UpdatePaintPage(FXTitlePage.get());
    }
    if (FShowYTitle && !FYTitlePage->IsEmpty()) {
        FYTitlePage->Fill(ToQColor(FColor));
        FYTitlePage->AssignFont(FAxisTitleFont);
        {
            QPainter p(&FYTitlePage->Bitmap);
            p.setFont(FYTitlePage->Font.Font);
            p.setPen(FYTitlePage->Font.Color);
            const QFontMetrics fm = p.fontMetrics();
            TextOut(p, fm.height() / 2, (FPlotPage->Height() - fm.horizontalAdvance(FYTitle)) / 2,
                    FYTitle);
        }
        UpdatePaintPage(FYTitlePage.get());
    }
    FMarginPage->Fill(ToQColor(FColor));
    UpdatePaintPage(FMarginPage.get());
}

// ---------------------------------------------------------------------------
// Extents

void LMyFFTDraw::FindXMaxMin()
{
    if (!FXAutoScale)
        return;
    const TPlotListMember* head = FPlotList->Head.get();
    FXMax = head ? head->X[0] : 1;
    FXMin = head ? head->X[0] : -1;
    for (const TPlotListMember* m = head; m; m = m->Next.get()) {
        for (double v : m->X) {
            FXMax = std::max(FXMax, v);
            FXMin = std::min(FXMin, v);
        }
    }
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LMyFFTDraw::FindYMaxMin()
{
    if (!FYAutoScale)
        return;
    const TPlotListMember* head = FPlotList->Head.get();
    FYMax = head ? head->Y[0] : 1;
    FYMin = head ? head->Y[0] : -1;
    for (const TPlotListMember* m = head; m; m = m->Next.get()) {
        for (double v : m->Y) {
            FYMax = std::max(FYMax, v);
            FYMin = std::min(FYMin, v);
        }
    }
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LMyFFTDraw::CompareMaxMin()
{
    if (FYMax == FYMin)
        FYMax = FYAxisFormat == TMyAxisFormat::Log ? FYMin * 10 : FYMax + 1;
    if (FXMax == FXMin)
        FXMax = FXAxisFormat == TMyAxisFormat::Log ? FXMin * 10 : FXMax + 1;
}

void LMyFFTDraw::CalculateLogMaxMin()
{
    if (FXAxisFormat == TMyAxisFormat::Log) {
        if (FXMax <= 0)
            FXMax = 10;
        if (FXMin <= 0)
            FXMin = 0.1 * FXMax;
        FLogXMax = std::log10(FXMax);
        FLogXMin = std::log10(FXMin);
    }
    if (FYAxisFormat == TMyAxisFormat::Log) {
        if (FYMax <= 0)
            FYMax = 10;
        if (FYMin <= 0)
            FYMin = 0.01 * FYMax;
        FLogYMax = std::log10(FYMax);
        FLogYMin = std::log10(FYMin);
    }
}

// ---------------------------------------------------------------------------
// Curves

bool LMyFFTDraw::FFTDraw(const double* y, int count, int id, TColor colour, TMyPlotStyle style)
{
    if (!y || count < 1)
        return false;
    std::vector<double> x(count);
    for (int i = 0; i < count; ++i)
        x[i] = i;
    const bool replaced = FPlotList->AddOrReplace(x.data(), y, count, id, colour, style);
    FindXMaxMin();
    FindYMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabelsNoUpdate();
    return replaced;
}

// ---------------------------------------------------------------------------
// Properties

void LMyFFTDraw::SetAxisColor(TColor value)
{
    FAxisColor = value;
    DrawAxis();
}

void LMyFFTDraw::SetAxisStyle(TMyAxisStyle value)
{
    FAxisStyle = value;
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetNumHorzGrid(int value)
{
    FNumHorzGrid = std::max(value, 0);
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetNumVertGrid(int value)
{
    FNumVertGrid = std::max(value, 0);
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetXAxisFormat(TMyAxisFormat value)
{
    FXAxisFormat = value;
    FindXMaxMin();
    if (value == TMyAxisFormat::Log) {
        if (FXMax <= 0) {
            FXMax = 10;
            FXMin = 1;
        } else if (FXMin <= 0) {
            FXMin = 0.1 * FXMax;
        }
        FLogXMax = std::log10(FXMax);
        FLogXMin = std::log10(FXMin);
    }
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetYAxisFormat(TMyAxisFormat value)
{
    FYAxisFormat = value;
    FindYMaxMin();
    if (value == TMyAxisFormat::Log) {
        if (FYMax <= 0) {
            FYMax = 10;
            FYMin = 1;
        } else if (FYMin <= 0) {
            FYMin = 0.1 * FYMax;
        }
        FLogYMax = std::log10(FYMax);
        FLogYMin = std::log10(FYMin);
    }
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetShowXLabel(bool value)
{
    FShowXLabel = value;
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetShowYLabel(bool value)
{
    FShowYLabel = value;
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetShowXTitle(bool value)
{
    FShowXTitle = value;
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetShowYTitle(bool value)
{
    FShowYTitle = value;
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetShowPlotTitle(bool value)
{
    FShowPlotTitle = value;
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetXLabelFormat(TStringFloatFormat value)
{
    FXLabelFormat = value;
    SetShowXLabel(FShowXLabel);
}

void LMyFFTDraw::SetXLabelPrecision(int value)
{
    FXLabelPrecision = value;
    SetShowXLabel(FShowXLabel);
}

void LMyFFTDraw::SetXLabelDigits(int value)
{
    FXLabelDigits = value;
    SetShowXLabel(FShowXLabel);
}

void LMyFFTDraw::SetYLabelFormat(TStringFloatFormat value)
{
    FYLabelFormat = value;
    SetShowYLabel(FShowYLabel);
}

void LMyFFTDraw::SetYLabelPrecision(int value)
{
    FYLabelPrecision = value;
    SetShowYLabel(FShowYLabel);
}

void LMyFFTDraw::SetYLabelDigits(int value)
{
    FYLabelDigits = value;
    SetShowYLabel(FShowYLabel);
}

void LMyFFTDraw::SetXAutoScale(bool value)
{
    FXAutoScale = value;
    FindXMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetYAutoScale(bool value)
{
    FYAutoScale = value;
    FindYMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetXMax(double value)
{
    FXMax = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetXMin(double value)
{
    FXMin = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetYMax(double value)
{
    FYMax = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetYMin(double value)
{
    FYMin = value;
    CompareMaxMin();
    CalculateLogMaxMin();
    if (FAutoRedraw)
        DrawPlotsAndLabels();
}

void LMyFFTDraw::SetPointSize(int value)
{
    FPointSize = std::clamp(value, 1, 10);
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetShowHorzGrid(bool value)
{
    FShowHorzGrid = value;
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetShowVertGrid(bool value)
{
    FShowVertGrid = value;
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetShowHorzTicks(bool value)
{
    FShowHorzTicks = value;
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetShowVertTicks(bool value)
{
    FShowVertTicks = value;
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetGridColor(TColor value)
{
    FGridColor = value;
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetVertTickLength(int value)
{
    FVertTickLength = std::clamp(value, 0, std::max(height(), 0));
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetHorzTickLength(int value)
{
    FHorzTickLength = std::clamp(value, 0, std::max(width(), 0));
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetAutoRedraw(bool value)
{
    FAutoRedraw = value;
    if (value)
        Redraw();
}

void LMyFFTDraw::SetXTitle(const QString& value)
{
    FXTitle = value;
    if (FAutoRedraw)
        DrawTitles();
}

void LMyFFTDraw::SetPlotTitle(const QString& value)
{
    FPlotTitle = value;
    if (FAutoRedraw)
        DrawTitles();
}

void LMyFFTDraw::SetYTitle(const QString& value)
{
    FYTitle = value;
    ResizePaintPage();
    if (FAutoRedraw)
        DrawTitles();
}

void LMyFFTDraw::SetPlotTitleFont(const TPlotFont& value)
{
    FPlotTitleFont = value;
    FPlotTitlePage->AssignFont(value);
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetAxisTitleFont(const TPlotFont& value)
{
    FAxisTitleFont = value;
    FXTitlePage->AssignFont(value);
    FYTitlePage->AssignFont(value);
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetAxisLabelFont(const TPlotFont& value)
{
    FAxisLabelFont = value;
    FXLabelPage->AssignFont(value);
    FYLabelPage->AssignFont(value);
    ResizePaintPage();
    if (FAutoRedraw)
        Redraw();
}

void LMyFFTDraw::SetMouseCoordFont(const TPlotFont& value)
{
    FMouseCoordFont = value;
}

void LMyFFTDraw::SetShowCoordinates(bool value)
{
    FShowCoordinates = value;
}

void LMyFFTDraw::SetColor(TColor value)
{
    FColor = value;
    FPaintRequested = true;
    update();
}

// ---------------------------------------------------------------------------
// Band handles, parameter text and filled curve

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
    if (FPlotPage->IsEmpty())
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
    // A cardinal spline of tension 0.5 through the points: the cubic Bézier
    // segment from P1 to P2 has the control points P1 + (P2 − P0) / 6 and
    // P2 − (P3 − P1) / 6, the ends taking themselves as their missing
    // neighbours. Segments are flattened to within a fraction of a pixel.
    const double w = FPlotPage->Width();
    const double h = FPlotPage->Height();
    const double xs = w / (FXMax - FXMin);
    const double ys = h / (FYMax - FYMin);
    std::vector<QPointF> pts(count);
    for (int i = 0; i < count; ++i)
        pts[i] = QPointF(ClampCoord(xs * (i - FXMin)), ClampCoord(h - ys * (FCurve[i] - FYMin)));

    std::vector<QPointF> flat;
    flat.reserve(count + 64);
    flat.push_back(pts[0]);
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF& p0 = pts[i > 0 ? i - 1 : 0];
        const QPointF& p1 = pts[i];
        const QPointF& p2 = pts[i + 1];
        const QPointF& p3 = pts[i + 2 < count ? i + 2 : count - 1];
        const QPointF c1 = p1 + (p2 - p0) / 6.0;
        const QPointF c2 = p2 - (p3 - p1) / 6.0;
        // The curve keeps within the hull of its control points; a short
        // hull is as good as its chord.
        const QPointF d1 = c1 - p1, d2 = c2 - c1, d3 = p2 - c2;
        const double hull = d1.manhattanLength() + d2.manhattanLength() + d3.manhattanLength();
        const int steps = std::min(64, static_cast<int>(hull / 2.0));
        for (int k = 1; k < steps; ++k) {
            const double t = double(k) / steps, u = 1 - t;
            flat.push_back(u * u * u * p1 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p2);
        }
        flat.push_back(p2);
    }
    return SimplifyPolyline(flat);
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
    if (FPlotPage->IsEmpty())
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
