/*
 * Shows a code-drawn figure with selectable labels laid over it. The constructor makes one
 * plain-text label per SelectableText. paintEvent renders the drawing into a pixmap cached per
 * device pixel ratio. Both paint and resize place their content at Origin, so labels and drawing
 * stay aligned when the control is larger than the figure.
 */
#include "dialogs/DocPicture.h"

#include <QLabel>
#include <QPainter>

DocPicture::DocPicture(Figure figure, QWidget* parent)
    : QWidget(parent)
    , FFigure(std::move(figure))
{
    setFixedSize(FFigure.Size);
    for (const SelectableText& text : FFigure.Texts) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(text.Text);
        label->setFont(text.Font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, text.Colour);
        label->setPalette(pal);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(0, 0, 0, 0);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setCursor(Qt::IBeamCursor);
        FTexts.push_back(label);
    }
    // Called directly so that the labels are placed before any resize event arrives; the event
    // pointer is not read.
    resizeEvent(nullptr);
}

void DocPicture::SetControlSize(const QSize& size)
{
    // expandedTo keeps the control at least as large as the picture, so Origin never goes
    // negative.
    setFixedSize(size.expandedTo(FFigure.Size));
}

QImage DocPicture::Render(qreal devicePixelRatio) const
{
    // A 300 × 200 figure at ratio 1.5 gives a 450 × 300 image. With the ratio set on the image,
    // the painter still draws in logical pixels.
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

QPoint DocPicture::Origin() const
{
    const QSize room = size() - FFigure.Size;
    return QPoint(room.width() / 2, room.height() / 2);
}

void DocPicture::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The picture is rendered only when no cache exists or the ratio has changed. A resize reuses
    // the cache, since the picture's own size stays fixed.
    if (FCache.isNull() || !qFuzzyCompare(FCache.devicePixelRatio(), ratio)) {
        FCache = QPixmap::fromImage(Render(ratio));
    }
    QPainter painter(this);
    painter.drawPixmap(Origin(), FCache);
}

void DocPicture::resizeEvent(QResizeEvent*)
{
    for (size_t i = 0; i < FTexts.size(); ++i) {
        // FTexts and FFigure.Texts match index for index, as the constructor made one label per
        // text in order.
        FTexts[i]->setGeometry(FFigure.Texts[i].Place.toAlignedRect().translated(Origin()));
    }
}
