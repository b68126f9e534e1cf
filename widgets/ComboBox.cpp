/*
 * Wraps QComboBox so that changes made from code raise no OnChange. activated fires only on user
 * picks, and m_settingFromCode also guards every change made from code. Text not among the items
 * is shown as placeholder text.
 */
#include "widgets/ComboBox.h"

#include <QWheelEvent>


ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int) {
        // The flag keeps OnChange silent should activated ever fire during SetItemIndex or
        // SetItems.
        if (!m_settingFromCode && OnChange) {
            OnChange(this);
        }
    });
}

void ComboBox::SetItemIndex(int index)
{
    m_settingFromCode = true;
    // An out-of-range index, such as count(), becomes -1 and so selects nothing.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    m_settingFromCode = false;
}

void ComboBox::SetItems(const QStringList& items)
{
    m_settingFromCode = true;
    clear();
    addItems(items);
    // After a refill no item is selected, and Text returns the placeholder.
    setCurrentIndex(-1);
    m_settingFromCode = false;
}

QStringList ComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) {
        items << itemText(i);
    }
    return items;
}

QString ComboBox::Text() const
{
    return currentIndex() >= 0 ? currentText() : placeholderText();
}

void ComboBox::SetText(const QString& text)
{
    const int i = findText(text);
    SetItemIndex(i);
    if (i < 0) {
        setPlaceholderText(text);
    }
}

void ComboBox::SetColor(const QColor& background)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Button, background);
    setPalette(p);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    bool handled = false;
    if (OnMouseWheel) {
        OnMouseWheel(this, event->angleDelta().y(), handled);
    }
    // When a handled turn is accepted here, the base class never sees it, so the item stays as it
    // is.
    if (handled) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}
