#pragma once

#include "widgets/BitmapButton.h"

// A two-state button: every click flips its down state, and its caption is
// the ON text while it is down and the OFF text while it is up. The texts are
// set together (after a change of language) and the caption follows every
// change of the state, by the user or by code.
class ToggleButton : public BitmapButton {
public:
    explicit ToggleButton(QWidget* parent = nullptr);

    void SetStateTexts(const QString& onText, const QString& offText);
    QString OnText() const { return m_onText; }
    QString OffText() const { return m_offText; }

protected:
    void DownChanged() override;

private:
    void ShowStateText();

    QString m_onText;
    QString m_offText;
    bool m_hasTexts = false;
};
