// The response plot's property setters: each stores its value and redraws
// what the value changes.

#include "controls/LMyFFTDraw.h"

#include <algorithm>

void LMyFFTDraw::SetAxisColor(TColor value)
{
    FAxisColor = value;
    // Unlike the other setters, this one redraws the axis at once, even when auto redraw is off.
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
    // A negative grid count is stored as zero (-3 gives 0), so later grid drawing never sees a
    // negative count.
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
    // FindXMaxMin runs first, so the log repair below works on whatever range it leaves.
    FindXMaxMin();
    // A log axis needs positive bounds. With max <= 0 the range becomes 1..10 (log range 0..1).
    // With only min <= 0, min becomes a tenth of max: max 20000 gives min 2000 and log bounds
    // about 3.30..4.30.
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
    // Same repair as for the X axis: max <= 0 gives 1..10, and a non-positive min becomes a tenth
    // of max.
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
    // Showing or hiding a label changes the page layout, so the page is resized even when auto
    // redraw is off; only the repaint waits on FAutoRedraw.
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
    // Passing the current visibility back in sends the new format through the same resize and
    // redraw path.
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
    // Same path as the X label setters: resize the page, then redraw if auto redraw is on.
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
    // CompareMaxMin runs before CalculateLogMaxMin, so the log bounds come from the bounds as
    // compared.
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
    // Point size is kept in 1..10: 0 becomes 1, and 15 becomes 10.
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
    // The upper bound is the control height, floored at zero. std::clamp needs lo <= hi, so a
    // negative height would otherwise break the call.
    FVertTickLength = std::clamp(value, 0, std::max(height(), 0));
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetHorzTickLength(int value)
{
    // Same bound as the vertical ticks, using the control width.
    FHorzTickLength = std::clamp(value, 0, std::max(width(), 0));
    if (FAutoRedraw)
        DrawAllPlots();
}

void LMyFFTDraw::SetAutoRedraw(bool value)
{
    FAutoRedraw = value;
    // Switching auto redraw on repaints everything at once. Switching it off draws nothing.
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
    // Only the Y title resizes the page. The X and plot titles go straight to DrawTitles.
    ResizePaintPage();
    if (FAutoRedraw)
        DrawTitles();
}

void LMyFFTDraw::SetPlotTitleFont(const TPlotFont& value)
{
    FPlotTitleFont = value;
    // The font is also copied to the title page, which draws the title with it.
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
    // The font is only stored here; nothing is redrawn until the next paint.
    FMouseCoordFont = value;
}

void LMyFFTDraw::SetShowCoordinates(bool value)
{
    FShowCoordinates = value;
}

void LMyFFTDraw::SetColor(TColor value)
{
    FColor = value;
    // The flag marks that a paint is wanted. update() then queues the paint with Qt instead of
    // drawing now.
    FPaintRequested = true;
    update();
}
