/*
 * Paints a filled panel with an optional frame and a caption set into the frame's top edge; each
 * setter stores its value and asks for a repaint.
 */
#include "widgets/GroupBox.h"

#include <QFontMetrics>
#include <QPainter>

GroupBox::GroupBox(QWidget* parent)
    : QWidget(parent)
    , m_color(0x2B, 0x31, 0x3B)
    , m_fontColor(0xE0, 0xE6, 0xF0)
    , m_frameColor(0x5A, 0x66, 0x78)
{
}

void GroupBox::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void GroupBox::SetColor(const QColor& background)
{
    m_color = background;
    update();
}

void GroupBox::SetFontColor(const QColor& color)
{
    m_fontColor = color;
    update();
}

void GroupBox::SetFrameVisible(bool visible)
{
    m_frameVisible = visible;
    update();
}

int GroupBox::CaptionHeight() const
{
    return m_caption.isEmpty() ? 0 : QFontMetrics(font()).height();
}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    const QFontMetrics fm(font());
    // The frame's top runs through the caption's middle: a 14-pixel font height puts it at 7, and
    // with no caption it is 0.
    const int top = m_caption.isEmpty() ? 0 : fm.height() / 2;
    if (m_frameVisible) {
        p.setPen(m_frameColor);
        p.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
    }
    if (!m_caption.isEmpty()) {
        // A doubled ampersand shows as one; single ampersands are kept here.
        const QString text = QString(m_caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
        const QRect textRect(8, 0, fm.horizontalAdvance(text) + 6, fm.height());
        // Filling behind the text cuts the frame line under the caption, with 3 pixels spare on
        // each side.
        p.fillRect(textRect, m_color);
        p.setPen(m_fontColor);
        p.drawText(textRect, Qt::AlignCenter, text);
    }
}
