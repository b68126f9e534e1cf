#include "dialogs/FExit.h"
#include "dialogs/ConfirmLayout.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmExit* fmExit = nullptr;

TfmExit::TfmExit(QWidget* parent)
    : ModalForm(parent)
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
    SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT")));
    lbExit->SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT_QUIT")));
    btnOK->SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT_OK")));
    btnCancel->SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
}

// The confirmation stays open while the main window closes: closing the
// main window ends the program.
void TfmExit::btnOKClick(QObject*)
{
    fmMain->SetExitConfirmed(1);
    fmMain->close();
}

void TfmExit::btnExitClick(QObject*)
{
    close();
    fmMain->SetExitConfirmed(0);
}
