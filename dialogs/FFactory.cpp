/*
 * Builds the factory-reset confirmation from the shared confirm layout; its captions come from the
 * host's language texts each time it is shown. OK asks the host for the reset and ends the modal
 * loop with mrOk; Cancel only ends it with mrCancel.
 */
#include "dialogs/FFactory.h"
#include "dialogs/ConfirmLayout.h"

#include "dialogs/DialogHost.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmFactory* fmFactory = nullptr;

TfmFactory::TfmFactory(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
    const ConfirmControls c = BuildConfirmLayout(this, "fmFactory", "lbMessage", "bnCancel");
    GroupBox1 = c.group;
    lbMessage = c.question;
    btnOK = c.ok;
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    bnCancel = c.cancel;
    bnCancel->OnClick = [this](QObject* s) { bnCancelClick(s); };
}

void TfmFactory::FormShow()
{
    SetCaption(FHost.GetLangText(QStringLiteral("SID_INFO_TITLE")));
    lbMessage->SetCaption(FHost.GetLangText(QStringLiteral("SID_FACTORY_DEFAULT")));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
    bnCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
}

void TfmFactory::btnOKClick(QObject*)
{
    // The reset request goes out before the dialog's result is set.
    FHost.FactoryReset();
    SetModalResult(mrOk);
}

void TfmFactory::bnCancelClick(QObject*)
{
    SetModalResult(mrCancel);
}
