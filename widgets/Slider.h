#pragma once

#include "widgets/Component.h"

#include <QPointer>
#include <QSlider>

#include <functional>

// A track bar. OnChange fires whenever the position changes, whether the user
// moved it or code set it, and never when a set leaves it where it was.
// Delay sliders store only on release, so the slider also reports the press
// and release of keys and mouse buttons, the loss of the keyboard focus, and
// the end of a mouse hold that came without a release (the slider was hidden
// or disabled, or a popup took the mouse). OnEnter and OnExit report focus
// moves between controls, not the window gaining or losing the focus.
class Slider : public QSlider {
public:
    explicit Slider(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int min) { setMinimum(min); }
    void SetMax(int max) { setMaximum(max); }
    void SetRange(int min, int max) { setRange(min, max); }
    int PageSize() const { return pageStep(); }
    void SetPageSize(int size) { setPageStep(size); }

    // The box or label that shows the slider's value as the user reads it
    // ("-10.0dB"); assistive technology reads the value from it. Without
    // one the value reads as the position.
    void SetValueDisplay(QWidget* display) { m_valueDisplay = display; }
    QWidget* ValueDisplay() const { return m_valueDisplay; }
    QString ValueText() const;
    // The text the display shows at a position: the function that writes
    // the display, which assistive technology also reads the ends of the
    // range with (the current text is read from the display itself).
    using TextAt = std::function<QString(int position)>;
    void SetTextAt(TextAt textAt) { m_textAt = std::move(textAt); }
    // The function's text at a position; empty without a function.
    QString FormattedText(int position) const { return m_textAt ? m_textAt(position) : QString(); }
    // The display's text at a position: the display's own at the current
    // one; without a function only the current position has one.
    QString ValueTextAt(int position) const;

    bool KeyHeld() const { return m_keyHeld; }
    bool MouseHeld() const { return m_mouseHeld; }

    NotifyEvent OnChange;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    NotifyEvent OnCaptureLost;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LoseCapture();

    QPointer<QWidget> m_valueDisplay;
    TextAt m_textAt;
    bool m_keyHeld = false;
    bool m_mouseHeld = false;
};
