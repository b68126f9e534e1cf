#pragma once

#include "widgets/Component.h"

#include <QObject>

class QTimer;

// A repeating timer on the GUI thread. Enabling it starts a fresh interval;
// enabling it again while it runs changes nothing, and changing the interval
// of a running timer starts a fresh one. A one-shot use switches the timer
// off in its OnTimer handler; Restart starts a fresh interval in any case.
class Timer : public QObject {
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);

    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void Restart();

    NotifyEvent OnTimer;

private:
    QTimer* m_timer;
    int m_interval;
};
