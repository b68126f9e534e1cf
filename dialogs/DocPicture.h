#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <functional>

class QPainter;

// A picture of a help document, drawn by code. The drawing is rendered once
// per screen pixel ratio and kept, so scrolling repaints from the cache. The
// control may be larger than its picture; the picture then sits centred in it.
class DocPicture : public QWidget {
public:
    using Drawing = std::function<void(QPainter& painter)>;
    // A picture's size in logical pixels and the code that draws it, with the
    // origin at its top-left corner.
    struct Figure {
        QSize Size;
        Drawing Draw;
    };

    explicit DocPicture(Figure figure, QWidget* parent = nullptr);

    void SetControlSize(const QSize& size);
    QSize PictureSize() const { return FFigure.Size; }
    // The picture alone, as an image of PictureSize() x ratio device pixels.
    QImage Render(qreal devicePixelRatio = 1.0) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Figure FFigure;
    QPixmap FCache;
};
