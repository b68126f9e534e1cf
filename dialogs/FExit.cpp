#include "dialogs/FExit.h"
#include "dialogs/DialogColours.h"

#include "main/FMain.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"

TfmExit* fmExit = nullptr;

TfmExit::TfmExit(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmExit"));
    // A dialog border without caption buttons: only OK and Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(320, 150);

    GroupBox1 = new GroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 10, 300, 84);
    lbExit = new Label(GroupBox1);
    lbExit->setObjectName(QStringLiteral("lbExit"));
    lbExit->setGeometry(4, 20, 292, 44);
    lbExit->setAlignment(Qt::AlignCenter);
    lbExit->setWordWrap(true);
    lbExit->SetFontColor(QColor(0xE0, 0xE6, 0xF0));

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
