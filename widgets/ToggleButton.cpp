/*
 * Keeps the caption on the ON or OFF text, refreshing it on each DownChanged.
 */
#include "widgets/ToggleButton.h"

ToggleButton::ToggleButton(QWidget* parent)
    : BitmapButton(parent)
{
    SetGroupIndex(1);
    SetAllowAllUp(true);
}

void ToggleButton::SetStateTexts(const QString& onText, const QString& offText)
{
    m_onText = onText;
    m_offText = offText;
    m_hasTexts = true;
    ShowStateText();
}

void ToggleButton::DownChanged()
{
    ShowStateText();
}

void ToggleButton::ShowStateText()
{
    // Until SetStateTexts is called, the caption is left as it was set.
    if (m_hasTexts) {
        SetCaption(Down() ? m_onText : m_offText);
    }
}
