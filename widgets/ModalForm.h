#pragma once

#include "widgets/Component.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QPointer>

#include <vector>

class QEventLoop;

// A dialog window. ShowModal runs it modally and returns its modal result;
// a button handler ends it by SetModalResult. Closing it with the close box
// or Escape gives mrCancel, unless the window is closed only by its buttons.
// FormShow runs each time the window is shown, so a subclass sets its texts
// there. Each time it is shown it belongs to the window it is opened from
// (see DialogOwner), which the window manager keeps it above.
//
// A showing ends when the window is closed or hidden; the ShowModal that
// made it returns once whatever runs above it on the stack has returned.
// The window may be shown again in between (WaitUntilClosed, then
// ShowModal), as a message that waited for the one before it is.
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
    ~ModalForm() override;

    // Shows the window modally and returns its modal result; mrNone at once
    // while the window is up already.
    int ShowModal();
    int ModalResultValue() const { return m_modalResult; }
    void SetModalResult(int result);
    // A ShowModal has not returned yet (its window may be closed already).
    bool Modal() const { return m_modalDepth > 0; }
    // The window is up, shown by ShowModal, and not yet closed.
    bool ShownModal() const { return m_showing != nullptr; }
    // Runs the event loop until the window, shown by ShowModal, is closed;
    // returns at once when it is not up.
    void WaitUntilClosed();
    void setVisible(bool visible) override;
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
    struct Showing;
    // The showing ends: its ShowModal and every WaitUntilClosed are let go.
    void EndShowing();

    int m_modalResult = mrNone;
    int m_modalDepth = 0;
    int m_showings = 0;
    Showing* m_showing = nullptr;
    std::vector<QEventLoop*> m_waiters;
    bool m_closedOnlyByButtons = false;
    bool m_alert = false;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QWidget> m_focusOnShow;
};
