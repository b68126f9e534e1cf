/*
 * Builds the message list window. A plain text area starts with the word "Memo" and always shows a
 * vertical scroll bar. Below it, a right-aligned Clear button empties it.
 */
#include "dialogs/FMemo.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmMemo* fmMemo = nullptr;

TfmMemo::TfmMemo(QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmMemo"));
    // A separate top-level window, not a child drawn inside its parent.
    setWindowFlags(Qt::Window);
    SetCaption(QStringLiteral("Message List"));
    resize(420, 300);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText(QStringLiteral("Memo"));

    bnClearMemo = new QPushButton(QStringLiteral("Clear"), this);
    bnClearMemo->setObjectName(QStringLiteral("bnClearMemo"));
    // The lambda passes the button as the sender, in the same handler form as the other dialogs
    // use.
    connect(bnClearMemo, &QPushButton::clicked, this, [this] { bnClearMemoClick(bnClearMemo); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addWidget(bnClearMemo, 0, Qt::AlignRight);
}

void TfmMemo::bnClearMemoClick(QObject*)
{
    Memo->clear();
}
