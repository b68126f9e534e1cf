/*
 * Confirms an equaliser reset. BuildConfirmLayout creates the group, question label and buttons.
 * FormShow fills their captions from the language texts each time the window is shown. OK passes
 * the channel set by SetChannel to the host's ResetEq.
 */
#include "dialogs/FPeqRst.h"
#include "dialogs/ConfirmLayout.h"

#include "dialogs/DialogHost.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmPeqRst* fmPeqRst = nullptr;

TfmPeqRst::TfmPeqRst(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    // The names given become the question label's and Cancel button's object names; the pointers
    // returned are kept for captions and handlers.
    const ConfirmControls c = BuildConfirmLayout(this, "fmPeqRst", "lbReset", "btnCancel");
    GroupBox1 = c.group;
    lbReset = c.question;
    btnOK = c.ok;
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    btnCancel = c.cancel;
    btnCancel->OnClick = [this](QObject* s) { btnExitClick(s); };
}

void TfmPeqRst::FormShow()
{
    // The captions are read at each showing, so a language change shows the next time the window
    // opens.
    SetCaption(FHost.GetLangText(QStringLiteral("SID_PEQRST")));
    lbReset->SetCaption(FHost.GetLangText(QStringLiteral("SID_PEQRST_RESET")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_PEQRST_OK")));
    btnCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_PEQRST_CANCEL")));
}

// The window goes away before the bands are reset and sent.
void TfmPeqRst::btnOKClick(QObject*)
{
    hide();
    // FChannel is 0 (InA) unless SetChannel was called before the window was shown.
    FHost.ResetEq(FChannel);
    SetModalResult(mrOk);
}

void TfmPeqRst::btnExitClick(QObject*)
{
    SetModalResult(mrCancel);
}
