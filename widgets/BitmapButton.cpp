#include "widgets/BitmapButton.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "widgets/FocusMark.h"

BitmapButton::BitmapButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_face(0x3A, 0x46, 0x58)
    , m_downFace(0x1E, 0x78, 0xC8)
    , m_fontColor(Qt::white)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this](bool) { Click(); });
}

void BitmapButton::SetDown(bool down)
{
    if (m_groupIndex == 0) {
        down = false;
    }
    ApplyDown(down);
}

void BitmapButton::ApplyDown(bool down)
{
    if (down && m_groupIndex > 0 && !m_allowAllUp && parentWidget() != nullptr) {
        const auto siblings = parentWidget()->findChildren<BitmapButton*>(Qt::FindDirectChildrenOnly);
        for (BitmapButton* b : siblings) {
            if (b != this && b->m_groupIndex == m_groupIndex && !b->m_allowAllUp) {
                b->ApplyDown(false);
            }
        }
    }
    if (m_down == down) {
        return;
    }
    m_down = down;
    update();
    DownChanged();
}

void BitmapButton::Click()
{
    if (m_groupIndex > 0) {
        ApplyDown(m_allowAllUp ? !m_down : true);
    }
    if (OnClick) {
        OnClick(this);
    }
}

void BitmapButton::SetColor(const QColor& face)
{
    m_face = face;
    update();
}

void BitmapButton::SetDownColor(const QColor& face)
{
    m_downFace = face;
    update();
}

void BitmapButton::SetFontColor(const QColor& color)
{
    m_fontColor = color;
    update();
}

QSize BitmapButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 16, fm.height() + 10);
}

void BitmapButton::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    QAbstractButton::mousePressEvent(event);
}

void BitmapButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint p = event->position().toPoint();
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    // The base class raises clicked() when the release is over the button.
    QAbstractButton::mouseReleaseEvent(event);
}

void BitmapButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the base class's (pressed on the key's press, clicked on its
    // release); Enter clicks at once, as a focused push button does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BitmapButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool sunken = m_down || isDown();
    QColor face = m_down ? m_downFace : m_face;
    if (!isEnabled()) {
        face = face.darker(150);
    } else if (isDown()) {
        face = face.darker(130);
    } else if (underMouse()) {
        face = face.lighter(115);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, sunken ? face.darker(120) : face.lighter(135));
    g.setColorAt(1.0, sunken ? face.lighter(110) : face.darker(120));
    QPainterPath path;
    path.addRoundedRect(r, 3, 3);
    p.fillPath(path, g);
    p.setPen(QPen(sunken ? face.darker(200) : face.lighter(170), 1));
    p.drawPath(path);
    if (m_down) {
        // A lit strip along the bottom edge marks a button that stays down.
        p.fillRect(QRectF(r.left() + 3, r.bottom() - 3, r.width() - 6, 2), QColor(0xFF, 0xC8, 0x40));
    }
    if (hasFocus()) {
        DrawFocusMark(p, rect());
    }
    p.setPen(isEnabled() ? m_fontColor : QColor(0x90, 0x90, 0x90));
    p.setFont(font());
    const QRect textRect = rect().translated(sunken ? 1 : 0, sunken ? 1 : 0);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
