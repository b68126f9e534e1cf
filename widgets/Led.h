/*
 * Declares a clickable lamp. SetActive switches between two colours that can each be set, and
 * OnClick, when set, runs on a left-button release inside it.
 */
#pragma once

#include "widgets/Component.h"

#include <QWidget>

// A rectangular indicator lamp: ActiveColor while Active, InactiveColor
// otherwise.
class Led : public QWidget {
public:
    explicit Led(QWidget* parent = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool active);
    void SetActiveColor(const QColor& color);
    void SetInactiveColor(const QColor& color);
    QColor ActiveColor() const { return m_activeColor; }
    QColor InactiveColor() const { return m_inactiveColor; }

    NotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Starts dark; the constructor makes the lit colour yellow and the dark one olive.
    bool m_active = false;
    QColor m_activeColor;
    QColor m_inactiveColor;
};
