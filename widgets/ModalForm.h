#pragma once

#include "widgets/Component.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QPointer>

// A dialog window. ShowModal runs it modally and returns its modal result;
// a button handler ends it by SetModalResult. Closing it with the close box
// or Escape gives mrCancel, unless the window is closed only by its buttons.
// FormShow runs each time the window is shown, so a subclass sets its texts
// there. Each time it is shown it belongs to the window it is opened from
// (see DialogOwner), which the window manager keeps it above.
class ModalForm : public QDialog {
public:
    enum ModalResult {
        mrNone = 0,
        mrOk = 1,
        mrCancel = 2,
        mrAbort = 3,
        mrRetry = 4,
        mrIgnore = 5,
        mrYes = 6,
        mrNo = 7,
    };

    explicit ModalForm(QWidget* parent = nullptr);

    int ShowModal();
    int ModalResultValue() const { return m_modalResult; }
    void SetModalResult(int result);
    bool Modal() const { return m_inModal; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // Sets the client area's size (fixed) and centres the window on the screen.
    void SetClientSize(int width, int height);
    void CenterOnScreen();
    // The window's background colour, filled behind every child (the
    // form's Color).
    void SetColor(const QColor& colour);
    // A window that asks for a decision, or that only the program ends,
    // ignores Escape and the window system's close request (the close box,
    // Alt+F4); its buttons and the program's own close() still end it.
    void SetClosedOnlyByButtons(bool only) { m_closedOnlyByButtons = only; }
    bool ClosedOnlyByButtons() const { return m_closedOnlyByButtons; }
    // The button that Enter presses when the control with the focus does
    // not take Enter itself (a focused button takes it and presses itself).
    // A window that asks to confirm a destructive action has none.
    void SetDefaultButton(QAbstractButton* button) { m_defaultButton = button; }
    // The control that has the focus each time the window is shown, such as
    // Cancel in a confirmation, so that a key pressed at once is harmless.
    void SetFocusOnShow(QWidget* control) { m_focusOnShow = control; }
    // A window that tells the user something that must be read (a message,
    // a question to confirm) is an alert to assistive technology, which
    // speaks its text as it opens.
    void SetAlert(bool alert) { m_alert = alert; }
    bool Alert() const { return m_alert; }
    // Puts the focus on a control the user can act on when the focus is on
    // none, or on one that is disabled or hidden: the first in Tab order.
    void FocusActionableControl();

    NotifyEvent OnShow;

protected:
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int m_modalResult = mrNone;
    bool m_inModal = false;
    bool m_closedOnlyByButtons = false;
    bool m_alert = false;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QWidget> m_focusOnShow;
};
