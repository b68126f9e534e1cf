#pragma once

#include "widgets/Component.h"

#include <QPointF>
#include <QVector>
#include <QWidget>

// A small XY chart: a few channels of points joined by lines, over one X and
// one Y axis with tick labels and an optional grid.
class XYPlot : public QWidget {
public:
    struct ChannelStyle {
        QColor color = Qt::white;
        double lineWidth = 1.0;
        bool dotted = false;
        bool markersVisible = false;
        double markerSize = 3.0;
        double markerPenWidth = 1.0;
    };

    explicit XYPlot(QWidget* parent = nullptr);

    // Returns the new channel's index.
    int AddChannel(const ChannelStyle& style);
    int AddChannel();
    int ChannelCount() const { return int(m_channels.size()); }
    // Calls with a channel index that does not exist do nothing.
    void SetChannelStyle(int channel, const ChannelStyle& style);
    void Clear(int channel);
    void AddXY(int channel, double x, double y);
    QVector<QPointF> Points(int channel) const;

    void SetXAxis(double min, double span);
    void SetYAxis(double min, double span);
    double XMin() const { return m_xMin; }
    double XSpan() const { return m_xSpan; }
    double YMin() const { return m_yMin; }
    double YSpan() const { return m_ySpan; }
    void SetGridVisible(bool visible);
    // Distance between ticks and grid lines, in axis units.
    void SetTickSpacing(double x, double y);
    void SetColor(const QColor& background);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Channel {
        ChannelStyle style;
        QVector<QPointF> points;
    };

    QRectF PlotArea() const;

    QVector<Channel> m_channels;
    double m_xMin = 0.0;
    double m_xSpan = 100.0;
    double m_yMin = 0.0;
    double m_ySpan = 100.0;
    double m_xTick = 10.0;
    double m_yTick = 10.0;
    bool m_grid = true;
    QColor m_background;
};
