#include "main/WindowPicture.h"

#include <QLinearGradient>
#include <QPainter>

WindowPicture::WindowPicture(Kind kind, QWidget* parent)
    : QWidget(parent)
    , FKind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WindowPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (FKind == HeadStrip) {
        // A brushed-metal bar with a thin highlight line at its foot.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0.0, QColor(0x4A, 0x55, 0x66));
        g.setColorAt(0.5, QColor(0x2A, 0x31, 0x3C));
        g.setColorAt(1.0, QColor(0x1A, 0x1F, 0x27));
        p.fillRect(rect(), g);
        p.setPen(QColor(0x2F, 0x8F, 0xD8));
        p.drawLine(0, height() - 1, width(), height() - 1);
        return;
    }
    // The plot panel: near-black with a faint vertical sheen.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x12, 0x16, 0x1C));
    g.setColorAt(1.0, QColor(0x06, 0x08, 0x0B));
    p.fillRect(rect(), g);
}
