#include "dialogs/FFactory.h"
#include "dialogs/ConfirmLayout.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmFactory* fmFactory = nullptr;

TfmFactory::TfmFactory(QWidget* parent)
    : ModalForm(parent)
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
    SetCaption(fmMain->GetLangText(QStringLiteral("SID_INFO_TITLE")));
    lbMessage->SetCaption(fmMain->GetLangText(QStringLiteral("SID_FACTORY_DEFAULT")));
    btnOK->SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT_OK")));
    bnCancel->SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
}

void TfmFactory::btnOKClick(QObject*)
{
    fmMain->FactoryReset();
    SetModalResult(mrOk);
}

void TfmFactory::bnCancelClick(QObject*)
{
    SetModalResult(mrCancel);
}
