/*
 * Draws an XY chart of channels, each a list of points with its own style. Each setter only stores
 * its value and calls update(), so the new state appears at the next repaint. paintEvent works out
 * the plot area from the current font and maps axis values to pixels. It then draws ticks, labels
 * and grid lines, the border, and finally each channel's line and markers, clipped to the area.
 * Channel indices are positions in m_channels, in the order AddChannel returned them.
 */
#include "widgets/XYPlot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

XYPlot::XYPlot(QWidget* parent)
    : QWidget(parent)
    , m_background(Qt::black)
{
    resize(240, 240);
}

int XYPlot::AddChannel()
{
    return AddChannel(ChannelStyle());
}

int XYPlot::AddChannel(const ChannelStyle& style)
{
    m_channels.push_back(Channel{style, {}});
    update();
    // The new channel is appended, so its index is the old count; the first channel gets 0.
    return int(m_channels.size()) - 1;
}

void XYPlot::SetChannelStyle(int channel, const ChannelStyle& style)
{
    if (channel >= 0 && channel < m_channels.size()) {
        m_channels[channel].style = style;
        update();
    }
}

void XYPlot::Clear(int channel)
{
    if (channel >= 0 && channel < m_channels.size()) {
        m_channels[channel].points.clear();
        update();
    }
}

void XYPlot::AddXY(int channel, double x, double y)
{
    if (channel >= 0 && channel < m_channels.size()) {
        m_channels[channel].points.push_back(QPointF(x, y));
        update();
    }
}

QVector<QPointF> XYPlot::Points(int channel) const
{
    if (channel >= 0 && channel < m_channels.size()) {
        // QVector is implicitly shared, so this copy is cheap until one side changes it.
        return m_channels[channel].points;
    }
    return {};
}

void XYPlot::SetXAxis(double min, double span)
{
    m_xMin = min;
    // A span of zero or less becomes 1.0, so sx and sy never divide by zero or flip the axis;
    // SetXAxis(5, 0) shows 5 to 6.
    m_xSpan = span > 0 ? span : 1.0;
    update();
}

void XYPlot::SetYAxis(double min, double span)
{
    m_yMin = min;
    m_ySpan = span > 0 ? span : 1.0;
    update();
}

void XYPlot::SetGridVisible(bool visible)
{
    m_grid = visible;
    update();
}

void XYPlot::SetTickSpacing(double x, double y)
{
    // A spacing of zero or less keeps the old value; a zero step would stop the tick loops from
    // ever ending.
    if (x > 0) {
        m_xTick = x;
    }
    if (y > 0) {
        m_yTick = y;
    }
    update();
}

void XYPlot::SetColor(const QColor& background)
{
    m_background = background;
    update();
}

QRectF XYPlot::PlotArea() const
{
    const QFontMetrics fm(font());
    // The left margin fits a label as wide as "-000" plus 6 px, and the bottom margin fits one
    // line of text; each side of the area is at least 10 px.
    const double left = fm.horizontalAdvance(QStringLiteral("-000")) + 6;
    const double bottom = fm.height() + 6;
    return QRectF(left, 6, std::max(10.0, width() - left - 10), std::max(10.0, height() - bottom - 6));
}

void XYPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    const QRectF area = PlotArea();
    // With min 0, span 100 and a 200 px wide area, x = 25 lands 50 px right of the left edge; sy
    // counts up from the bottom.
    auto sx = [&](double x) { return area.left() + (x - m_xMin) / m_xSpan * area.width(); };
    auto sy = [&](double y) { return area.bottom() - (y - m_yMin) / m_ySpan * area.height(); };

    const QFontMetrics fm(font());
    const QColor axisText(0xC0, 0xC0, 0xC0);
    const QColor gridColor(0x40, 0x40, 0x40);
    // Ticks at whole multiples of the spacing inside the range.
    for (double t = std::ceil(m_xMin / m_xTick) * m_xTick; t <= m_xMin + m_xSpan + 1e-9; t += m_xTick) {
        const double x = sx(t);
        if (m_grid) {
            p.setPen(QPen(gridColor, 1, Qt::DotLine));
            p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        p.setPen(axisText);
        const QString label = QString::number(t, 'g', 4);
        p.drawText(QPointF(x - fm.horizontalAdvance(label) / 2.0, area.bottom() + fm.ascent() + 3), label);
    }
    // Ticks start at the smallest multiple of the spacing not below the minimum: min -15 with
    // spacing 10 gives -10, 0, 10 and so on. The 1e-9 allowance keeps the last multiple when
    // rounding pushes it just past the range.
    for (double t = std::ceil(m_yMin / m_yTick) * m_yTick; t <= m_yMin + m_ySpan + 1e-9; t += m_yTick) {
        const double y = sy(t);
        if (m_grid) {
            p.setPen(QPen(gridColor, 1, Qt::DotLine));
            p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        p.setPen(axisText);
        const QString label = QString::number(t, 'g', 4);
        // Y labels end 4 px left of the area and are roughly centred on their tick.
        p.drawText(QPointF(area.left() - fm.horizontalAdvance(label) - 4, y + fm.ascent() / 2.0 - 1), label);
    }
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawRect(area);

    p.setRenderHint(QPainter::Antialiasing);
    // The clip cuts lines at values outside the axis ranges at the border, and leaves 1 px so
    // lines drawn on the edge stay whole.
    p.setClipRect(area.adjusted(-1, -1, 1, 1));
    for (const Channel& ch : m_channels) {
        if (ch.points.isEmpty()) {
            continue;
        }
        // Points are joined in the order they were added, not sorted by x.
        QPainterPath path(QPointF(sx(ch.points[0].x()), sy(ch.points[0].y())));
        for (qsizetype i = 1; i < ch.points.size(); ++i) {
            path.lineTo(sx(ch.points[i].x()), sy(ch.points[i].y()));
        }
        QPen pen(ch.style.color, ch.style.lineWidth, ch.style.dotted ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (ch.style.markersVisible) {
            p.setPen(QPen(ch.style.color, ch.style.markerPenWidth));
            for (const QPointF& pt : ch.points) {
                const double r = ch.style.markerSize;
                // Each marker is a square 2 × markerSize wide, centred on its point.
                p.drawRect(QRectF(sx(pt.x()) - r, sy(pt.y()) - r, 2 * r, 2 * r));
            }
        }
    }
}
