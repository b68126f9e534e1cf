#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Tells when a mouse press on a watched button can no longer end in a
// release on it: the button was hidden (its page switched away) or
// disabled, or its window was deactivated (another window took the mouse).
// Handlers that run something for as long as a button is held stop it here.
class PressLossWatch : public QObject {
public:
    using LostEvent = std::function<void(QWidget* button)>;

    PressLossWatch(QObject* parent, LostEvent onLost);

    void Watch(QWidget* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LostEvent FOnLost;
};
