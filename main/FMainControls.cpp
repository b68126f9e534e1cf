// The controls of the window that are more than a plain widget: the band
// tables with their band buttons, the response plots with their
// calculators, the pictures, and the parameter model behind them all.

#include <QAction>
#include <QPainter>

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
    auto* table = new TMyPEQHpLp(parent);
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

QWidget* TfmMain::CreatePlot(const QString& name, QWidget* parent)
{
#ifdef SORVANTA_HAS_PLOT_CONTROL
    // The settings the layout gives all ten plots: fixed axes (the mouse on
    // the plots maps pixels through them), the grid, and Tahoma labels.
    auto* plot = new LMyFFTDraw(parent);
    plot->SetColor(0);
    plot->SetAxisColor(35840);
    plot->SetYLabelPrecision(5);
    if (name.startsWith(QStringLiteral("fftGain"))) {
        plot->SetXLabelDigits(10);
    }
    plot->SetYAutoScale(false);
    plot->SetXAutoScale(false);
    plot->SetNumHorzGrid(11);
    plot->SetNumVertGrid(10);
    plot->SetGridColor(18432);
    plot->SetHorzTickLength(0);
    plot->SetVertTickLength(0);
    plot->SetShowXTitle(false);
    plot->SetShowYTitle(false);
    plot->SetShowPlotTitle(false);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    const QColor lime(0, 255, 0);
    plot->SetPlotTitleFont({tahoma, lime});
    plot->SetAxisTitleFont({tahoma, lime});
    plot->SetAxisLabelFont({tahoma, LMyFFTDraw::ToQColor(0x8000000A)});
    plot->SetMouseCoordFont({tahoma, lime});
    return plot;
#else
    auto* box = new PaintBox(parent);
    box->OnPaint = [](QObject*, QPainter& canvas) {
        canvas.fillRect(canvas.viewport(), Qt::black);
    };
    return box;
#endif
}

// The ten response calculators: the seven channel plots, then the three
// plots of the gain page.
void TfmMain::CreatePlots()
{
    static constexpr const char* kPlots[] = {"fftDrawInA",  "fftDrawInB",  "fftDrawOut1", "fftDrawOut2", "fftDrawOut3",
                                             "fftDrawOut4", "fftDrawOut5", "fftGainInA",  "fftGainInB",  "fftGainOut5"};
    for (std::size_t i = 0; i < FPlots.size(); ++i) {
        PlotCanvas* canvas = nullptr;
#ifdef SORVANTA_HAS_PLOT_CONTROL
        canvas = FindComponent<LMyFFTDraw>(QString::fromLatin1(kPlots[i]));
#else
        (void)kPlots;
#endif
        FPlots[i] = std::make_unique<Plot>(canvas);
    }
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
    static constexpr int kSources[] = {0, 1, 6};
    static constexpr const char* kPlots[] = {"fftGainInA", "fftGainInB", "fftGainOut5"};
    for (std::size_t k = 0; k < 3; ++k) {
        Plot* source = FPlots[static_cast<std::size_t>(kSources[k])].get();
        Plot* target = FPlots[7 + k].get();
        if (!source || !target) {
            continue;
        }
        target->SetResponse(0, source->Filter(PlotSlotSum)->Response());
        target->DrawTotalCurve(0);
#ifdef SORVANTA_HAS_PLOT_CONTROL
        if (auto* plot = FindComponent<LMyFFTDraw>(QString::fromLatin1(kPlots[k]))) {
            plot->UpdateCurvePage();
        }
#else
        (void)kPlots;
#endif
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
