#include "main/ProjectForms.h"

#include "controls/MyPEQHpLpAccessible.h"
#include "widgets/Accessibility.h"
#include "widgets/AccessibleProperties.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

#include <clocale>
#include <exception>

#include "dialogs/ProjectDialogs.h"
#include "main/FMain.h"
#include "resources/ProgramIcon.h"
#include "resources/ProgramName.h"
#include "widgets/DialogOwner.h"
#include "widgets/ModalForm.h"

namespace {

// The error box of an error that escaped the program's run.
void ShowError(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    DialogOwner::Exec(box);
}

QHash<QString, QPointer<QWidget>>& Windows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

} // namespace

void InitApplication()
{
    // X11 takes the window class from the application name, and docks and
    // task bars match it, or the desktop file name, to the menu's entry.
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ProgramId));
    // Every window without an icon of its own, dialogs and Qt's own boxes
    // included, takes the application's.
    QApplication::setWindowIcon(ProgramIcon());
    // The application object has switched the C library to the user's
    // locale; numbers are read and written with "." all the same, so no
    // C library call on the way can take or give a comma.
    std::setlocale(LC_NUMERIC, "C");
    // What assistive technology learns of our own controls, installed once
    // before any window is made.
    InstallWidgetAccessibility();
    InstallBandTableAccessibility();
}

void CreateProjectForms()
{
    // Windows that no screen reader has seen yet are built, named and
    // shown for the first time without an event for each of their
    // hundreds of controls: a screen reader reads a window when it comes
    // to the front, and would otherwise queue all of them first and drop
    // what follows, the scan dialog's status included.
    const AccessibilityHold building;
    fmMain = new TfmMain;
    Windows().insert(QStringLiteral("fmMain"), fmMain);
    // Every dialog belongs to the main window, kept above it with no taskbar
    // entry of its own, unless it opens from another window in front (see
    // DialogOwner).
    DialogOwner::SetMainWindow(fmMain);
    // The main window is visible from its layout: it is on screen, painted,
    // before the dialogs are created.
    fmMain->show();
    QCoreApplication::processEvents();
    // The dialogs reach the main window through the interface it implements.
    for (const DialogForm& dialog : ProjectDialogs()) {
        Windows().insert(QString::fromLatin1(dialog.name), dialog.create(*fmMain, fmMain));
    }
}

void DestroyProjectForms()
{
    const auto dialogs = ProjectDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        delete Windows().take(QString::fromLatin1(it->name)).data();
        it->clear();
    }
    delete Windows().take(QStringLiteral("fmMain")).data();
    fmMain = nullptr;
}

int RunEditor(QApplication& app)
{
    const QString title = QString::fromLatin1(ApplicationTitle);
    try {
        InitApplication();
        CreateProjectForms();
        app.exec();
    } catch (const std::exception& e) {
        ShowError(title, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowError(title, QString());
    }
    DestroyProjectForms();
    return 0;
}

QWidget* ProjectWindow(const QString& name)
{
    return Windows().value(name).data();
}

int ShowModal(QWidget* window)
{
    if (auto* form = dynamic_cast<ModalForm*>(window)) {
        return form->ShowModal();
    }
    if (auto* dialog = dynamic_cast<QDialog*>(window)) {
        return dialog->exec();
    }
    if (window) {
        window->show();
    }
    return 0;
}
