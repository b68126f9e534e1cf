#pragma once

#include "widgets/Component.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

// A one-line text box for values: the read-only value texts beside the
// sliders and the edits into which the user types a value. OnChange fires on
// every change of the text, by the user or by code. OnExit fires when the
// focus moves to another control of the window (not when the whole window
// loses the focus), so typed entries are taken on leaving the box or on Enter
// (OnKeyDown with Qt::Key_Return or Qt::Key_Enter).
// A read-only box is a readout: it draws its text on a flat face of its
// own, takes no focus and shows no caret or selection, and assistive
// technology still reads its name and text. A stepping box is a readout
// that the keys step (OnKeyDown gets them): it takes the focus, and
// assistive technology knows it as a spin box.
class ValueBox : public QLineEdit {
public:
    explicit ValueBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    // The leading number of the text ("-3.5dB" gives -3.5); ok tells whether
    // the text started with one.
    double FloatValue(bool* ok = nullptr) const;
    void SetFloatValue(double value, int decimals = 1);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    bool Stepping() const { return m_stepping; }
    void SetStepping(bool stepping);
    void SetColor(const QColor& background);
    void SetFontColor(const QColor& color);
    // Limits what the user can type to this many characters (0: no limit);
    // texts set by code are kept whole, and typing never makes them longer.
    void SetMaxLength(int length);
    int MaxLength() const { return m_maxLength; }
    // Keeps this text (the widest the box shows) whole in the box: the box's
    // font steps down from the one it inherits until the text fits.
    void SetWidestText(const QString& text);
    // Puts the caret after the last character, as the End key does.
    void MoveCaretToEnd() { end(false); }
    // Where the character at `offset` is drawn, in the box's pixels.
    QRect CharacterRect(int offset) const;

    NotifyEvent OnChange;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    MouseEvent OnMouseDown;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitWidestText();
    void UpdateFocusPolicy();
    // The readout's face: dark under light text, light under dark text.
    QColor ReadoutFace() const;
    QRect TextRect() const;

    QString m_widestText;
    bool m_stepping = false;
    int m_maxLength = 0;
    QPointer<QValidator> m_lengthValidator; // owned by the box, made with the limit
};
