#pragma once

#include "widgets/Component.h"

#include <QWidget>

class QPainter;

// A plain drawing surface: OnPaint draws it, and the mouse events report
// presses, moves (with or without a button held) and releases.
class PaintBox : public QWidget {
public:
    using PaintEvent = std::function<void(QObject* Sender, QPainter& Canvas)>;

    explicit PaintBox(QWidget* parent = nullptr);

    PaintEvent OnPaint;
    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
