#pragma once
// The layout the confirmation windows and the message box share: a framed,
// centred text above OK and Cancel (the message box has OK alone), in light
// text on the dialogs' dark background, with a dialog border and no caption
// buttons. Escape and the window system's close request do nothing, so only
// the window's own buttons close it. Enter presses the message box's OK; a
// confirmation opens with the focus on Cancel and has no default button.

class BitmapButton;
class GroupBox;
class Label;
class ModalForm;

struct ConfirmControls {
    GroupBox* group = nullptr;
    Label* question = nullptr;
    BitmapButton* ok = nullptr;
    BitmapButton* cancel = nullptr; // none in the message box
};

// Lays out `form` (named `formName`) as a confirmation; the question label
// and the cancel button take the names each window gives them. Without a
// cancel name the window is a message box with one OK button.
ConfirmControls BuildConfirmLayout(ModalForm* form, const char* formName, const char* questionName,
                                   const char* cancelName);
