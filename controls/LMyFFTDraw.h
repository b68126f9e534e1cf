#pragma once
// The response plot: frequency responses over a grid with frequency and dB
// labels, the band handles, the selected band's parameter text and its
// filled response. Everything is drawn into off-screen pages, which are
// copied as whole pages onto the control.

#include "controls/CoverageMask.h"
#include "controls/FFTDrawTypes.h"
#include "controls/PlotCanvas.h"
#include "controls/PlotGeometry.h"
#include "controls/TPaintPage.h"
#include "controls/TPlotList.h"
#include "widgets/PaintBox.h"

#include <QImage>
#include <QPointF>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// A paint box: the owner's OnMouseDown, OnMouseMove and OnMouseUp report the
// pointer in control pixels, with Sender the plot.
class LMyFFTDraw : public PaintBox, public PlotCanvas {
    Q_OBJECT
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
    Q_PROPERTY(uint AxisColor READ AxisColor WRITE SetAxisColor)
    Q_PROPERTY(bool ShowXLabel READ ShowXLabel WRITE SetShowXLabel)
    Q_PROPERTY(bool ShowYLabel READ ShowYLabel WRITE SetShowYLabel)
    Q_PROPERTY(int XLabelPrecision READ XLabelPrecision WRITE SetXLabelPrecision)
    Q_PROPERTY(int YLabelPrecision READ YLabelPrecision WRITE SetYLabelPrecision)
    Q_PROPERTY(int XLabelDigits READ XLabelDigits WRITE SetXLabelDigits)
    Q_PROPERTY(int YLabelDigits READ YLabelDigits WRITE SetYLabelDigits)
    Q_PROPERTY(bool YAutoScale READ YAutoScale WRITE SetYAutoScale)
    Q_PROPERTY(bool XAutoScale READ XAutoScale WRITE SetXAutoScale)
    Q_PROPERTY(double YMax READ YMax WRITE SetYMax)
    Q_PROPERTY(double YMin READ YMin WRITE SetYMin)
    Q_PROPERTY(double XMax READ XMax WRITE SetXMax)
    Q_PROPERTY(double XMin READ XMin WRITE SetXMin)
    Q_PROPERTY(int PointSize READ PointSize WRITE SetPointSize)
    Q_PROPERTY(bool ShowHorzGrid READ ShowHorzGrid WRITE SetShowHorzGrid)
    Q_PROPERTY(bool ShowVertGrid READ ShowVertGrid WRITE SetShowVertGrid)
    Q_PROPERTY(int NumHorzGrid READ NumHorzGrid WRITE SetNumHorzGrid)
    Q_PROPERTY(int NumVertGrid READ NumVertGrid WRITE SetNumVertGrid)
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(bool ShowHorzTicks READ ShowHorzTicks WRITE SetShowHorzTicks)
    Q_PROPERTY(bool ShowVertTicks READ ShowVertTicks WRITE SetShowVertTicks)
    Q_PROPERTY(int HorzTickLength READ HorzTickLength WRITE SetHorzTickLength)
    Q_PROPERTY(int VertTickLength READ VertTickLength WRITE SetVertTickLength)
    Q_PROPERTY(bool ShowXTitle READ ShowXTitle WRITE SetShowXTitle)
    Q_PROPERTY(bool ShowYTitle READ ShowYTitle WRITE SetShowYTitle)
    Q_PROPERTY(bool ShowPlotTitle READ ShowPlotTitle WRITE SetShowPlotTitle)
    Q_PROPERTY(QString XTitle READ XTitle WRITE SetXTitle)
    Q_PROPERTY(QString YTitle READ YTitle WRITE SetYTitle)
    Q_PROPERTY(QString PlotTitle READ PlotTitle WRITE SetPlotTitle)
    Q_PROPERTY(bool MouseControl READ MouseControl WRITE SetMouseControl)
    Q_PROPERTY(bool ShowCoordinates READ ShowCoordinates WRITE SetShowCoordinates)
    Q_PROPERTY(double MouseX READ MouseX)
    Q_PROPERTY(double MouseY READ MouseY)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)

public:
    static constexpr int BlockCount = 50;
    static constexpr int CurvePoints = 4096;

    explicit LMyFFTDraw(QWidget* parent = nullptr);
    ~LMyFFTDraw() override;

    // ---- Curves -------------------------------------------------------
    // Adds plot `id` with x = 0 … count − 1 or replaces its points (true when
    // it replaced); redraws the plot page without showing it. A null array
    // or a count below 1 is refused (false, nothing changes).
    bool FFTDraw(const double* y, int count, int id, TColor colour, TMyPlotStyle style) override;
    int GetPlotWidth() const;
    int GetPlotHeight() const;
    // The plot page's place on the control, in client pixels.
    int GetPlotLeft() const;
    int GetPlotTop() const;
    // Runs the decoration pass on the plot page, then copies `page` onto the
    // control.
    void UpdatePaintPage(TPaintPage* page);
    void UpdateCurvePage();

    // ---- Band handles, parameter text, filled curve --------------------
    // Places block n (0 … BlockCount − 1; others are refused) at axis x and
    // y dB. Shapes: 0 numbered square, 1 numbered circle, 2 "LPF", 3 "HPF".
    void DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) override;
    void SetBlockParameter(int n, double freq, double gain, double q, int type) override;
    // Block n's pixel position on the plot page; a number out of range gives
    // the position of a block that was never placed.
    QPoint GetBlockPos(int n) const;
    // Selects the band whose parameter text and filled curve are shown.
    void DrawParam(int type, double gain, double x, float freq, double q, TColor colour) override;
    // Stores the selected band's response (count 1 … CurvePoints; more are
    // cut to CurvePoints, fewer than 1 or a null array are refused) and
    // fills it at once.
    void DrawCurveFill(int type, const double* values, int count) override;
    void SetCurveDisplay(bool on) override;
    void SetParameterDisplay(bool on);

    // ---- Coordinates --------------------------------------------------
    // Axis value to plot-page pixels, unrounded.
    double ScreenX(double x) const;
    double ScreenY(double y) const;
    double FFTScreenX(double x) const { return ScreenX(x); }
    double FFTScreenY(double y) const { return ScreenY(y); }
    // The x axis position of a frequency: 256 × 2^FFTNuimber × log10(f) /
    // log10(top frequency), and back.
    double FrequencyToAxis(double hz) const;
    double AxisToFrequency(double x) const;

    // ---- Properties ---------------------------------------------------
    bool AutoRedraw() const { return FAutoRedraw; }
    TColor AxisColor() const { return FAxisColor; }
    TMyAxisStyle AxisStyle() const { return FAxisStyle; }
    TMyAxisFormat XAxisFormat() const { return FXAxisFormat; }
    TMyAxisFormat YAxisFormat() const { return FYAxisFormat; }
    bool ShowXLabel() const { return FShowXLabel; }
    bool ShowYLabel() const { return FShowYLabel; }
    TStringFloatFormat XLabelFormat() const { return FXLabelFormat; }
    TStringFloatFormat YLabelFormat() const { return FYLabelFormat; }
    int XLabelPrecision() const { return FXLabelPrecision; }
    int YLabelPrecision() const { return FYLabelPrecision; }
    int XLabelDigits() const { return FXLabelDigits; }
    int YLabelDigits() const { return FYLabelDigits; }
    bool YAutoScale() const { return FYAutoScale; }
    bool XAutoScale() const { return FXAutoScale; }
    double YMax() const { return FYMax; }
    double YMin() const { return FYMin; }
    double XMax() const { return FXMax; }
    double XMin() const { return FXMin; }
    int PointSize() const { return FPointSize; }
    bool ShowHorzGrid() const { return FShowHorzGrid; }
    bool ShowVertGrid() const { return FShowVertGrid; }
    int NumHorzGrid() const { return FNumHorzGrid; }
    int NumVertGrid() const { return FNumVertGrid; }
    TColor GridColor() const { return FGridColor; }
    bool ShowHorzTicks() const { return FShowHorzTicks; }
    bool ShowVertTicks() const { return FShowVertTicks; }
    int HorzTickLength() const { return FHorzTickLength; }
    int VertTickLength() const { return FVertTickLength; }
    bool ShowXTitle() const { return FShowXTitle; }
    bool ShowYTitle() const { return FShowYTitle; }
    bool ShowPlotTitle() const { return FShowPlotTitle; }
    QString XTitle() const { return FXTitle; }
    QString YTitle() const { return FYTitle; }
    QString PlotTitle() const { return FPlotTitle; }
    const TPlotFont& PlotTitleFont() const { return FPlotTitleFont; }
    const TPlotFont& AxisTitleFont() const { return FAxisTitleFont; }
    const TPlotFont& AxisLabelFont() const { return FAxisLabelFont; }
    const TPlotFont& MouseCoordFont() const { return FMouseCoordFont; }
    TFFTNumber FFTNuimber() const { return FFFTNuimber; }
    TSampleRate SampleRate() const { return FSampleRate; }
    bool MouseControl() const { return FMouseControl; }
    bool ShowCoordinates() const { return FShowCoordinates; }
    double MouseX() const { return FMouseX; }
    double MouseY() const { return FMouseY; }
    TColor Color() const { return FColor; }
    bool CurveDisplay() const { return FCurveDisplay; }
    bool ParameterDisplay() const { return FParameterDisplay; }

    void SetAxisColor(TColor value);
    void SetAxisStyle(TMyAxisStyle value);
    void SetYAxisFormat(TMyAxisFormat value);
    void SetXAxisFormat(TMyAxisFormat value);
    void SetYLabelFormat(TStringFloatFormat value);
    void SetXLabelFormat(TStringFloatFormat value);
    void SetYLabelPrecision(int value);
    void SetXLabelPrecision(int value);
    void SetYLabelDigits(int value);
    void SetXLabelDigits(int value);
    void SetShowXLabel(bool value);
    void SetShowYLabel(bool value);
    void SetShowCoordinates(bool value);
    void SetYAutoScale(bool value);
    void SetXAutoScale(bool value);
    void SetYMax(double value);
    void SetYMin(double value);
    void SetXMax(double value);
    void SetXMin(double value);
    void SetPointSize(int value);
    void SetShowHorzGrid(bool value);
    void SetShowVertGrid(bool value);
    void SetShowHorzTicks(bool value);
    void SetShowVertTicks(bool value);
    void SetHorzTickLength(int value);
    void SetVertTickLength(int value);
    void SetNumHorzGrid(int value);
    void SetNumVertGrid(int value);
    void SetGridColor(TColor value);
    void SetAutoRedraw(bool value);
    void SetShowXTitle(bool value);
    void SetShowYTitle(bool value);
    void SetShowPlotTitle(bool value);
    void SetXTitle(const QString& value);
    void SetYTitle(const QString& value);
    void SetPlotTitle(const QString& value);
    void SetPlotTitleFont(const TPlotFont& value);
    void SetAxisTitleFont(const TPlotFont& value);
    void SetAxisLabelFont(const TPlotFont& value);
    void SetMouseCoordFont(const TPlotFont& value);
    void SetFFTNuimber(TFFTNumber value) { FFFTNuimber = value; }
    void SetSampleRate(TSampleRate value) { FSampleRate = value; }
    void SetMouseControl(bool value) { FMouseControl = value; }
    // The background of every page; takes effect at the next paint.
    void SetColor(TColor value);

    // Stored for the owner; the control never raises it.
    NotifyEvent OnChange;

    // What the control shows: every page as last copied onto it.
    const QImage& Canvas() const { return FCanvas; }
    // The plot page as it is now, including drawing not yet copied.
    const TPaintPage& PlotPage() const { return *FPlotPage; }

    // The colour of a TColor (system colours by their usual values).
    static QColor ToQColor(TColor colour);
    // A band's parameter text lines: "Q:1.40", "1.00KHz" or "999.9Hz",
    // " 6.0dB".
    static QStringList ParamTexts(double gain, float freq, double q);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The full paint: layout after a size change, every page redrawn and
    // shown, then one more decoration pass on the plot page.
    void Paint();

private:
    void SetProperties();
    void Initialize();
    void CleanUp();

    bool IsShown() const;
    void ResizePaintPage();
    void LayoutPages();
    void Redraw();
    void DrawPlotsAndLabels();
    void DrawPlotsAndLabelsNoUpdate();
    void DrawAllPlots();
    void DrawGrid(QPainter& p);
    void DrawTicks(QPainter& p);
    void DrawAxis();
    void DrawAxis(QPainter& p);
    void DrawOnePlot(QPainter& p, const TPlotListMember& member);
    void DrawXAxisLabels();
    void DrawYAxisLabels();
    void DrawTitles();
    // The extents as the plot geometry takes them, and back.
    PlotGeometry::AxisExtents XAxis() const;
    PlotGeometry::AxisExtents YAxis() const;
    void SetAxes(const PlotGeometry::AxisExtents& x, const PlotGeometry::AxisExtents& y);
    void FindXMaxMin();
    void FindYMaxMin();
    void CompareMaxMin();
    void CalculateLogMaxMin();
    // Grid positions in axis units, for the grid and the ticks.
    std::vector<double> HorzGridValues() const;
    std::vector<std::pair<double, bool>> VertGridValues() const;
    void EnsureCanvas();
    void CopyToCanvas(const TPaintPage& page);

    // The decoration pass and its parts.
    void DecorationPass();
    void BlockPaint(QPainter& p);
    void PaintBlock(QPainter& p, int n, bool thinPen);
    void TextPaint(QPainter& p);
    void CuveDisplayPaint(QPainter& p);
    void SetBlockPosition(double sx, double sy, int n);
    void ShowParam(int type, double gain, double x, float freq, double q, TColor colour);
    void ShowParam(QPainter& p, int type, double gain, double x, float freq, double q,
                   TColor colour, bool decorationPass);
    // The selected band's response as a flattened curve in page pixels,
    // over its first `count` points; the closing lines of its fill.
    std::vector<QPointF> CurveLine(int count) const;
    const std::vector<QPointF>& CachedCurveLine();
    std::vector<QPointF> Closure() const;
    void BuildFillMask(CoverageMask& mask, const std::vector<QPointF>& line) const;
    const CoverageMask& CachedFillMask();
    void DrawPolyline(QPainter& p, const std::vector<QPointF>& points);
    void SetPageFontSize(int size);
    void TextOut(QPainter& p, int x, int y, const QString& text);

    // Properties.
    bool FAutoRedraw = true;
    TColor FAxisColor = 0;
    TMyAxisStyle FAxisStyle = TMyAxisStyle::CenteredBox;
    TMyAxisFormat FXAxisFormat = TMyAxisFormat::Linear;
    TMyAxisFormat FYAxisFormat = TMyAxisFormat::Linear;
    bool FShowXLabel = true;
    bool FShowYLabel = true;
    TStringFloatFormat FXLabelFormat = sffGeneral;
    TStringFloatFormat FYLabelFormat = sffGeneral;
    int FXLabelPrecision = 4;
    int FYLabelPrecision = 5;
    int FXLabelDigits = 4;
    int FYLabelDigits = 4;
    bool FYAutoScale = true;
    bool FXAutoScale = true;
    double FYMax = 18;
    double FYMin = -18;
    double FXMax = 4130;
    double FXMin = 1030;
    int FPointSize = 2;
    bool FShowHorzGrid = true;
    bool FShowVertGrid = true;
    int FNumHorzGrid = 11;
    int FNumVertGrid = 10;
    TColor FGridColor = 0;
    bool FShowHorzTicks = true;
    bool FShowVertTicks = true;
    int FHorzTickLength = 0;
    int FVertTickLength = 0;
    bool FShowXTitle = false;
    bool FShowYTitle = false;
    bool FShowPlotTitle = false;
    QString FXTitle;
    QString FYTitle;
    QString FPlotTitle;
    TPlotFont FPlotTitleFont;
    TPlotFont FAxisTitleFont;
    TPlotFont FAxisLabelFont;
    TPlotFont FMouseCoordFont;
    TFFTNumber FFFTNuimber = TFFTNumber::n4096;
    TSampleRate FSampleRate = TSampleRate::n48000;
    bool FMouseControl = true;
    bool FShowCoordinates = true;
    double FMouseX = 0;
    double FMouseY = 0;
    TColor FColor = 0;

    // Plots, pages and layout.
    std::unique_ptr<TPlotList> FPlotList;
    int FLastWidth = 0;
    int FLastHeight = 0;
    // Set by the first full paint. Until then nothing is drawn on the pages:
    // that paint lays out and draws every page anew, so drawing before it
    // (while the window is being built, or its page is not in front) is
    // work that nobody sees.
    bool FPainted = false;
    std::unique_ptr<TPaintPage> FPlotPage;
    std::unique_ptr<TPaintPage> FXLabelPage;
    std::unique_ptr<TPaintPage> FYLabelPage;
    std::unique_ptr<TPaintPage> FPlotTitlePage;
    std::unique_ptr<TPaintPage> FXTitlePage;
    std::unique_ptr<TPaintPage> FYTitlePage;
    std::unique_ptr<TPaintPage> FMarginPage;
    std::unique_ptr<TPaintPage> FSparePage1;
    std::unique_ptr<TPaintPage> FSparePage2;
    double FLogXMin = 0;
    double FLogXMax = 0;
    double FLogYMin = 0;
    double FLogYMax = 0;

    // Blocks.
    std::array<double, BlockCount> FBlockX{};
    std::array<double, BlockCount> FBlockY{};
    std::array<TColor, BlockCount> FBlockColor{};
    std::array<int, BlockCount> FBlockShape{};
    std::array<bool, BlockCount> FBlockHidden{};
    std::array<double, BlockCount> FBlockScreenX{};
    std::array<double, BlockCount> FBlockScreenY{};
    std::array<QPoint, BlockCount> FBlockPos{};
    std::array<double, BlockCount> FBlockFreq{};
    std::array<double, BlockCount> FBlockGain{};
    std::array<double, BlockCount> FBlockQ{};
    std::array<double, BlockCount> FBlockType{};

    // The selected band.
    int FSelType = 0;
    double FSelGain = 0;
    double FSelX = 0;
    float FSelFreq = 0;
    double FSelQ = 0;
    TColor FSelColor = 0;
    std::array<double, CurvePoints> FCurve{};
    bool FCurveDisplay = false;
    bool FParameterDisplay = false;

    // The control's canvas: what each page looked like when it was shown.
    QImage FCanvas;
    // A page was copied and the screen only needs the canvas, not a paint.
    bool FCopyPending = false;
    // The next paint event must run the full paint.
    bool FPaintRequested = false;
    bool FInPaint = false;

    // The selected band's curve over all points and its fill, kept while
    // neither the curve, the selection nor the page geometry changes.
    std::vector<QPointF> FCurveLine;
    bool FCurveLineValid = false;
    QSize FCurveLineSize;
    std::array<double, 4> FCurveLineExtents{};
    CoverageMask FFillMask;
    bool FFillMaskValid = false;
    int FFillMaskType = 0;
    bool FFillMaskGainSign = true;
};
