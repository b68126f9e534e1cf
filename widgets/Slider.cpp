#include "widgets/Slider.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/FocusMark.h"

Slider::Slider(QWidget* parent, Qt::Orientation orientation)
    : QSlider(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, [this](int) {
        if (OnChange) {
            OnChange(this);
        }
    });
}

QString Slider::ValueText() const
{
    if (m_valueDisplay) {
        return m_valueDisplay->property("text").toString();
    }
    return QString::number(value());
}

QString Slider::ValueTextAt(int position) const
{
    if (position == value()) {
        return ValueText();
    }
    return FormattedText(position);
}

void Slider::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    m_keyHeld = true;
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
    }
    if (key == 0) {
        event->accept();
        return;
    }
    QSlider::keyPressEvent(event);
}

void Slider::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats as press/release pairs; only the real release counts.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    m_keyHeld = false;
    int key = event->key();
    if (OnKeyUp) {
        OnKeyUp(this, key, event->modifiers());
    }
    QSlider::keyReleaseEvent(event);
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    // The press is reported before the slider moves, so a move that the press
    // itself causes already sees the button held.
    m_mouseHeld = true;
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    QSlider::mousePressEvent(event);
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (!m_mouseHeld) {
        return;
    }
    m_mouseHeld = false;
    if (OnMouseUp) {
        const QPoint p = event->position().toPoint();
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    }
}

void Slider::focusInEvent(QFocusEvent* event)
{
    QSlider::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && OnEnter) {
        OnEnter(this);
    }
}

void Slider::focusOutEvent(QFocusEvent* event)
{
    QSlider::focusOutEvent(event);
    // The key release goes to whichever control has the focus by then.
    m_keyHeld = false;
    if (event->reason() == Qt::PopupFocusReason) {
        LoseCapture();
    }
    // Like a change of control, not like the window losing the focus (which
    // also happens while the window is being torn down).
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && OnExit) {
        OnExit(this);
    }
}

void Slider::hideEvent(QHideEvent* event)
{
    QSlider::hideEvent(event);
    // Only a slider hidden itself; a window that closes hides it too.
    if (isHidden()) {
        LoseCapture();
    }
}

void Slider::changeEvent(QEvent* event)
{
    QSlider::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        LoseCapture();
    }
}

void Slider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusMark(p, rect());
    }
}

void Slider::LoseCapture()
{
    if (!m_mouseHeld) {
        return;
    }
    m_mouseHeld = false;
    setSliderDown(false);
    if (OnCaptureLost) {
        OnCaptureLost(this);
    }
}
