#include "dialogs/FInformation.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

#include <QCloseEvent>

TfmInformation* fmInformation = nullptr;

TfmInformation::TfmInformation(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmInformation"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(360, 150);

    GroupBox1 = new GroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 8, 340, 88);

    lbMessage = new Label(GroupBox1);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setGeometry(8, 16, 324, 64);
    lbMessage->setAlignment(Qt::AlignCenter);
    lbMessage->setWordWrap(true);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(127, 106, 106, 32);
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

void TfmInformation::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
