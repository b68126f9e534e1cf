/*
 * Wraps a precise QTimer that calls OnTimer on each timeout; m_interval, kept at one millisecond
 * or more, is the interval every start uses.
 */
#include "widgets/Timer.h"

#include <QTimer>

Timer::Timer(QObject* parent, int intervalMs)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_interval(intervalMs > 0 ? intervalMs : 1)
{
    m_timer->setInterval(m_interval);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer) {
            OnTimer(this);
        }
    });
}

void Timer::SetInterval(int ms)
{
    // A zero or negative interval becomes 1 ms; start() on a running timer begins a full new
    // interval from now.
    m_interval = ms > 0 ? ms : 1;
    m_timer->setInterval(m_interval);
    if (m_timer->isActive()) {
        m_timer->start();
    }
}

bool Timer::Enabled() const
{
    return m_timer->isActive();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled && !m_timer->isActive()) {
        m_timer->start(m_interval);
    } else if (!enabled) {
        m_timer->stop();
    }
}

void Timer::Restart()
{
    m_timer->start(m_interval);
}
