#include "dialogs/FPeqRst.h"
#include "dialogs/DialogColours.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmPeqRst* fmPeqRst = nullptr;

TfmPeqRst::TfmPeqRst(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmPeqRst"));
    // A dialog border without caption buttons: only OK and Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(320, 150);

    GroupBox1 = new GroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 10, 300, 84);
    lbReset = new Label(GroupBox1);
    lbReset->setObjectName(QStringLiteral("lbReset"));
    lbReset->setGeometry(4, 20, 292, 44);
    lbReset->setAlignment(Qt::AlignCenter);
    lbReset->setWordWrap(true);
    lbReset->SetFontColor(QColor(0xE0, 0xE6, 0xF0));

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(50, 104, 96, 32);
    btnOK->OnClick = [this](QObject* s) { btnOKClick(s); };
    btnCancel = new BitmapButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(174, 104, 96, 32);
    btnCancel->OnClick = [this](QObject* s) { btnExitClick(s); };

    SetColor(kDialogColour);
    CenterOnScreen();
}

void TfmPeqRst::FormShow()
{
    SetCaption(fmMain->GetLangText(QStringLiteral("SID_PEQRST")));
    lbReset->SetCaption(fmMain->GetLangText(QStringLiteral("SID_PEQRST_RESET")));
    btnOK->SetCaption(fmMain->GetLangText(QStringLiteral("SID_PEQRST_OK")));
    btnCancel->SetCaption(fmMain->GetLangText(QStringLiteral("SID_PEQRST_CANCEL")));
}

// The window goes away before the bands are reset and sent.
void TfmPeqRst::btnOKClick(QObject*)
{
    hide();
    fmMain->ResetEq(FChannel);
    SetModalResult(mrOk);
}

void TfmPeqRst::btnExitClick(QObject*)
{
    SetModalResult(mrCancel);
}
