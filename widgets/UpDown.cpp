/*
 * Holds an integer position moved by two auto-repeating arrow buttons or by code; both paths meet
 * in MoveTo, which clamps, asks OnChangingEx, and only then stores the position and raises
 * OnChange.
 */
#include "widgets/UpDown.h"

#include "widgets/AccessibleProperties.h"

#include <QToolButton>
#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    resize(17, 30);
}

void UpDown::SetPosition(int position)
{
    MoveTo(position, 0);
}

void UpDown::SetRange(int min, int max)
{
    // Reversed bounds are swapped, so SetRange(10, 0) gives 0 to 10; the position is clamped here
    // without raising any event.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    m_position = std::clamp(m_position, m_min, m_max);
}

void UpDown::SetArrowNames(const QString& up, const QString& down)
{
    SetAccessibleName(m_up, up);
    SetAccessibleName(m_down, down);
}

void UpDown::Step(int direction)
{
    MoveTo(m_position + (direction >= 0 ? m_increment : -m_increment), direction >= 0 ? 1 : -1);
}

void UpDown::MoveTo(int position, int direction)
{
    // Clamping comes first: at 98 of 100 with increment 5 the handler sees 100, and a further
    // click clamps to 100 again and raises nothing.
    position = std::clamp(position, m_min, m_max);
    if (position == m_position) {
        return;
    }
    bool allow = true;
    if (OnChangingEx) {
        OnChangingEx(this, allow, position, direction);
    }
    if (!allow) {
        return;
    }
    m_position = position;
    if (OnChange) {
        OnChange(this);
    }
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // An odd height gives the lower arrow the extra pixel: 31 splits into 15 and 16.
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    m_down->setGeometry(0, h, width(), height() - h);
}
