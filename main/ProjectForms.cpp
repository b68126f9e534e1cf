#include "main/ProjectForms.h"

#include "controls/MyPEQHpLpAccessible.h"
#include "widgets/Accessibility.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

#include <clocale>
#include <exception>

#include "dialogs/FAbout.h"
#include "dialogs/FBbe.h"
#include "dialogs/FBbeInformation.h"
#include "dialogs/FBlock.h"
#include "dialogs/FComp.h"
#include "dialogs/FExciter.h"
#include "dialogs/FExit.h"
#include "dialogs/FFactory.h"
#include "dialogs/FInformation.h"
#include "dialogs/FIrCodeDoc.h"
#include "dialogs/FLinkDoc.h"
#include "dialogs/FLinkDocEnglish.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/FMemo.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FPeqRst.h"
#include "dialogs/FProcess.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FRs232CodeDoc.h"
#include "dialogs/FRs232CodeDocEnglish.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "dialogs/FWorkingStatusDoc.h"
#include "dialogs/FWorkingStatusDocEnglish.h"
#include "main/FMain.h"
#include "resources/ProgramIcon.h"
#include "resources/ProgramName.h"
#include "widgets/DialogOwner.h"
#include "widgets/ModalForm.h"

namespace {

// One project window: its global name, how it is created into its global
// pointer, and how that pointer is cleared. A window that is not built
// yet has no functions and is skipped.
struct FormEntry {
    const char* name;
    QWidget* (*create)();
    void (*clear)();
};

// The dialogs take their texts from the main window's language table.
QString MainText(const QString& key)
{
    return fmMain->GetLangText(key);
}

// The creation order: the main window first.
const FormEntry kForms[] = {
    {"fmMain", [] () -> QWidget* { return fmMain = new TfmMain; }, [] { fmMain = nullptr; }},
    {"fmStorePreset", [] () -> QWidget* { return fmStorePreset = new TfmStorePreset(*fmMain); }, [] { fmStorePreset = nullptr; }},
    {"fmRecallPreset", [] () -> QWidget* { return fmRecallPreset = new TfmRecallPreset(*fmMain); }, [] { fmRecallPreset = nullptr; }},
    {"fmStoreName", [] () -> QWidget* { return fmStoreName = new TfmStoreName(*fmMain); }, [] { fmStoreName = nullptr; }},
    {"fmNetwork", [] () -> QWidget* { return fmNetwork = new TfmNetwork(*fmMain); }, [] { fmNetwork = nullptr; }},
    {"fmLockPassWord", [] () -> QWidget* { return fmLockPassWord = new TfmLockPassWord(*fmMain); }, [] { fmLockPassWord = nullptr; }},
    {"fmLockSetup", [] () -> QWidget* { return fmLockSetup = new TfmLockSetup(*fmMain); }, [] { fmLockSetup = nullptr; }},
    {"fmBlock", [] () -> QWidget* { return fmBlock = new TfmBlock(MainText); }, [] { fmBlock = nullptr; }},
    {"fmPeqRst", [] () -> QWidget* { return fmPeqRst = new TfmPeqRst(*fmMain); }, [] { fmPeqRst = nullptr; }},
    {"fmComp", [] () -> QWidget* { return fmComp = new TfmComp(*fmMain); }, [] { fmComp = nullptr; }},
    {"fmProcess", [] () -> QWidget* { return fmProcess = new TfmProcess(*fmMain); }, [] { fmProcess = nullptr; }},
    {"fmAbout", [] () -> QWidget* { return fmAbout = new TfmAbout; }, [] { fmAbout = nullptr; }},
    {"fmFactory", [] () -> QWidget* { return fmFactory = new TfmFactory(*fmMain); }, [] { fmFactory = nullptr; }},
    {"fmBbe", [] () -> QWidget* { return fmBbe = new TfmBbe(*fmMain); }, [] { fmBbe = nullptr; }},
    {"fmExciter", [] () -> QWidget* { return fmExciter = new TfmExciter(*fmMain); }, [] { fmExciter = nullptr; }},
    {"fmMemo", [] () -> QWidget* { return fmMemo = new TfmMemo; }, [] { fmMemo = nullptr; }},
    {"fmExit", [] () -> QWidget* { return fmExit = new TfmExit(*fmMain); }, [] { fmExit = nullptr; }},
    {"fmBbeInformation", [] () -> QWidget* { return fmBbeInformation = new TfmBbeInformation(*fmMain); },
     [] { fmBbeInformation = nullptr; }},
    {"fmInformation", [] () -> QWidget* { return fmInformation = new TfmInformation(*fmMain); }, [] { fmInformation = nullptr; }},
    {"fmIrCode", [] () -> QWidget* { return fmIrCode = new TfmIrCode(MainText); }, [] { fmIrCode = nullptr; }},
    {"fmRs232CodeEnglish", [] () -> QWidget* { return fmRs232CodeEnglish = new TfmRs232CodeEnglish(MainText); }, [] { fmRs232CodeEnglish = nullptr; }},
    // The connection help is owned by the main window, so that it opens
    // centred over it.
    {"fmLinkEnglish", [] () -> QWidget* { return fmLinkEnglish = new TfmLinkEnglish(MainText, fmMain); }, [] { fmLinkEnglish = nullptr; }},
    {"fmLink", [] () -> QWidget* { return fmLink = new TfmLink(MainText, fmMain); }, [] { fmLink = nullptr; }},
    {"fmRs232Code", [] () -> QWidget* { return fmRs232Code = new TfmRs232Code(MainText); }, [] { fmRs232Code = nullptr; }},
    {"fmWorkingStatusEnglish", [] () -> QWidget* { return fmWorkingStatusEnglish = new TfmWorkingStatusEnglish(MainText); }, [] { fmWorkingStatusEnglish = nullptr; }},
    {"fmWorkingStatus", [] () -> QWidget* { return fmWorkingStatus = new TfmWorkingStatus(MainText); }, [] { fmWorkingStatus = nullptr; }},
};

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
    for (const FormEntry& entry : kForms) {
        if (!entry.create) {
            continue;
        }
        QWidget* window = entry.create();
        Windows().insert(QString::fromLatin1(entry.name), window);
        if (window == fmMain) {
            // Every dialog belongs to the main window, kept above it with no
            // taskbar entry of its own, unless it opens from another window
            // in front (see DialogOwner).
            DialogOwner::SetMainWindow(fmMain);
            // The main window is visible from its layout: it is on screen,
            // painted, before the dialogs are created.
            fmMain->show();
            QCoreApplication::processEvents();
        }
    }
}

void DestroyProjectForms()
{
    for (auto it = std::rbegin(kForms); it != std::rend(kForms); ++it) {
        if (!it->create) {
            continue;
        }
        delete Windows().take(QString::fromLatin1(it->name)).data();
        it->clear();
    }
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
