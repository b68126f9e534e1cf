#include "dialogs/FInformation.h"
#include "dialogs/ConfirmLayout.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmInformation* fmInformation = nullptr;

TfmInformation::TfmInformation(QWidget* parent)
    : ModalForm(parent)
{
    const ConfirmControls c = BuildConfirmLayout(this, "fmInformation", "lbMessage", nullptr);
    GroupBox1 = c.group;
    lbMessage = c.question;
    btnOK = c.ok;
    btnOK->OnClick = [this](QObject* sender) { btnOKClick(sender); };
}

void TfmInformation::FormShow()
{
    CenterOnScreen();
    SetCaption(fmMain->GetLangText(QStringLiteral("SID_INFO_TITLE")));
    btnOK->SetCaption(fmMain->GetLangText(QStringLiteral("SID_EXIT_OK")));
}

void TfmInformation::btnOKClick(QObject*)
{
    done(mrOk);
}
