#pragma once
// Watches the mouse on the response plots for the main window: presses,
// moves (with the buttons held) and releases, and the ways a plot can lose
// the mouse without a release reaching it (hidden, disabled, or its window
// deactivated by a dialog or another program mid-drag).

#include <QObject>
#include <functional>

#include "widgets/Component.h"

class PlotMouseFilter : public QObject {
public:
    using MoveEvent =
        std::function<void(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)>;

    explicit PlotMouseFilter(QObject* parent = nullptr);

    // Starts watching a plot control.
    void Watch(QObject* plot);

    MouseEvent OnMouseDown;
    MoveEvent OnMouseMove;
    MouseEvent OnMouseUp;
    NotifyEvent OnCaptureLost;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
