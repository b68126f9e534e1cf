/*
 * Paints an indicator lamp as a top-to-bottom gradient of its active or inactive colour with a
 * dark outline. It reports clicks and tells assistive technology when its state changes.
 */
#include "widgets/Led.h"

#include "widgets/AccessibleProperties.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

Led::Led(QWidget* parent)
    : QWidget(parent)
    , m_activeColor(Qt::yellow)
    , m_inactiveColor(0x80, 0x80, 0x00)
{
    resize(20, 12);
}

void Led::SetActive(bool active)
{
    // Only a real change repaints and notifies, so setting the same state twice is silent.
    if (m_active != active) {
        m_active = active;
        update();
        QAccessible::State changed;
        changed.checked = true;
        NotifyStateChange(this, changed);
    }
}

void Led::SetActiveColor(const QColor& color)
{
    m_activeColor = color;
    update();
}

void Led::SetInactiveColor(const QColor& color)
{
    m_inactiveColor = color;
    update();
}

void Led::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QColor c = m_active ? m_activeColor : m_inactiveColor;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The top is lightened to 130 percent when lit and 110 when dark, so a lit lamp looks
    // brighter; the bottom is darkened by 120 either way.
    g.setColorAt(0.0, c.lighter(m_active ? 130 : 110));
    g.setColorAt(1.0, c.darker(120));
    p.fillRect(r, g);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawRect(r);
}

void Led::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        OnClick(this);
    }
}
