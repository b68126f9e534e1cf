/*
 * Shows a plain-text caption with accelerator marks stripped and keeps the raw caption. A live
 * status line is spoken by a screen reader when its shown text changes; SetCaptionQuietly skips
 * that, leaving Announce to speak it later.
 */
#include "widgets/Label.h"

#include <QAccessible>
#include <QMouseEvent>

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // Plain text, so characters in a caption that look like markup are shown and not interpreted.
    setTextFormat(Qt::PlainText);
}

Label::Label(const QString& caption, QWidget* parent)
    : Label(parent)
{
    SetCaption(caption);
}

QString Label::ShownText(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Example: "Save && E&xit" becomes "Save & Exit", and a trailing lone '&' is dropped.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

void Label::SetCaption(const QString& caption)
{
    const QString before = text();
    m_caption = caption;
    setText(ShownText(caption));
    // Compares the shown text, so a caption that differs only in its accelerator marks is not
    // announced again.
    if (text() != before) {
        Announce();
    }
}

void Label::SetCaptionQuietly(const QString& caption)
{
    m_caption = caption;
    setText(ShownText(caption));
}

void Label::Announce()
{
    if (m_liveStatus && isVisible() && !text().isEmpty()) {
        // A notification is spoken as it comes on screen: its text now is.
        // It goes first, as a screen reader takes a second "shown" in a row
        // for the same one over again and skips it.
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void Label::SetFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Label::SetColor(const QColor& background)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        OnClick(this);
    }
}
