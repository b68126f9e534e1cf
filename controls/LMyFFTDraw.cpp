/*
 * Draws frequency-response curves into a set of off-screen pages laid out around the plot area,
 * and copies each finished page into one canvas image that the paint event shows on screen.
 * LayoutPages sizes the plot, label, title and margin pages from the fonts and the control's size.
 * DrawAllPlots fills the plot page and draws the grid, ticks, axes and every plot list member; the
 * label and title methods draw their own pages. FFTDraw stores a curve, rescales the auto-scaled
 * axes and redraws the pages without copying them, so the screen changes at the next full paint or
 * page update. paintEvent chooses between running the full Paint and only showing the canvas,
 * using the FCopyPending and FPaintRequested flags and the last painted size.
 */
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

// TColor keeps red in the low byte, green in the next and blue in the third, as ToQColor decodes
// it, so 0x00FFFF is red plus green, yellow.
constexpr TColor clBlack = 0x000000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;

using PlotGeometry::ClampCoord;
using PlotGeometry::TruncPixel;

// A line as the platform's line drawing makes it: from a, up to but not
// including b. Only horizontal and vertical lines are drawn this way.
void GdiLine(QPainter& p, QPoint a, QPoint b)
{
    // A line from a up to but not including a has no pixels, while drawLine would still draw one.
    if (a == b)
        return;
    // The step is the sign of each coordinate difference, so the line ends one pixel short of b: a
    // = (0, 5), b = (10, 5) gives step (1, 0) and a line ending at (9, 5).
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    p.drawLine(a, b - step);
}

// The device that text is measured on: the same dots per inch as the pages.
const QImage& MeasureDevice()
{
    // Built once, on the first call; measuring on it instead of the screen makes text widths and
    // heights match the pages the text is drawn on, whatever monitor the control is on.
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
    // Entries are kept for the program's whole run and never removed.
    static std::map<Key, int> measured;
    const Key key{font.key(), static_cast<int>(format), precision, digits};
    if (const auto it = measured.find(key); it != measured.end())
        return it->second;
    const QFontMetrics fm = Metrics(font);
    int widest = 0;
    // With k = 2 the measured text is pi × 100, about 314.159, in the given format, precision and
    // digits.
    for (int k = -100; k <= 100; ++k)
        widest = std::max(widest,
            fm.horizontalAdvance(FloatToStrF(std::numbers::pi * std::pow(10.0, k), format, precision, digits)));
    measured.emplace(key, widest);
    return widest;
}

TPlotFont DefaultFont(TColor colour)
{
    QFont f;
    // A pixel size keeps the default text the same height at any dots per inch.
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
    // Creates every page; layout and drawing use the page pointers without checking them, so this
    // must run before any paint.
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
    // Decoded by ToQColor as red 0, green 140, blue 0; the grid colour below is a darker green.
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
    // The default size, before any parent layout changes it.
    resize(500, 250);
}

void LMyFFTDraw::Initialize()
{
    FPlotList = std::make_unique<TPlotList>();
    // All nine pages start with a black default font; the pages that show text get their own fonts
    // assigned in LayoutPages and the draw methods.
    for (auto* page : {&FPlotPage, &FXLabelPage, &FYLabelPage, &FPlotTitlePage, &FXTitlePage,
                       &FYTitlePage, &FMarginPage, &FSparePage1, &FSparePage2}) {
        *page = std::make_unique<TPaintPage>();
        (*page)->Font = DefaultFont(clBlack);
    }
    // Titles and the mouse text default to lime, axis labels to yellow.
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
    // A top byte of 0x80 or 0xFF marks a system colour whose index is the low byte; any other top
    // byte is ignored and the low three bytes are read as red, green and blue.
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
        // An index past the 25 table entries gives black.
        return QColor(0, 0, 0);
    }
    // For example 0x008C00 gives red 0, green 140, blue 0.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

bool LMyFFTDraw::IsShown() const
{
    // The control's own visibility, whatever its parents show.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

// ---------------------------------------------------------------------------
// Coordinates

PlotGeometry::AxisExtents LMyFFTDraw::XAxis() const
{
    // The log flag comes from the axis format; the log extents are passed as stored, whatever the
    // format.
    return {FXMin, FXMax, FLogXMin, FLogXMax, FXAxisFormat == TMyAxisFormat::Log};
}

PlotGeometry::AxisExtents LMyFFTDraw::YAxis() const
{
    return {FYMin, FYMax, FLogYMin, FLogYMax, FYAxisFormat == TMyAxisFormat::Log};
}

// Writes back all eight extents after PlotGeometry has adjusted a copy of them.
void LMyFFTDraw::SetAxes(const PlotGeometry::AxisExtents& x, const PlotGeometry::AxisExtents& y)
{
    FXMin = x.min;
    FXMax = x.max;
    FLogXMin = x.logMin;
    FLogXMax = x.logMax;
    FYMin = y.min;
    FYMax = y.max;
    FLogYMin = y.logMin;
    FLogYMax = y.logMax;
}

double LMyFFTDraw::ScreenX(double x) const
{
    // The span is the plot page's width, so the result changes whenever LayoutPages resizes that
    // page.
    return PlotGeometry::AxisOffset(XAxis(), x, FPlotPage->Width());
}

double LMyFFTDraw::ScreenY(double y) const
{
    const double h = FPlotPage->Height();
    // Pixel rows grow downward, so the offset is taken from the bottom: a value mapping to offset
    // 0 lands on row h.
    return h - PlotGeometry::AxisOffset(YAxis(), y, h);
}

double LMyFFTDraw::FrequencyToAxis(double hz) const
{
    // The FFT size is 256 doubled once per step of the enum value, and the top frequency is 24000
    // Hz times one more than the sample rate value. With points 4096 and top 24000, 1000 Hz gives
    // 4096 × 3 / 4.380 ≈ 2805.
    const double points = 256.0 * std::pow(2.0, static_cast<int>(FFFTNuimber));
    const double top = 24000.0 * (1 + static_cast<int>(FSampleRate));
    return points * std::log10(hz) / std::log10(top);
}

double LMyFFTDraw::AxisToFrequency(double x) const
{
    const double points = 256.0 * std::pow(2.0, static_cast<int>(FFFTNuimber));
    const double top = 24000.0 * (1 + static_cast<int>(FSampleRate));
    // The exact inverse of FrequencyToAxis: with the same settings, 2805 gives back about 1000 Hz.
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
    // Layout comes first because ScreenX and ScreenY use the plot page's new size.
    LayoutPages();
    // The block positions follow the new plot page.
    for (int n = 0; n < BlockCount; ++n)
        SetBlockPosition(ScreenX(FBlockX[n]), ScreenY(FBlockY[n]), n);
}

void LMyFFTDraw::LayoutPages()
{
    const int width = this->width();
    const int height = this->height();
    // Starting at −30 means the y label column takes the widest label plus 4, less 30: a widest
    // label of 60 pixels puts the plot's left edge at 34.
    int left = -30;
    int bottom = height;
    int xTitleTop = height;
    int top = 0;
    int yTitleWidth = 0;

    if (FShowXLabel) {
        FXLabelPage->AssignFont(FAxisLabelFont);
        const int h = Metrics(FXLabelPage->Font.Font).height();
        // The x labels take 1.2 font heights, with the result truncated: height 13 on a 250-pixel
        // control gives 250 − 15.6 = 234.4, so bottom becomes 234.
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
        // The width is measured with the larger precision and the larger digit count of the two
        // axes.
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
        // Without a plot title, a 10-pixel strip stays above the plot.
        top += 10;
    }

    // When there is no room, every page keeps its previous rectangle. The 10 pixels on the right
    // go to the margin page, and the y label page runs from the y title's right edge to the plot's
    // left edge.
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
    // Compared with the size recorded by the last full Paint.
    const bool resized = width() != FLastWidth || height() != FLastHeight;
    // An event requested by a page copy, with no resize and no paint request, only needs the
    // canvas, which already holds the copied page. Any other event, such as an exposure or the
    // first show, runs the full paint.
    if (resized || !FCopyPending || FPaintRequested)
        Paint();
    // Both flags are cleared on every event, so an event that nothing asked for runs the full
    // paint next time.
    FCopyPending = false;
    FPaintRequested = false;
    // Paint may have dropped the canvas after a resize, so it is made again before it is shown.
    EnsureCanvas();
    {
        QPainter p(this);
        const QRect r = event->rect();
        // Only the exposed rectangle is copied, at the same place it has on the canvas.
        p.drawImage(r.topLeft(), FCanvas, r);
    }
    // The paint box's own paint: the owner's OnPaint, if it set one.
    PaintBox::paintEvent(event);
}

void LMyFFTDraw::Paint()
{
    // While this is set, CopyToCanvas schedules no updates; this paint event shows the canvas
    // itself once Paint returns.
    FInPaint = true;
    // Set before drawing, because every draw method returns at once while it is false.
    FPainted = true;
    if (width() != FLastWidth || height() != FLastHeight) {
        FLastWidth = width();
        FLastHeight = height();
        // Dropping the canvas makes EnsureCanvas make it again at the new size, filled with the
        // background.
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
        // Expanding to at least 1×1 keeps the image valid for a control of zero width or height.
        FCanvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        // Parts of the control that no page covers keep this background colour.
        FCanvas.fill(ToQColor(FColor));
    }
}

void LMyFFTDraw::CopyToCanvas(const TPaintPage& page)
{
    // Before the first full paint there is nothing to show, and that paint copies every page
    // anyway.
    if (!FPainted)
        return;
    EnsureCanvas();
    if (page.IsEmpty())
        return;
    {
        QPainter p(&FCanvas);
        // Source mode replaces the canvas pixels instead of blending with them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(page.PageRect.topLeft(), page.Bitmap, page.BitmapRect);
    }
    // Outside a paint, the copy is shown by asking for a repaint of only the page's rectangle;
    // FCopyPending tells paintEvent that showing the canvas is enough.
    if (!FInPaint) {
        FCopyPending = true;
        update(page.PageRect);
    }
}

void LMyFFTDraw::UpdatePaintPage(TPaintPage* page)
{
    if (!page)
        return;
    // The decoration pass runs on every page update, so one Redraw runs it once for each page it
    // updates.
    DecorationPass();
    CopyToCanvas(*page);
}

void LMyFFTDraw::UpdateCurvePage()
{
    UpdatePaintPage(FPlotPage.get());
}

void LMyFFTDraw::Redraw()
{
    // The plot and label pages are drawn before the titles; the titles use the plot page's place
    // and size.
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

// Leaves the canvas as it was: FFTDraw uses this, so new curves reach the screen only through a
// later full paint or UpdateCurvePage.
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
    // Filling with the background removes the previous curves. The grid, ticks and axes go down
    // first so the curves are drawn over them.
    FPlotPage->Fill(ToQColor(FColor));
    QPainter p(&FPlotPage->Bitmap);
    DrawGrid(p);
    DrawTicks(p);
    DrawAxis(p);
    // Only the curves are antialiased; the width-0 pens above draw the grid and axes as sharp
    // one-pixel lines.
    p.setRenderHint(QPainter::Antialiasing);
    for (const TPlotListMember* m = FPlotList->Head.get(); m; m = m->Next.get())
        DrawOnePlot(p, *m);
}

std::vector<double> LMyFFTDraw::HorzGridValues() const
{
    if (FYAxisFormat == TMyAxisFormat::Linear)
        return PlotGeometry::LinearGridValues(FYMin, FYMax, FNumHorzGrid);
    std::vector<double> values;
    // The log grid's decade flag is not used for horizontal lines.
    for (const auto& [value, decade] : PlotGeometry::LogGridValues(FLogYMin, FLogYMax, FNumHorzGrid))
        values.push_back(value);
    return values;
}

std::vector<std::pair<double, bool>> LMyFFTDraw::VertGridValues() const
{
    // (axis value, decade line)
    std::vector<std::pair<double, bool>> values;
    if (FXAxisFormat == TMyAxisFormat::Linear) {
        // On a linear x axis the lines are at m × 10^d Hz, mapped through FrequencyToAxis, with m
        // = 1 marking a decade. m = 10 falls on the next decade's m = 1 line (10 × 10 = 100); the
        // decade entry comes later and is drawn over it in the axis colour.
        for (int d = 1; d <= 14; ++d)
            for (int m = 1; m <= 10; ++m)
                values.emplace_back(FrequencyToAxis(m * std::pow(10.0, d)), m == 1);
        return values;
    }
    return PlotGeometry::LogGridValues(FLogXMin, FLogXMax, FNumVertGrid);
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
            // Lines outside the page are skipped; many of the 140 linear frequencies fall outside
            // it.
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
            // A tick length of 0 makes both ends equal, so GdiLine draws nothing.
            GdiLine(p, QPoint(0, y), QPoint(FHorzTickLength, y));
        }
    }
    if (FShowVertTicks) {
        // Ticks rise from the bottom edge, h, which lies one row below the page. With length 0, a
        // log axis gives an empty line, and a linear axis gives a line from h to h − 2, which
        // leaves the single visible pixel in row h − 1.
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

// Opens its own painter on the plot page, for calls made outside DrawAllPlots.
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
        // A centred line is skipped when its axis range has zero width.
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
        // The left and bottom edges; the bottom line stops at w − 1 because GdiLine leaves out its
        // end point.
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
    // Hollow point styles are filled with the background, so the grid does not show inside them.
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
    // The run starts with the first point, and the loop adds that point again; the extra 1 in the
    // reserve covers this entry.
    run.emplace_back(ClampCoord(FFTScreenX(member.X[0])), ClampCoord(FFTScreenY(member.Y[0])));
    QList<QRect> rects;
    const int ps = FPointSize;
    for (int i = 0; i < member.NumPoints; ++i) {
        const QPointF pt(ClampCoord(FFTScreenX(member.X[i])), ClampCoord(FFTScreenY(member.Y[i])));
        const int sx = TruncPixel(pt.x());
        const int sy = TruncPixel(pt.y());
        // A point more than two page sizes to the left or above, or more than two to the right or
        // below, counts as far off: with w = 460, sx must lie from −920 to 1379.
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
    // The points are drawn after the whole line, so they lie on top of it.
    if (!rects.isEmpty())
        p.drawRects(rects);
}

void LMyFFTDraw::DrawPolyline(QPainter& p, const std::vector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    const std::vector<QPointF> line = PlotGeometry::SimplifyPolyline(points);
    // Wide antialiased lines are rasterised piece by piece: one long outline
    // costs far more than the same outline in short pieces.
    const QBrush brush = p.brush();
    // The brush is put back afterwards, so the caller's point fill is kept.
    p.setBrush(Qt::NoBrush);
    size_t a = 0;
    while (a + 1 < line.size()) {
        size_t b = a + 1;
        // A piece ends after 32 segments, or once the next point is 48 pixels or more to either
        // side of the piece's first point. Each piece starts at the last point of the one before,
        // so the curve has no gaps: for 100 points one pixel apart, the pieces are points 0–32,
        // 32–64, 64–96 and 96–99.
        while (b + 1 < line.size() && b - a < 32 && std::fabs(line[b].x() - line[a].x()) < 48)
            ++b;
        p.drawPolyline(&line[a], static_cast<int>(b - a + 1));
        a = b;
    }
    p.setBrush(brush);
}

void LMyFFTDraw::TextOut(QPainter& p, int x, int y, const QString& text)
{
    // The y given here is the top of the text, while drawText takes the baseline, hence the
    // ascent.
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
        // A control 800 pixels wide or more shows all ten label frequencies; a narrower one shows
        // the first four.
        const int count = width() >= 800 ? 10 : 4;
        const double points = 256.0 * std::pow(2.0, static_cast<int>(FFFTNuimber));
        const double top = 24000.0 * (1 + static_cast<int>(FSampleRate));
        for (int k = 0; k < count; ++k) {
            const double lf = LabelFrequencies[k];
            const double f = std::pow(10.0, lf);
            // Gives the same value as FrequencyToAxis(f), using the log10 value already in the
            // table.
            const double sx = ScreenX(points * lf / std::log10(top));
            // Frequencies of 1000 Hz and above are shown in kHz: 10000 is formatted as 10 with
            // "KHz" added.
            const QString text =
                f < 1000 ? FloatToStrF(f, FXLabelFormat, FXLabelPrecision, FXLabelDigits) + "Hz"
                         : FloatToStrF(f * 0.001, FXLabelFormat, FXLabelPrecision, FXLabelDigits) +
                               "KHz";
            // The label is centred on its frequency and starts one pixel below the page's top.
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
            // Right-aligned, with 2 pixels left free before the plot's left edge.
            TextOut(p, pageWidth - fm.horizontalAdvance(text) - 2, y, text);
        };
        // The maximum's label is fixed to the top of the page.
        put("+" + g(FYMax) + "dB", 0);
        const QString bottom = g(FYMin) + "dB";
        // The y label page starts at the same row as the plot page, so ScreenY rows line up.
        // Moving the text up one font height makes the minimum's label end at its line.
        put(bottom, TruncPixel(ScreenY(FYMin) - fm.height()));
        if (FYAxisFormat == TMyAxisFormat::Linear) {
            // Every second grid line is labelled.
            const std::vector<double> lines = PlotGeometry::LinearGridValues(FYMin, FYMax, FNumHorzGrid);
            // Grid values at indices 1, 3, 5 and so on get labels.
            for (std::size_t k = 1; k < lines.size(); k += 2) {
                const double v = lines[k];
                // Positive values get a "+"; zero and negative values get none.
                const QString text = (v > 0 ? "+" : "") + g(v) + "dB";
                put(text, TruncPixel(ScreenY(v) - fm.height() / 2));
            }
        } else {
            // Each whole decade strictly inside the range gets a label: FLogYMin −1.3 and FLogYMax
            // 2 give i = −1, 0 and 1, that is 0.1, 1 and 10.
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
    // The title page is always cleared and copied, so hiding the title blanks it. The axis title
    // pages are only redrawn while they are shown.
    FPlotTitlePage->Fill(ToQColor(FColor));
    if (FShowPlotTitle && !FPlotTitlePage->IsEmpty()) {
        FPlotTitlePage->AssignFont(FPlotTitleFont);
        QPainter p(&FPlotTitlePage->Bitmap);
        p.setFont(FPlotTitlePage->Font.Font);
        p.setPen(FPlotTitlePage->Font.Color);
        const QFontMetrics fm = p.fontMetrics();
        // The title is centred over the plot page, not the whole control; the plot page's left
        // offset is added because the title page starts at x = 0.
        const int x = FPlotPage->PageRect.left() + (FPlotPage->Width() - fm.horizontalAdvance(FPlotTitle)) / 2;
        // The page is two font heights tall, so starting the text 1.5 heights above the bottom
        // puts its top half a height below the page's top.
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
    // The 10-pixel strip on the right is only ever filled with the background.
    FMarginPage->Fill(ToQColor(FColor));
    UpdatePaintPage(FMarginPage.get());
}

// ---------------------------------------------------------------------------
// Extents

void LMyFFTDraw::FindXMaxMin()
{
    // With autoscale off, the extents set through the properties are kept.
    if (!FXAutoScale)
        return;
    const TPlotListMember* head = FPlotList->Head.get();
    // The first member's first value seeds both extents; FFTDraw refuses empty curves. An empty
    // list gives −1 to 1.
    FXMax = head ? head->X[0] : 1;
    FXMin = head ? head->X[0] : -1;
    for (const TPlotListMember* m = head; m; m = m->Next.get()) {
        for (double v : m->X) {
            FXMax = std::max(FXMax, v);
            FXMin = std::min(FXMin, v);
        }
    }
    // The equal-extents check runs first, so the log extents come from the range after it has been
    // widened.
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
    // Both helpers work on both axes, so this call also widens the x extents and derives their log
    // values again.
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LMyFFTDraw::CompareMaxMin()
{
    PlotGeometry::AxisExtents x = XAxis(), y = YAxis();
    PlotGeometry::WidenEmptyRange(y);
    PlotGeometry::WidenEmptyRange(x);
    SetAxes(x, y);
}

void LMyFFTDraw::CalculateLogMaxMin()
{
    PlotGeometry::AxisExtents x = XAxis(), y = YAxis();
    PlotGeometry::SettleLogExtents(x, 0.1);
    PlotGeometry::SettleLogExtents(y, 0.01);
    SetAxes(x, y);
}

// ---------------------------------------------------------------------------
// Curves

bool LMyFFTDraw::FFTDraw(const double* y, int count, int id, TColor colour, TMyPlotStyle style)
{
    if (!y || count < 1)
        return false;
    // The x values are the point indices: a count of 3 gives 0, 1 and 2.
    std::vector<double> x(count);
    for (int i = 0; i < count; ++i)
        x[i] = i;
    const bool replaced = FPlotList->AddOrReplace(x.data(), y, count, id, colour, style);
    // The extents are worked out again after every curve, so the auto-scaled axes cover every
    // stored plot.
    FindXMaxMin();
    FindYMaxMin();
    // The pages are redrawn but not copied, so the screen changes only at the next full paint or
    // UpdateCurvePage.
    if (FAutoRedraw)
        DrawPlotsAndLabelsNoUpdate();
    return replaced;
}
