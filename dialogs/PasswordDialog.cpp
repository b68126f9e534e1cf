/*
 * Builds the dialog layout shared by the operation-lock dialogs and fills in their texts each time
 * one is shown. A subclass supplies the form name, the cancel button's name and the language keys
 * for the caption and label. ShowTexts looks up those keys through the host. A key handler on the
 * field sends Enter to OK, so typing a password and pressing Enter acts like clicking OK.
 */
#include "dialogs/PasswordDialog.h"

#include "dialogs/DialogColours.h"
#include "dialogs/DialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"

// The key pointers are stored as given and only read later, in ShowTexts, so they must stay valid
// for the dialog's lifetime, as string literals do.
PasswordDialog::PasswordDialog(DialogHost& host, const char* formName, const char* cancelName,
                               const char* captionKey, const char* labelKey, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
    , FCaptionKey(captionKey)
    , FLabelKey(labelKey)
{
    setObjectName(QString::fromLatin1(formName));
    // No caption buttons: only OK and the cancel button end the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(300, 150);

    lblLockPassword = new Label(this);
    lblLockPassword->setObjectName(QStringLiteral("lblLockPassword"));
    lblLockPassword->setGeometry(10, 18, 280, 24);
    lblLockPassword->setAlignment(Qt::AlignCenter);
    lblLockPassword->SetFontColor(kDialogTextColour);

    edName = new PasswordEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(90, 52, 120, 28);
    // The handler receives the key by reference, so the field can see whether the dialog consumed
    // it.
    edName->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { edNameKeyDown(s, key, shift); };
    // The label over the field names it for assistive technology.
    lblLockPassword->setBuddy(edName);

    btnOK = new BitmapButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(40, 102, 96, 32);
    FCancel = new BitmapButton(this);
    FCancel->setObjectName(QString::fromLatin1(cancelName));
    FCancel->setGeometry(164, 102, 96, 32);

    SetColor(kDialogColour);
    CenterOnScreen();
}

void PasswordDialog::ShowTexts(const QString& fieldText)
{
    SetCaption(FHost.GetLangText(QString::fromLatin1(FCaptionKey)));
    lblLockPassword->SetCaption(FHost.GetLangText(QString::fromLatin1(FLabelKey)));
    btnOK->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_OK")));
    FCancel->SetCaption(FHost.GetLangText(QStringLiteral("SID_EXIT_CANCEL")));
    // The field is filled last so that it ends up with the focus and its whole text selected after
    // the other texts are set.
    edName->SetTextSelected(fieldText);
}

void PasswordDialog::edNameKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Setting the key to 0 makes PasswordEdit accept the event and skip QLineEdit's own
        // handling.
        Key = 0;
        btnOK->Click();
    }
}
