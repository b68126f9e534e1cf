/*
 * Draws a progress bar by hand: a dark trough, an outline, and a filled part whose width is the
 * fraction of the range reached. The fill colour is chosen from that fraction.
 */
#include "widgets/ProgressBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    // The percentage text stays hidden, and paintEvent draws no text.
    setTextVisible(false);
}

double ProgressBar::Fraction() const
{
    const int span = maximum() - minimum();
    // An empty or inverted range, or a value below the minimum, counts as empty.
    if (span <= 0 || value() < minimum()) {
        return 0.0;
    }
    return std::min(1.0, double(value() - minimum()) / span);
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(0x20, 0x24, 0x2A));
    const double f = Fraction();
    QColor bar(0x30, 0xC0, 0x40);
    if (f >= 0.9) {
        bar = QColor(0xE0, 0x40, 0x30);
    } else if (f >= 0.7) {
        bar = QColor(0xE8, 0xC8, 0x30);
    }
    // Example: a 102-pixel-wide bar at 0.5 fills 50 pixels inside the outline.
    const QRectF filled(r.left() + 1, r.top() + 1, (r.width() - 1) * f, r.height() - 1);
    QLinearGradient g(filled.topLeft(), filled.bottomLeft());
    g.setColorAt(0.0, bar.lighter(130));
    g.setColorAt(1.0, bar.darker(120));
    p.fillRect(filled, g);
    p.setPen(QColor(0x70, 0x78, 0x84));
    p.drawRect(r);
}
