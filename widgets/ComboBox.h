#pragma once

#include "widgets/Component.h"

#include <QComboBox>

// A drop-down list with no free text. OnChange fires only when the user picks
// an item (with the mouse, the keyboard or the wheel); setting the item from
// code raises nothing. OnMouseWheel may mark a wheel turn handled, and then
// the item stays as it is.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent = nullptr);

    int ItemIndex() const { return currentIndex(); }
    // -1 selects no item; an index out of range selects none as well.
    void SetItemIndex(int index);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The item's text, or the placeholder text while no item is selected.
    QString Text() const;
    // Selects the item with this text, or shows the text with no item selected.
    void SetText(const QString& text);
    void SetColor(const QColor& background);

    NotifyEvent OnChange;
    MouseWheelEvent OnMouseWheel;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_settingFromCode = false;
};
