#pragma once
// The message list: a sizeable window with a text list and a Clear button.
// It is created with the other windows; nothing in the program writes to it
// or shows it.

#include "widgets/ModalForm.h"

class QPlainTextEdit;
class QPushButton;

class TfmMemo : public ModalForm {
public:
    explicit TfmMemo(QWidget* parent = nullptr);

    void bnClearMemoClick(QObject* Sender);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* bnClearMemo = nullptr;
};

extern TfmMemo* fmMemo;
