#include "widgets/ModalForm.h"

#include "widgets/DialogOwner.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent)
{
}

int ModalForm::ShowModal()
{
    if (m_inModal) {
        return mrNone;
    }
    m_modalResult = mrNone;
    m_inModal = true;
    const int result = exec();
    m_inModal = false;
    m_modalResult = result;
    return result;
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
