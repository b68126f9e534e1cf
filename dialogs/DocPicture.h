#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPainter;

// A picture of a help document, drawn by code. The drawing is rendered once
// per screen pixel ratio and kept, so scrolling repaints from the cache. The
// control may be larger than its picture; the picture then sits centred in it.
class DocPicture : public QWidget {
public:
    using Drawing = std::function<void(QPainter& painter)>;
    // A text that the picture shows as real text over its drawing, so that
    // a reader can select and copy it (a command to type, say). Its place
    // is in the picture's coordinates; the drawing leaves it out.
    struct SelectableText {
        QRectF Place;
        QString Text;
        QFont Font;
        QColor Colour;
    };
    // A picture's size in logical pixels and the code that draws it, with the
    // origin at its top-left corner.
    struct Figure {
        QSize Size;
        Drawing Draw;
        std::vector<SelectableText> Texts;
    };

    explicit DocPicture(Figure figure, QWidget* parent = nullptr);

    void SetControlSize(const QSize& size);
    QSize PictureSize() const { return FFigure.Size; }
    // The picture alone, as an image of PictureSize() x ratio device pixels.
    QImage Render(qreal devicePixelRatio = 1.0) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the picture's origin sits in the control.
    QPoint Origin() const;

    Figure FFigure;
    QPixmap FCache;
    std::vector<QLabel*> FTexts;
};
