// The controls of the window that are more than a plain widget: the band
// tables with their band buttons, the response plots with their
// calculators, the pictures, and the parameter model behind them all.

#include <QAction>

#include "main/FMain.h"
#include "main/WindowControls.h"
#include "main/WindowPicture.h"

QWidget* TfmMain::CreatePicture(const QString& name, QWidget* parent)
{
    return new WindowPicture(name == QLatin1String("sHeadBase") ? WindowPicture::HeadStrip : WindowPicture::PanelBase,
                             parent);
}

// A band table of `bands` rows; its band buttons rzbEq<n><X> sit over the
// rows' number column, one button group per channel.
QWidget* TfmMain::CreateBandTable(const LayoutRow& row, const QString& name, int tag, QWidget* parent)
{
    auto* table = new TMyPEQHpLp(parent, row.bands);
    table->SetUpdownVisable(false);
    table->SetTopBottomSpace(row.topBottomSpace);
    table->SetChannelNumber(row.bands);
    table->SetLabelColor(ColorFromTColor(0xFFFFFF));
    table->SetEditBackColor(ColorFromTColor(0xFFFFFF));
    table->SetBypassBackColor(ColorFromTColor(0xC0C0C0));
    const QString suffix = name.mid(6); // after "peqPeq"
    const int rowHeight = (row.height - row.topBottomSpace - 16) / row.bands;
    for (int n = 1; n <= row.bands; ++n) {
        auto* button = new BitmapButton(table);
        const QString buttonName = QStringLiteral("rzbEq%1%2").arg(n).arg(suffix);
        button->setObjectName(buttonName);
        button->SetCaption(QString::number(n));
        button->SetGroupIndex(tag + 1);
        SetTag(button, n - 1);
        button->setGeometry(6, row.topBottomSpace + rowHeight * (n - 1) + 7, 30, std::min(rowHeight, 24));
        Register(button);
    }
    return table;
}

// A response plot with the window's settings. Construction already gives
// the window's black page, green axis and 11 x 10 grid, precision and
// titles; the window fixes the axes, writes the labels in Tahoma in the
// colour of active window borders, and lets the gain page's plots write
// frequency labels of up to 10 digits.
QWidget* TfmMain::CreatePlot(const QString& name, QWidget* parent)
{
    constexpr TColor clActiveBorder = 0x8000000A;
    auto* plot = new LMyFFTDraw(parent);
    // Set up hidden and without a redraw per setting: it draws when shown.
    plot->hide();
    plot->SetAutoRedraw(false);
    // The label font comes before the label digits: each of the two lays
    // the plot out and measures its labels, and measured in the font they
    // are drawn in they are not measured in the default font as well.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    plot->SetAxisLabelFont({tahoma, LMyFFTDraw::ToQColor(clActiveBorder)});
    if (name.startsWith(QLatin1String("fftGain"))) {
        plot->SetXLabelDigits(10);
    }
    plot->SetYAutoScale(false);
    plot->SetXAutoScale(false);
    plot->SetAutoRedraw(true);
    return plot;
}

// The ten response calculators: the seven channel plots, then the three
// plots of the gain page. Building one fills 29 responses of 4096 points,
// work that needs no widget, so it runs beside the layout.
void TfmMain::StartPlotCalculators()
{
    static constexpr const char* kPlots[] = {"fftDrawInA",  "fftDrawInB",  "fftDrawOut1", "fftDrawOut2", "fftDrawOut3",
                                             "fftDrawOut4", "fftDrawOut5", "fftGainInA",  "fftGainInB",  "fftGainOut5"};
    std::array<PlotCanvas*, 10> canvases{};
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        canvases[i] = FindComponent<LMyFFTDraw>(QString::fromLatin1(kPlots[i]));
    }
    FPlotsBuilding = std::async(std::launch::async, [canvases] {
        std::array<std::unique_ptr<Plot>, 10> plots;
        for (std::size_t i = 0; i < plots.size(); ++i) {
            plots[i] = std::make_unique<Plot>(canvases[i]);
        }
        return plots;
    });
}

void TfmMain::CreatePlots()
{
    FPlots = FPlotsBuilding.get();
}

void TfmMain::CreateUnit()
{
    FUnit = std::make_unique<LUnitControl>(this);
}

// The gain page shows the summed equaliser curves of the microphone, the
// music and the effect channel: slot 0 of each gain-page calculator takes
// the sum slot of the channel's calculator.
void TfmMain::MirrorGainCurves()
{
    static constexpr auto kSources = kGainCurveChannels;
    static constexpr const char* kPlots[] = {"fftGainInA", "fftGainInB", "fftGainOut5"};
    for (std::size_t k = 0; k < 3; ++k) {
        Plot* source = FPlots[static_cast<std::size_t>(kSources[k])].get();
        Plot* target = FPlots[kChannelCount + k].get();
        if (!source || !target) {
            continue;
        }
        target->SetResponse(0, source->Filter(PlotSlotSum)->Response());
        target->DrawTotalCurve(0);
        if (auto* plot = FindComponent<LMyFFTDraw>(QString::fromLatin1(kPlots[k]))) {
            plot->UpdateCurvePage();
        }
    }
}

void TfmMain::SetCaption(QObject* control, const QString& caption)
{
    if (auto* label = dynamic_cast<Label*>(control)) {
        label->SetCaption(caption);
    } else if (auto* button = dynamic_cast<BitmapButton*>(control)) {
        button->SetCaption(caption);
    } else if (auto* group = dynamic_cast<GroupBox*>(control)) {
        group->SetCaption(caption);
    } else if (auto* item = dynamic_cast<QAction*>(control)) {
        item->setText(caption);
    } else if (auto* box = dynamic_cast<ValueBox*>(control)) {
        box->SetText(caption);
    }
}

bool TfmMain::IsDown(const QObject* control)
{
    const auto* button = dynamic_cast<const BitmapButton*>(control);
    return button && button->Down();
}
