/*
 * Builds the quit confirmation from the shared confirm layout and wires its two buttons. OK marks
 * the exit as confirmed and asks the main window to close. Cancel closes only this dialog and
 * clears the mark.
 */
#include "dialogs/FExit.h"
#include "dialogs/ConfirmLayout.h"

#include "dialogs/DialogHost.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmExit* fmExit = nullptr;

TfmExit::TfmExit(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    const ConfirmControls c = BuildConfirmLayout(this, "fmExit", "lbExit", "btnCancel");
    GroupBox1 = c.group;
    lbExit = c.question;
    btnOK = c.ok;
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    btnCancel = c.cancel;
    btnCancel->OnClick = [this](QObject* s) { btnExitClick(s); };
}

void TfmExit::FormShow()
{
    SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT")));
    lbExit->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_QUIT")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
    btnCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
}

// The confirmation stays open while the main window closes: closing the
// main window ends the program.
void TfmExit::btnOKClick(QObject*)
{
    // The mark is set before the close request, so the main window's close handling already sees
    // the exit as confirmed.
    FHost.SetExitConfirmed(1);
    FHost.CloseMainWindow();
}

void TfmExit::btnExitClick(QObject*)
{
    close();
    FHost.SetExitConfirmed(0);
}
