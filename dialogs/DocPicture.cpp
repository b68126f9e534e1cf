#include "dialogs/DocPicture.h"

#include <QPainter>

DocPicture::DocPicture(Figure figure, QWidget* parent)
    : QWidget(parent)
    , FFigure(std::move(figure))
{
    setFixedSize(FFigure.Size);
}

void DocPicture::SetControlSize(const QSize& size)
{
    setFixedSize(size.expandedTo(FFigure.Size));
}

QImage DocPicture::Render(qreal devicePixelRatio) const
{
    const QSize pixels = (QSizeF(FFigure.Size) * devicePixelRatio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    if (FFigure.Draw) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        FFigure.Draw(painter);
    }
    return image;
}

void DocPicture::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (FCache.isNull() || !qFuzzyCompare(FCache.devicePixelRatio(), ratio)) {
        FCache = QPixmap::fromImage(Render(ratio));
    }
    QPainter painter(this);
    const QSize room = size() - FFigure.Size;
    painter.drawPixmap(QPoint(room.width() / 2, room.height() / 2), FCache);
}
