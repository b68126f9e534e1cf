#include "dialogs/FFactory.h"
#include "dialogs/DialogColours.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmFactory* fmFactory = nullptr;

TfmFactory::TfmFactory(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmFactory"));
    // A dialog border without caption buttons: only OK and Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(320, 150);

    GroupBox1 = new GroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 10, 300, 84);
    lbMessage = new Label(GroupBox1);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setGeometry(4, 20, 292, 44);
    lbMessage->setAlignment(Qt::AlignCenter);
    lbMessage->setWordWrap(true);
    lbMessage->SetFontColor(QColor(0xE0, 0xE6, 0xF0));

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(50, 104, 96, 32);
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    bnCancel = new BitmapButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setGeometry(174, 104, 96, 32);
    bnCancel->OnClick = [this](QObject* s) { bnCancelClick(s); };

    SetColor(kDialogColour);
    CenterOnScreen();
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
