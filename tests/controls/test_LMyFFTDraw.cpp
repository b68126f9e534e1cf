// The response plot under Qt's offscreen platform: coordinates, layout,
// band handles, the selected band's text and fill, and a rendered plot.

#include "controls/FloatToStrF.h"
#include "controls/LMyFFTDraw.h"
#include "controls/Plot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include "TestApp.h"
#include <QDir>
#include <QImage>
#include <QMouseEvent>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The application of the test support, made before the test's controls.
class AppScope {
public:
    AppScope() { TestApp(); }
};

constexpr int PlotHeight = 231;
constexpr int ChannelWidth = 1075;
constexpr TColor CurveColour = 0xF0CAA6;
constexpr TColor Yellow = 0x00FFFF;

// The axis position of a frequency on the 4096-point axis.
double AxisOf(double hz)
{
    return 4096.0 * std::log10(hz) / std::log10(24000.0);
}

// What the main window's layout sets on every plot.
void ApplyFormSettings(LMyFFTDraw& d, int width)
{
    d.SetColor(0);
    d.resize(width, PlotHeight);
    d.SetAxisColor(35840);
    d.SetYLabelPrecision(5);
    d.SetYAutoScale(false);
    d.SetXAutoScale(false);
    d.SetNumHorzGrid(11);
    d.SetNumVertGrid(10);
    d.SetGridColor(18432);
    d.SetHorzTickLength(0);
    d.SetVertTickLength(0);
    d.SetShowXTitle(false);
    d.SetShowYTitle(false);
    d.SetShowPlotTitle(false);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    d.SetPlotTitleFont({tahoma, QColor(0, 255, 0)});
    d.SetAxisTitleFont({tahoma, QColor(0, 255, 0)});
    d.SetAxisLabelFont({tahoma, LMyFFTDraw::ToQColor(0x8000000A)});
    d.SetMouseCoordFont({tahoma, QColor(0, 255, 0)});
}

// The response of one filter section as the calculator designs it.
std::vector<double> Response(int designType, double freq, double gain, double q)
{
    PlotFilter f;
    f.SetParameter(gain, freq, q, designType);
    return std::vector<double>(f.Response().begin(), f.Response().end());
}

std::vector<double> Flat()
{
    return std::vector<double>(LMyFFTDraw::CurvePoints, 0.0);
}

QImage Render(LMyFFTDraw& d)
{
    return d.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void SaveScreenshot(const QImage& image, const char* name)
{
    const QByteArray dir = qgetenv("SORVANTA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QString::fromLocal8Bit(dir) + "/" + name);
}

// Brightness of a control pixel, to tell drawn pixels from the black page.
int Level(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

bool IsColour(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol &&
           std::abs(qBlue(c) - b) <= tol;
}

// Pixels of a colour within a rectangle of the control.
int CountColour(const QImage& img, QRect r, int red, int green, int blue, int tol = 40)
{
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += IsColour(img.pixel(x, y), red, green, blue, tol) ? 1 : 0;
    return n;
}

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override { ApplyFormSettings(plot, ChannelWidth); }

    // A control pixel of the plot page at axis x and y dB.
    QPoint At(double x, double db) const
    {
        return QPoint(plot.GetPlotLeft() + static_cast<int>(plot.ScreenX(x)),
                      plot.GetPlotTop() + static_cast<int>(plot.ScreenY(db)));
    }

    AppScope app;
    LMyFFTDraw plot;
};

TEST(LMyFFTDrawDefaults, ConstructionValues)
{
    AppScope app;
    LMyFFTDraw d;
    EXPECT_EQ(d.YMax(), 18);
    EXPECT_EQ(d.YMin(), -18);
    EXPECT_EQ(d.XMax(), 4130);
    EXPECT_EQ(d.XMin(), 1030);
    EXPECT_EQ(d.NumHorzGrid(), 11);
    EXPECT_EQ(d.NumVertGrid(), 10);
    EXPECT_EQ(d.AxisStyle(), TMyAxisStyle::CenteredBox);
    EXPECT_EQ(d.FFTNuimber(), TFFTNumber::n4096);
    EXPECT_EQ(d.SampleRate(), TSampleRate::n48000);
    EXPECT_TRUE(d.AutoRedraw());
    EXPECT_EQ(d.AxisColor(), 0x008C00u);
    EXPECT_EQ(d.GridColor(), 0x004800u);
    EXPECT_EQ(d.width(), 500);
    EXPECT_EQ(d.height(), 250);
    EXPECT_FALSE(d.CurveDisplay());
    EXPECT_FALSE(d.ParameterDisplay());
}

TEST(LMyFFTDrawColours, TColorIsBlueGreenRed)
{
    EXPECT_EQ(LMyFFTDraw::ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(LMyFFTDraw::ToQColor(0xF0CAA6), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(LMyFFTDraw::ToQColor(35840), QColor(0, 140, 0));
}

TEST_F(PlotTest, FrequencyAndGainMapToPixels)
{
    Render(plot);
    const int w = plot.GetPlotWidth();
    const int h = plot.GetPlotHeight();
    ASSERT_GT(w, 900);
    ASSERT_GT(h, 150);
    EXPECT_NEAR(plot.FrequencyToAxis(1000), 2805.3, 0.05);
    EXPECT_NEAR(plot.FrequencyToAxis(24000), 4096, 1e-9);
    EXPECT_NEAR(plot.AxisToFrequency(plot.FrequencyToAxis(1234.5)), 1234.5, 1e-6);
    // The visible span, about 12.6 Hz to 26.1 kHz.
    EXPECT_NEAR(plot.AxisToFrequency(1030), 12.6, 0.05);
    EXPECT_NEAR(plot.AxisToFrequency(4130) / 1000, 26.1, 0.05);
    EXPECT_DOUBLE_EQ(plot.ScreenX(1030), 0);
    EXPECT_DOUBLE_EQ(plot.ScreenX(4130), w);
    EXPECT_DOUBLE_EQ(plot.ScreenX(2580), w / 2.0);
    EXPECT_DOUBLE_EQ(plot.ScreenY(18), 0);
    EXPECT_DOUBLE_EQ(plot.ScreenY(-18), h);
    EXPECT_DOUBLE_EQ(plot.ScreenY(0), h / 2.0);
    EXPECT_DOUBLE_EQ(plot.ScreenY(9), h / 4.0);
    // Higher frequencies lie further right, a doubling the same distance
    // anywhere on the axis.
    const double octave = plot.ScreenX(AxisOf(200)) - plot.ScreenX(AxisOf(100));
    EXPECT_NEAR(plot.ScreenX(AxisOf(8000)) - plot.ScreenX(AxisOf(4000)), octave, 1e-9);
    EXPECT_GT(octave, 0);
}

TEST_F(PlotTest, LayoutOfTheChannelPlot)
{
    Render(plot);
    const int labelHeight = QFontMetrics(plot.AxisLabelFont().Font).height();
    EXPECT_EQ(plot.GetPlotTop(), 10);
    EXPECT_EQ(plot.GetPlotLeft() + plot.GetPlotWidth(), ChannelWidth - 10);
    EXPECT_EQ(plot.GetPlotTop() + plot.GetPlotHeight(),
              static_cast<int>(PlotHeight - 1.2 * labelHeight));
    // The left margin holds the widest dB label; in the forms' font it lies
    // within a pixel of the 42 pixels that the main window's pointer mapping
    // takes.
    EXPECT_NEAR(plot.GetPlotLeft(), 42, 1);
}

TEST_F(PlotTest, GridLinesEveryThreeDecibels)
{
    const QImage img = Render(plot);
    // A column between two vertical grid lines: the horizontal lines at
    // −15 … +15 dB in the grid colour, the 0 dB line in the axis colour.
    const int x = At(AxisOf(1400), 0).x();
    for (int db = -15; db <= 15; db += 3) {
        const int y = At(0, db).y();
        const QRgb c = img.pixel(x, y);
        if (db == 0)
            EXPECT_TRUE(IsColour(c, 0, 140, 0, 2)) << db;
        else
            EXPECT_TRUE(IsColour(c, 0, 72, 0, 2)) << db;
        EXPECT_EQ(Level(img, x, y + 1), 0) << db;
    }
    // Decade lines (1 kHz) in the axis colour, others in the grid colour.
    const int y = At(0, 7.5).y();
    EXPECT_TRUE(IsColour(img.pixel(At(AxisOf(1000), 0).x(), y), 0, 140, 0, 2));
    EXPECT_TRUE(IsColour(img.pixel(At(AxisOf(2000), 0).x(), y), 0, 72, 0, 2));
}

TEST_F(PlotTest, FrequencyLabelsNeedEightHundredPixels)
{
    struct Case {
        int width;
        bool fiftyHz;
    };
    for (const Case c : {Case{1075, true}, Case{800, true}, Case{799, false}, Case{360, false}}) {
        plot.resize(c.width, PlotHeight);
        const QImage img = Render(plot);
        const int labelTop = plot.GetPlotTop() + plot.GetPlotHeight();
        // The 50 Hz label is one of the last six; 100 Hz always shows.
        const int x50 = At(AxisOf(50), 0).x();
        const int x100 = At(AxisOf(100), 0).x();
        EXPECT_EQ(CountColour(img, QRect(x50 - 6, labelTop, 12, 14), 180, 180, 180) > 0, c.fiftyHz)
            << c.width;
        EXPECT_GT(CountColour(img, QRect(x100 - 6, labelTop, 12, 14), 180, 180, 180), 0) << c.width;
    }
}

TEST_F(PlotTest, DecibelLabelsOnEverySecondGridLine)
{
    struct Case {
        int grids;
        std::vector<double> labelled;
        std::vector<double> bare;
    };
    const Case cases[] = {
        {11, {18, 12, 6, 0, -6, -12, -18}, {15, 9, 3, -3, -9, -15}},
        {1, {18, -18}, {0, 6, -6}},
        {2, {18, 6, -18}, {-6, 0}},
    };
    for (const Case& c : cases) {
        plot.SetNumHorzGrid(c.grids);
        const QImage img = Render(plot);
        const int right = plot.GetPlotLeft();
        // Ink of the label text (grey) on a row band around a level; the
        // bottom label sits just above the page's bottom edge.
        auto ink = [&](double db) {
            int y = At(0, db).y();
            y = std::clamp(y, plot.GetPlotTop() + 5, plot.GetPlotTop() + plot.GetPlotHeight() - 6);
            return CountColour(img, QRect(0, y - 3, right, 7), 180, 180, 180);
        };
        for (double db : c.labelled)
            EXPECT_GT(ink(db), 5) << c.grids << " grids, " << db << " dB";
        for (double db : c.bare)
            EXPECT_EQ(ink(db), 0) << c.grids << " grids, " << db << " dB";
        // Right-aligned, ending 2 pixels left of the plot page.
        EXPECT_EQ(CountColour(img, QRect(right - 2, 0, 2, PlotHeight), 180, 180, 180), 0);
        EXPECT_GT(CountColour(img, QRect(right - 5, 0, 3, PlotHeight), 180, 180, 180), 0);
    }
}

TEST(FloatToStrFTest, LabelNumbers)
{
    struct Case {
        double value;
        TStringFloatFormat format;
        int precision, digits;
        const char* text;
    };
    const Case cases[] = {
        {20, sffGeneral, 4, 4, "20"},
        {1, sffGeneral, 4, 4, "1"},
        {18, sffGeneral, 5, 4, "18"},
        {-18, sffGeneral, 5, 4, "-18"},
        {0, sffGeneral, 5, 4, "0"},
        {-6.0000000000000009, sffGeneral, 5, 4, "-6"},
        {2.5, sffGeneral, 5, 4, "2.5"},
        {std::numbers::pi, sffGeneral, 5, 4, "3.1416"},
        {std::numbers::pi * 1e4, sffGeneral, 5, 4, "31416"},
        {std::numbers::pi * 1e5, sffGeneral, 5, 4, "3.1416E0005"},
        {std::numbers::pi * 1e-5, sffGeneral, 5, 4, "0.000031416"},
        {std::numbers::pi * 1e-6, sffGeneral, 5, 4, "3.1416E-0006"},
        {std::numbers::pi * 1e-100, sffGeneral, 5, 4, "3.1416E-0100"},
        {std::numbers::pi * 1e-100, sffGeneral, 5, 10, "3.1416E-0100"},
        {1e10, sffGeneral, 4, 0, "1E10"},
        {1234.5, sffFixed, 6, 2, "1234.50"},
        {1234.5, sffNumber, 6, 1, "1,234.5"},
        {123456, sffNumber, 9, 0, "123,456"},
        {-1234567.5, sffCurrency, 9, 1, "-1,234,567.5"},
        {-0.004, sffFixed, 6, 2, "0.00"},
        {1234.5, sffExponent, 3, 2, "1.23E+03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits).toStdString(), c.text)
            << c.value;
}

TEST_F(PlotTest, FFTDrawAddsThenReplacesKeepingColourAndStyle)
{
    auto a = Flat();
    EXPECT_FALSE(plot.FFTDraw(a.data(), 4096, 14, 0x0000FF, mpsLine));
    std::fill(a.begin(), a.end(), 9.0);
    EXPECT_TRUE(plot.FFTDraw(a.data(), 4096, 14, 0x00FF00, mpsPoints));
    const QImage img = Render(plot);
    // Still a red line, now at +9 dB.
    const QPoint p = At(2000, 9);
    EXPECT_TRUE(IsColour(img.pixel(p), 255, 0, 0, 60));
    EXPECT_EQ(Level(img, p.x(), At(2000, 0).y() - 3), 0);
    // Refused without data.
    EXPECT_FALSE(plot.FFTDraw(nullptr, 4096, 15, 0, mpsLine));
    EXPECT_FALSE(plot.FFTDraw(a.data(), 0, 15, 0, mpsLine));
    EXPECT_TRUE(plot.FFTDraw(a.data(), 1, 14, 0, mpsLine));
}

TEST_F(PlotTest, OldestPlotLiesOnTop)
{
    const auto a = Flat();
    plot.FFTDraw(a.data(), 4096, 1, 0x0000FF, mpsLine);
    plot.FFTDraw(a.data(), 4096, 2, 0x00FF00, mpsLine);
    const QImage img = Render(plot);
    const QPoint p = At(AxisOf(1400), 0);
    EXPECT_TRUE(IsColour(img.pixel(p), 255, 0, 0, 60));
}

TEST_F(PlotTest, PointsFarOffThePageAreNotDrawn)
{
    // A spike of +1000 dB maps far above the page: the line breaks there
    // instead of streaking up to it.
    auto a = Flat();
    for (int i = 2000; i < 2010; ++i)
        a[i] = 1000;
    a[3000] = std::numeric_limits<double>::quiet_NaN();
    a[3100] = -std::numeric_limits<double>::infinity();
    plot.FFTDraw(a.data(), 4096, 14, 0x0000FF, mpsLine);
    const QImage img = Render(plot);
    EXPECT_EQ(Level(img, At(2005, 0).x(), At(0, 10).y()), 0);
    EXPECT_TRUE(IsColour(img.pixel(At(1500, 0)), 255, 0, 0, 60));
}

TEST_F(PlotTest, HandlesAreHitWhereTheyAreDrawn)
{
    const double x1k = AxisOf(1000);
    plot.DrawBlock(6, x1k, 0x0000FF, 2, false, 1);
    plot.DrawBlock(0, AxisOf(80), 0xF0FBFF, 12, false, 3);
    const QImage img = Render(plot);
    const int w = plot.GetPlotWidth();
    const int h = plot.GetPlotHeight();
    const QPoint pos = plot.GetBlockPos(2);
    EXPECT_EQ(pos.x(), static_cast<int>(w * (x1k - 1030) / 3100));
    EXPECT_EQ(pos.y(), static_cast<int>(h - h * (6 + 18) / 36.0));
    // The main window's hit test turns a pointer on the handle back into the
    // handle's plot-page pixel.
    const int pointerX = plot.GetPlotLeft() + pos.x();
    const double xv = double(pointerX - plot.GetPlotLeft()) / w * 3100 + 1030;
    EXPECT_EQ(static_cast<int>(w * (xv - 1030) / 3100), pos.x());
    // A solid marker about ten pixels across in the handle's colour.
    const QPoint centre = pos + QPoint(plot.GetPlotLeft(), plot.GetPlotTop());
    for (const QPoint d : {QPoint(0, 0), QPoint(-4, 0), QPoint(3, 0), QPoint(0, -4), QPoint(0, 3)})
        EXPECT_TRUE(IsColour(img.pixel(centre + d), 255, 0, 0, 30)) << d.x() << "," << d.y();
    EXPECT_FALSE(IsColour(img.pixel(centre + QPoint(8, 0)), 255, 0, 0, 30));
    // Its number "3" in white above it.
    EXPECT_GT(CountColour(img, QRect(centre.x() - 4, centre.y() - 24, 12, 16), 255, 255, 255), 3);
    // The cut handle sits on the 0 dB line with "HPF" above it.
    const QPoint hpf = plot.GetBlockPos(12) + QPoint(plot.GetPlotLeft(), plot.GetPlotTop());
    EXPECT_EQ(hpf.y(), At(0, 0).y());
    EXPECT_TRUE(IsColour(img.pixel(hpf), 255, 251, 240, 30));
    EXPECT_GT(CountColour(img, QRect(hpf.x() - 9, hpf.y() - 21, 24, 14), 255, 255, 255), 3);
}

TEST_F(PlotTest, MouseEventsReportControlPixels)
{
    QObject* sender = nullptr;
    QPoint down, move, up;
    Qt::MouseButton button = Qt::NoButton;
    plot.OnMouseDown = [&](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        sender = s;
        button = b;
        down = {x, y};
    };
    plot.OnMouseMove = [&](QObject*, Qt::KeyboardModifiers, int x, int y) { move = {x, y}; };
    plot.OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        up = {x, y};
    };
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, p, plot.mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(&plot, &e);
    };
    send(QEvent::MouseButtonPress, {300, 80}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {305, 82}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {306, 83}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(sender, &plot);
    EXPECT_EQ(button, Qt::LeftButton);
    EXPECT_EQ(down, QPoint(300, 80));
    EXPECT_EQ(move, QPoint(305, 82));
    EXPECT_EQ(up, QPoint(306, 83));
    // Moves without a button held are reported too (the hover test).
    EXPECT_TRUE(plot.hasMouseTracking());
}

TEST_F(PlotTest, BlockPositionsFollowASizeChange)
{
    Render(plot);
    plot.DrawBlock(-3, AxisOf(5000), 0x00FF00, 4, false, 1);
    const QPoint before = plot.GetBlockPos(4);
    plot.resize(600, 180);
    Render(plot);
    const QPoint after = plot.GetBlockPos(4);
    EXPECT_NE(before, after);
    EXPECT_EQ(after.x(), static_cast<int>(plot.ScreenX(AxisOf(5000))));
    EXPECT_EQ(after.y(), static_cast<int>(plot.ScreenY(-3)));
}

TEST_F(PlotTest, HiddenBlocksAreSkippedAndUnplacedBlocksLieOffThePage)
{
    plot.DrawBlock(3, AxisOf(500), 0x0000FF, 0, true, 1);
    const QImage img = Render(plot);
    const QPoint p = plot.GetBlockPos(0) + QPoint(plot.GetPlotLeft(), plot.GetPlotTop());
    EXPECT_FALSE(IsColour(img.pixel(p), 255, 0, 0, 30));
    EXPECT_LT(plot.GetBlockPos(7).x(), -200);
}

TEST_F(PlotTest, OutOfRangeBlocksAndCurvesAreRefused)
{
    Render(plot);
    const QPoint unplaced = plot.GetBlockPos(7);
    for (int n : {-1, 50, 1000, -100000}) {
        plot.DrawBlock(6, AxisOf(1000), 0x0000FF, n, false, 1);
        plot.SetBlockParameter(n, 1000, 6, 1.4, 1);
        EXPECT_EQ(plot.GetBlockPos(n), unplaced) << n;
    }
    for (int n = 0; n < LMyFFTDraw::BlockCount; ++n)
        EXPECT_EQ(plot.GetBlockPos(n), unplaced) << n;

    // Curves: more points than the control holds are cut to its 4096; none
    // or a null array change nothing.
    std::vector<double> longCurve(10000, 6.0);
    plot.DrawParam(0, 6, AxisOf(1000), 1000, 1.4, Yellow);
    plot.DrawCurveFill(0, longCurve.data(), static_cast<int>(longCurve.size()));
    plot.DrawCurveFill(0, nullptr, 4096);
    plot.DrawCurveFill(0, longCurve.data(), 0);
    plot.DrawCurveFill(0, longCurve.data(), -5);
    plot.SetCurveDisplay(true);
    const QImage img = Render(plot);
    // Filled between +6 dB and 0 dB.
    EXPECT_GT(Level(img, At(AxisOf(1400), 3).x(), At(0, 3).y()), 20);
}

TEST_F(PlotTest, TinyControlsLayOutAndPaint)
{
    struct Case {
        int width, height;
        bool xLabel, yLabel;
    };
    const Case cases[] = {
        {1075, 231, true, true}, {1075, 20, false, true}, {1075, 5, false, true},
        {20, 231, true, false},  {1075, 0, true, true},   {0, 0, true, false},
        {1, 1, false, false},    {60, 12, false, true},
    };
    for (const Case& c : cases) {
        LMyFFTDraw d;
        ApplyFormSettings(d, c.width);
        d.resize(c.width, c.height);
        const auto a = Flat();
        d.FFTDraw(a.data(), 4096, 14, CurveColour, mpsLine);
        d.DrawBlock(3, AxisOf(1000), 0x0000FF, 0, false, 1);
        d.DrawParam(1, -3, AxisOf(1000), 1000, 1, Yellow);
        d.DrawCurveFill(1, a.data(), 4096);
        d.SetCurveDisplay(true);
        d.UpdateCurvePage();
        // An empty control is never painted, so it keeps its texts.
        Render(d);
        EXPECT_EQ(d.ShowXLabel(), c.xLabel) << c.width << "x" << c.height;
        EXPECT_EQ(d.ShowYLabel(), c.yLabel) << c.width << "x" << c.height;
        EXPECT_GE(d.GetPlotWidth(), 0);
    }
}

TEST_F(PlotTest, SetterLimits)
{
    plot.SetPointSize(0);
    EXPECT_EQ(plot.PointSize(), 1);
    plot.SetPointSize(25);
    EXPECT_EQ(plot.PointSize(), 10);
    plot.SetHorzTickLength(-5);
    EXPECT_EQ(plot.HorzTickLength(), 0);
    plot.SetHorzTickLength(5000);
    EXPECT_EQ(plot.HorzTickLength(), ChannelWidth);
    plot.SetVertTickLength(5000);
    EXPECT_EQ(plot.VertTickLength(), PlotHeight);
    plot.SetNumHorzGrid(-2);
    EXPECT_EQ(plot.NumHorzGrid(), 0);
    // Any count paints, and in a moment.
    plot.SetNumHorzGrid(std::numeric_limits<int>::max());
    plot.SetNumVertGrid(std::numeric_limits<int>::max());
    EXPECT_FALSE(Render(plot).isNull());
    EXPECT_EQ(plot.NumHorzGrid(), std::numeric_limits<int>::max());

    plot.SetYMax(-18);
    EXPECT_EQ(plot.YMax(), -17);
    plot.SetShowXLabel(false);
    plot.SetXLabelDigits(3);
    EXPECT_FALSE(plot.ShowXLabel());
    plot.SetXAxisFormat(TMyAxisFormat::Log);
    plot.SetYAxisFormat(TMyAxisFormat::Log);
    EXPECT_FALSE(Render(plot).isNull());
}

// The selected band: its text in yellow, its response filled in grey.
class SelectedBandTest : public PlotTest {
protected:
    int Fill(const QImage& img, double x, double db) const
    {
        const QPoint p = At(x, db);
        return Level(img, p.x(), p.y());
    }
};

TEST_F(SelectedBandTest, PeakFillsOnlyItsBumpAboveZero)
{
    const auto peak = Response(DesignPeak, 1000, 6, 1.4);
    plot.FFTDraw(peak.data(), 4096, 14, CurveColour, mpsLine);
    plot.DrawParam(0, 6, AxisOf(1000), 1000, 1.4, Yellow);
    plot.DrawCurveFill(0, peak.data(), 4096);
    plot.SetCurveDisplay(true);
    const QImage img = Render(plot);
    // Away from the grid lines (every 3 dB, every multiple of a decade).
    const double x = AxisOf(1150);
    EXPECT_GT(Fill(img, x, 2.5), 15);
    EXPECT_EQ(Fill(img, x, -2.5), 0);
    EXPECT_EQ(Fill(img, x, 10), 0);
    EXPECT_EQ(Fill(img, AxisOf(65), 1.5), 0);
    // The text below the point, since the gain is above 0 dB: Q, frequency
    // and gain lines in yellow.
    const QPoint p = At(AxisOf(1000), 6);
    EXPECT_GT(CountColour(img, QRect(p.x() - 20, p.y() + 20, 60, 39), 255, 255, 0), 20);
    EXPECT_EQ(CountColour(img, QRect(p.x() - 20, p.y() - 69, 60, 39), 255, 255, 0), 0);

    // Hidden again: the next paint shows neither.
    plot.SetCurveDisplay(false);
    const QImage hidden = Render(plot);
    EXPECT_EQ(Fill(hidden, x, 2.5), 0);
    EXPECT_EQ(CountColour(hidden, QRect(p.x() - 20, p.y() + 20, 60, 39), 255, 255, 0), 0);
}

// Before its first paint a plot draws nothing on its page, the selected
// band's text and fill neither: the first paint draws every page anew and
// shows them as a plot shows them that was painted before they were set.
TEST_F(SelectedBandTest, BandSetBeforeTheFirstPaintShowsAsOneSetAfter)
{
    const auto peak = Response(DesignPeak, 1000, 6, 1.4);
    auto select = [&peak](LMyFFTDraw& d) {
        d.DrawParam(0, 6, AxisOf(1000), 1000, 1.4, Yellow);
        d.DrawCurveFill(0, peak.data(), 4096);
        d.SetCurveDisplay(true);
    };
    plot.FFTDraw(peak.data(), 4096, 14, CurveColour, mpsLine);
    ASSERT_FALSE(plot.PlotPage().IsEmpty());
    const QImage page = plot.PlotPage().Bitmap.copy();
    select(plot);
    EXPECT_EQ(plot.PlotPage().Bitmap, page);

    LMyFFTDraw painted;
    ApplyFormSettings(painted, ChannelWidth);
    painted.FFTDraw(peak.data(), 4096, 14, CurveColour, mpsLine);
    Render(painted);
    select(painted);
    EXPECT_EQ(Render(plot), Render(painted));
}

TEST_F(SelectedBandTest, LowCutFillsDownToTheBottom)
{
    const auto cut = Response(DesignHighPass, 200, 0, 0.7);
    plot.DrawParam(5, 0, AxisOf(200), 200, 0, Yellow);
    plot.DrawCurveFill(5, cut.data(), 4096);
    plot.SetCurveDisplay(true);
    const QImage img = Render(plot);
    EXPECT_GT(Fill(img, AxisOf(1150), -17), 15);
    EXPECT_GT(Fill(img, AxisOf(1150), -5), 15);
    // About −10 dB at 115 Hz: filled below, not above.
    EXPECT_GT(Fill(img, AxisOf(115), -17), 15);
    EXPECT_EQ(Fill(img, AxisOf(115), -7), 0);
}

TEST_F(SelectedBandTest, HighShelfCutFillsBetweenCurveAndZeroOnTheRight)
{
    const auto shelf = Response(DesignHighShelf, 2000, -6, 0.7);
    plot.DrawParam(2, -6, AxisOf(2000), 2000, 0, Yellow);
    plot.DrawCurveFill(2, shelf.data(), 4096);
    plot.SetCurveDisplay(true);
    const QImage img = Render(plot);
    EXPECT_GT(Fill(img, AxisOf(12500), -4), 15);
    EXPECT_EQ(Fill(img, AxisOf(12500), -8), 0);
    EXPECT_EQ(Fill(img, AxisOf(12500), 4), 0);
    EXPECT_EQ(Fill(img, AxisOf(130), -1.5), 0);
}

TEST_F(SelectedBandTest, ParameterDisplaySkipsTheSelectedBand)
{
    const double x1 = AxisOf(200), x2 = AxisOf(5000);
    plot.DrawBlock(-4, x1, 0x0000FF, 0, false, 1);
    plot.SetBlockParameter(0, 200, -4, 2, 1);
    plot.DrawBlock(5, x2, 0x00FFFF, 1, false, 1);
    plot.SetBlockParameter(1, 5000, 5, 1, 1);
    plot.DrawParam(0, 5, x2, 5000, 1, Yellow);
    plot.SetCurveDisplay(false);
    plot.SetParameterDisplay(true);
    const QImage img = Render(plot);
    // Band 1 (gain ≤ 0): white text above its point.
    const QPoint p1 = At(x1, -4);
    EXPECT_GT(CountColour(img, QRect(p1.x() - 20, p1.y() - 69, 60, 39), 255, 255, 255), 20);
    // Band 2 is the selected band: no white text of its own.
    const QPoint p2 = At(x2, 5);
    EXPECT_EQ(CountColour(img, QRect(p2.x() - 20, p2.y() + 20, 60, 39), 255, 255, 255), 0);
}

// What the control draws at once and what its decoration pass adds, on the
// plot page itself (page pixels).
TEST_F(SelectedBandTest, DecorationDrawsOverThePageWithoutClearingIt)
{
    Render(plot);
    const QImage& page = plot.PlotPage().Bitmap;
    const int sx = static_cast<int>(plot.ScreenX(AxisOf(1000)));
    const int sy = static_cast<int>(plot.ScreenY(-6));
    auto yellow = [&](int top) { return CountColour(page, QRect(sx - 20, top, 60, 12), 255, 255, 0); };

    // A shelf at −6 dB: its two lines go above the point at once …
    const auto shelf = Response(DesignLowShelf, 1000, -6, 0.7);
    plot.DrawParam(1, -6, AxisOf(1000), 1000, 0.7, Yellow);
    EXPECT_GT(yellow(sy - 46), 5);
    EXPECT_EQ(yellow(sy - 56), 0);
    // … and each decoration pass writes them ten pixels higher, over what
    // is there.
    plot.DrawCurveFill(1, shelf.data(), 4096);
    plot.SetCurveDisplay(true);
    plot.UpdateCurvePage();
    EXPECT_GT(yellow(sy - 56), 5);
    EXPECT_GT(yellow(sy - 46), 5);

    // Each pass lays the translucent fill once more.
    const QPoint in(static_cast<int>(plot.ScreenX(AxisOf(40))), static_cast<int>(plot.ScreenY(-3)));
    const int before = Level(page, in.x(), in.y());
    plot.UpdateCurvePage();
    const int after = Level(page, in.x(), in.y());
    EXPECT_GT(before, 10);
    EXPECT_GT(after, before);
    // The control shows the page as it was copied.
    const QPoint onControl = in + QPoint(plot.GetPlotLeft(), plot.GetPlotTop());
    EXPECT_EQ(Level(plot.Canvas(), onControl.x(), onControl.y()), after);

    // A hidden block is still drawn at once, thin; the passes skip it.
    plot.DrawBlock(3, AxisOf(5000), 0x0000FF, 9, true, 1);
    const QPoint b = plot.GetBlockPos(9);
    EXPECT_GT(CountColour(page, QRect(b.x() - 4, b.y() - 4, 9, 9), 255, 0, 0, 60), 3);
    EXPECT_LT(CountColour(page, QRect(b.x() - 4, b.y() - 4, 9, 9), 255, 0, 0, 60), 30);
    plot.FFTDraw(shelf.data(), 4096, 14, CurveColour, mpsLine);
    plot.UpdateCurvePage();
    EXPECT_EQ(CountColour(page, QRect(b.x() - 4, b.y() - 4, 9, 9), 255, 0, 0, 60), 0);
}

struct ParamTextCase {
    const char* name;
    double gain;
    float freq;
    double q;
    const char* qText;
    const char* fText;
    const char* gText;
};

class ParamTextTest : public testing::TestWithParam<ParamTextCase> {};

TEST_P(ParamTextTest, Formats)
{
    const ParamTextCase& c = GetParam();
    const QStringList lines = LMyFFTDraw::ParamTexts(c.gain, c.freq, c.q);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].toStdString(), c.qText);
    EXPECT_EQ(lines[1].toStdString(), c.fText);
    EXPECT_EQ(lines[2].toStdString(), c.gText);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ParamTextTest,
    testing::Values(ParamTextCase{"KilohertzBoost", 6, 1000, 1.4, "Q:1.40", "1.00KHz", " 6.0dB"},
                    ParamTextCase{"HertzCut", -12.5, 999.9f, 0.4, "Q:0.40", "999.9Hz", "-12.5dB"},
                    ParamTextCase{"LowestFrequencyWidestQ", 0, 19.7f, 128, "Q:128.00", "19.7Hz", " 0.0dB"},
                    ParamTextCase{"HighestFrequency", 12, 20159, 10, "Q:10.00", "20.16KHz", "12.0dB"}),
    [](const testing::TestParamInfo<ParamTextCase>& info) { return std::string(info.param.name); });

// The channel plot as the main window shows it, drawn by its calculator:
// five bands, a low and a high cut, the summed curve and the selected band
// filled.
TEST_F(PlotTest, RenderedChannelPlot)
{
    struct Band {
        int type;
        double freq, gain, q;
    };
    const Band bands[] = {
        {0, 63, 4.5, 1.4}, {0, 250, -4, 2.0}, {0, 1000, 6, 1.4}, {0, 3500, -6, 3.0}, {2, 10000, 3, 0.7},
    };
    Plot calc(&plot);
    for (int n = 0; n < 5; ++n) {
        const Band& b = bands[n];
        calc.SetParameter(n, b.gain, b.freq, b.q, b.type + 1);
        calc.DrawFilterBlock(n, static_cast<float>(b.gain), BlockCircle);
    }
    // 24 dB/octave cuts: two Butterworth sections each.
    const float root2 = static_cast<float>(std::sqrt(2.0));
    calc.SetParameter(PlotSlotLowCutTotal, 0, 30, 0.7, DesignFlat);
    calc.SetSectionParameter(15, 0, 30, 0.7, DesignHighPass2, root2, 0);
    calc.SetSectionParameter(16, 0, 30, 0.7, DesignHighPass2, root2, 0);
    calc.SumResponses(PlotSlotLowCutTotal, 15, 2);
    calc.DrawFilterBlock(PlotSlotLowCutTotal, 0, BlockHighPass);
    calc.SetParameter(PlotSlotHighCutTotal, 0, 18000, 0.7, DesignFlat);
    calc.SetSectionParameter(17, 0, 18000, 0.7, DesignLowPass2, root2, 0);
    calc.SetSectionParameter(18, 0, 18000, 0.7, DesignLowPass2, root2, 0);
    calc.SumResponses(PlotSlotHighCutTotal, 17, 2);
    calc.DrawFilterBlock(PlotSlotHighCutTotal, 0, BlockLowPass);
    calc.ShowFilterCurve(0, 2, 6, 1.4f, true);
    calc.DrawTotalCurve(2);
    plot.UpdateCurvePage();

    const QImage img = Render(plot);
    SaveScreenshot(img, "LMyFFTDraw_channel.png");
    // The summed curve passes near +6 dB at 1 kHz.
    bool curve = false;
    const QPoint p = At(AxisOf(1000), 6);
    for (int dy = -3; dy <= 3; ++dy)
        curve = curve || IsColour(img.pixel(p.x() + 12, p.y() + dy), 0xA6, 0xCA, 0xF0, 70);
    EXPECT_TRUE(curve);
    // The selected band's fill under its bump.
    EXPECT_GT(Level(img, At(AxisOf(1150), 2.5).x(), At(0, 2.5).y()), 15);

    plot.SetParameterDisplay(true);
    SaveScreenshot(Render(plot), "LMyFFTDraw_channel_all_parameters.png");

    // The low cut selected: everything under it is filled.
    calc.ShowFilterCurve(5, PlotSlotLowCutTotal, 0, 0, true);
    calc.DrawTotalCurve(2);
    plot.SetParameterDisplay(false);
    plot.UpdateCurvePage();
    const QImage cut = Render(plot);
    SaveScreenshot(cut, "LMyFFTDraw_channel_low_cut.png");
    EXPECT_GT(Level(cut, At(AxisOf(1150), -16).x(), At(0, -16).y()), 15);

    LMyFFTDraw gain;
    ApplyFormSettings(gain, 360);
    gain.SetXLabelDigits(10);
    Plot gainCalc(&gain);
    gainCalc.SetResponse(0, calc.Filter(PlotSlotSum)->Response());
    gainCalc.DrawTotalCurve(0);
    gain.UpdateCurvePage();
    SaveScreenshot(Render(gain), "LMyFFTDraw_gain.png");
}

} // namespace
