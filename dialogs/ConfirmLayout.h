#pragma once
// The layout the confirmation windows share: a framed, centred question
// above OK and Cancel, on the dialogs' dark background, with a dialog border
// and no caption buttons, so that only the two buttons close the window.

class BitmapButton;
class GroupBox;
class Label;
class ModalForm;

struct ConfirmControls {
    GroupBox* group = nullptr;
    Label* question = nullptr;
    BitmapButton* ok = nullptr;
    BitmapButton* cancel = nullptr;
};

// Lays out `form` (named `formName`) as a confirmation; the question label
// and the cancel button take the names each window gives them.
ConfirmControls BuildConfirmLayout(ModalForm* form, const char* formName, const char* questionName,
                                   const char* cancelName);
