#pragma once
// What the two operation-lock dialogs share: a centred label over the
// 4-character password field, which the label names for assistive
// technology, above OK and a cancel button, on the dialogs' dark
// background, centred on the screen, with a dialog border and no caption
// buttons. Enter in the field presses OK. Each showing sets the texts by
// key and puts the field's text in, focused and all selected.

#include "widgets/ModalForm.h"

class BitmapButton;
class DialogHost;
class Label;
class PasswordEdit;

class PasswordDialog : public ModalForm {
public:
    void edNameKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    Label* lblLockPassword = nullptr;
    PasswordEdit* edName = nullptr;
    BitmapButton* btnOK = nullptr;

protected:
    // The form named `formName`, its cancel button `cancelName`, and the
    // keys of its caption and its label.
    PasswordDialog(DialogHost& host, const char* formName, const char* cancelName, const char* captionKey,
                   const char* labelKey, QWidget* parent);

    // The texts by key, and the field's text, focused and all selected.
    void ShowTexts(const QString& fieldText);

    DialogHost& FHost;
    BitmapButton* FCancel = nullptr;

private:
    const char* FCaptionKey;
    const char* FLabelKey;
};
