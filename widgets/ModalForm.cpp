#include "widgets/ModalForm.h"

#include "widgets/DialogOwner.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

struct ModalForm::Showing {
    QEventLoop loop;
    int result = mrNone;
};

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent)
{
}

ModalForm::~ModalForm()
{
    EndShowing();
}

// As QDialog::exec, with a loop of its own that ends when the window is
// closed: exec's loop is the dialog's one, so exec refuses to show the
// window again while an earlier exec still unwinds below on the stack.
int ModalForm::ShowModal()
{
    if (m_showing != nullptr) {
        return mrNone;
    }
    m_modalResult = mrNone;
    Showing showing;
    m_showing = &showing;
    ++m_modalDepth;
    const int showingNumber = ++m_showings;
    QPointer<ModalForm> guard(this);
    const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, true);
    setResult(mrNone);
    show();
    // The window may have been closed while it was being shown.
    if (m_showing == &showing) {
        showing.loop.exec(QEventLoop::DialogExec);
    }
    if (guard.isNull()) {
        return mrCancel;
    }
    --m_modalDepth;
    if (m_showing == &showing) {
        m_showing = nullptr;
    }
    setAttribute(Qt::WA_ShowModal, wasShowModal);
    // As exec: the result as it stands now (a handler may set it after it
    // hid the window), unless the window was shown again meanwhile; then as
    // it stood when this showing ended.
    m_modalResult = showingNumber == m_showings ? result() : showing.result;
    return m_modalResult;
}

void ModalForm::WaitUntilClosed()
{
    QPointer<ModalForm> guard(this);
    while (guard != nullptr && m_showing != nullptr) {
        QEventLoop wait;
        m_waiters.push_back(&wait);
        wait.exec(QEventLoop::DialogExec);
        if (guard != nullptr) {
            m_waiters.erase(std::remove(m_waiters.begin(), m_waiters.end(), &wait), m_waiters.end());
        }
    }
}

void ModalForm::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible) {
        EndShowing();
    }
}

void ModalForm::EndShowing()
{
    if (m_showing != nullptr) {
        m_showing->result = result();
        m_showing->loop.quit();
        m_showing = nullptr;
    }
    for (QEventLoop* waiter : m_waiters) {
        waiter->quit();
    }
}

void ModalForm::SetModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone) {
        done(result);
    }
}

void ModalForm::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void ModalForm::SetColor(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    setAutoFillBackground(true);
}

void ModalForm::CenterOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void ModalForm::showEvent(QShowEvent* event)
{
    DialogOwner::Prepare(this);
    QDialog::showEvent(event);
    if (m_focusOnShow != nullptr) {
        m_focusOnShow->setFocus(Qt::OtherFocusReason);
    }
    FormShow();
    if (OnShow) {
        OnShow(this);
    }
    FocusActionableControl();
    if (m_alert) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void ModalForm::FocusActionableControl()
{
    // The window's own choice stands (a field that is no Tab stop may hold
    // the focus) unless it cannot be used; then the first Tab stop that can.
    const auto usable = [this](const QWidget* w) {
        return w != nullptr && w != this && w->isEnabled() && w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus;
    };
    if (usable(focusWidget())) {
        return;
    }
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && usable(w) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ModalForm::reject()
{
    done(mrCancel);
}

void ModalForm::keyPressEvent(QKeyEvent* event)
{
    if (m_closedOnlyByButtons && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only a default button of our own: QDialog would look for one
        // among push buttons, and none may confirm unasked.
        event->accept();
        if (m_defaultButton != nullptr && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
            m_defaultButton->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

// A close request from the window system arrives as a spontaneous event;
// close() called by the program does not.
void ModalForm::closeEvent(QCloseEvent* event)
{
    if (m_closedOnlyByButtons && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
