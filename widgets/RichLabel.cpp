/*
 * Shows word-wrapped HTML, aligned to the top left, which the mouse can select but not edit.
 */
#include "widgets/RichLabel.h"

RichLabel::RichLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void RichLabel::SetRichText(const QString& html)
{
    setText(html);
}
