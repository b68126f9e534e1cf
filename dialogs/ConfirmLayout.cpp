/*
 * Builds the shared confirmation layout on a form in one pass. It names and sizes the form, then
 * places a framed, centred, word-wrapped question. Next come the buttons: either one OK centred or
 * OK and Cancel side by side. Last it sets the colour, the close rules and the screen position.
 * The controls are children of the form, which owns them.
 */
#include "dialogs/ConfirmLayout.h"

#include "dialogs/DialogColours.h"
#include "widgets/BitmapButton.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/ModalForm.h"

ConfirmControls BuildConfirmLayout(ModalForm* form, const char* formName, const char* questionName,
                                   const char* cancelName)
{
    form->setObjectName(QString::fromLatin1(formName));
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form->SetClientSize(320, 150);

    ConfirmControls c;
    c.group = new GroupBox(form);
    c.group->setObjectName(QStringLiteral("GroupBox1"));
    c.group->setGeometry(10, 10, 300, 84);
    c.question = new Label(c.group);
    c.question->setObjectName(QString::fromLatin1(questionName));
    c.question->setGeometry(4, 20, 292, 44);
    c.question->setAlignment(Qt::AlignCenter);
    c.question->setWordWrap(true);
    c.question->SetFontColor(kDialogTextColour);

    c.ok = new BitmapButton(form);
    c.ok->setObjectName(QStringLiteral("btnOK"));
    // The single button sits centred: 112 + 96 / 2 = 160, half the 320-pixel width. As the default
    // button, it is pressed by Enter.
    if (cancelName == nullptr) {
        c.ok->setGeometry(112, 104, 96, 32);
        form->SetDefaultButton(c.ok);
    } else {
        // Two 96-pixel buttons at 50 and 174 leave 28 pixels between them and 50 at each side.
        c.ok->setGeometry(50, 104, 96, 32);
        c.cancel = new BitmapButton(form);
        c.cancel->setObjectName(QString::fromLatin1(cancelName));
        c.cancel->setGeometry(174, 104, 96, 32);
        // A confirmation opens on Cancel and has no default button: only a
        // deliberate move to OK confirms.
        form->SetFocusOnShow(c.cancel);
    }

    form->SetColor(kDialogColour);
    form->SetClosedOnlyByButtons(true);
    form->SetAlert(true);
    // Centring comes last, once the client size is fixed.
    form->CenterOnScreen();
    return c;
}
