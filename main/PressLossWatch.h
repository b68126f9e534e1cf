#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QWidget;

// Tells when a press held on a watched control (a mouse button, or a key
// while the control has the focus) can no longer end in a release on it:
// the control was hidden (with its page or group) or disabled, or its
// window was deactivated (another window took the mouse and the keyboard).
// Handlers that run something for as long as a control is held stop it, or
// finish it, there. A control that is not held is never reported.
class PressLossWatch : public QObject {
public:
    using LostEvent = std::function<void(QWidget* control)>;

    explicit PressLossWatch(LostEvent onLost);

    void Watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LostEvent FOnLost;
    QSet<const QObject*> FHeld;
};
