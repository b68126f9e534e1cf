#pragma once

#include "widgets/Component.h"

#include <QWidget>

class QToolButton;

// A pair of arrow buttons over an integer position. OnChangingEx is raised
// before the position takes a new value, whether an arrow was clicked or code
// set the position; the handler may refuse the change. Positions are held
// within Min and Max, and a set that leaves the position as it is raises
// nothing. The arrows take no focus: the box they serve takes the keys.
class UpDown : public QWidget {
public:
    // Direction: +1 up, -1 down, 0 set from code.
    using ChangingEvent = std::function<void(QObject* Sender, bool& AllowChange, int NewValue, int Direction)>;

    explicit UpDown(QWidget* parent = nullptr);

    int Position() const { return m_position; }
    void SetPosition(int position);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetRange(int min, int max);
    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment > 0 ? increment : 1; }
    // One step as by a click on the up (+1) or down (-1) arrow.
    void Step(int direction);
    // What assistive technology calls the two arrows.
    void SetArrowNames(const QString& up, const QString& down);

    ChangingEvent OnChangingEx;
    NotifyEvent OnChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MoveTo(int position, int direction);

    QToolButton* m_up;
    QToolButton* m_down;
    int m_position = 0;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
};
