/*
 * Draws and drives a button whose down state follows the group rules. ApplyDown is the one path
 * that changes m_down: it releases radio siblings first, then repaints, calls DownChanged,
 * announces the checked or selected state and reassigns the group's Tab stop. User clicks, Enter
 * and arrow moves reach it through the clicked signal and Click, which then raises OnClick.
 * paintEvent takes its colours from LookOf, which moves the face through FaceForText so the
 * caption keeps its contrast.
 */
#include "widgets/BitmapButton.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

#include "widgets/AccessibleProperties.h"
#include "widgets/Contrast.h"
#include "widgets/FocusMark.h"

BitmapButton::BitmapButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_face(0x3A, 0x46, 0x58)
    , m_downFace(0x1E, 0x78, 0xC8)
    , m_fontColor(Qt::white)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every clicked signal goes through Click, whether from a mouse release over the button, Space
    // or click() from code, so the state changes before OnClick runs.
    connect(this, &QAbstractButton::clicked, this, [this](bool) { Click(); });
}

void BitmapButton::SetDown(bool down)
{
    // A plain push button (group 0) never stays down, so even SetDown(true) leaves it up.
    if (m_groupIndex == 0) {
        down = false;
    }
    ApplyDown(down);
}

void BitmapButton::ApplyDown(bool down)
{
    // Before a radio button goes down, siblings under the same parent with the same group index
    // are released. Siblings with AllowAllUp are left as they are, and releasing does not recurse
    // any further.
    if (down && m_groupIndex > 0 && !m_allowAllUp && parentWidget() != nullptr) {
        const auto siblings = parentWidget()->findChildren<BitmapButton*>(Qt::FindDirectChildrenOnly);
        for (BitmapButton* b : siblings) {
            if (b != this && b->m_groupIndex == m_groupIndex && !b->m_allowAllUp) {
                b->ApplyDown(false);
            }
        }
    }
    // An unchanged state ends here, so nothing is repainted or announced.
    if (m_down == down) {
        return;
    }
    m_down = down;
    update();
    DownChanged();
    // The event flags checked for a button that can stay down and selected for a page tab, and
    // both may be set together.
    QAccessible::State changed;
    changed.checked = StaysDown();
    changed.selected = m_pageTab;
    NotifyStateChange(this, changed);
    UpdateGroupTabStop();
}

void BitmapButton::SetShownOn(bool on)
{
    // The first call always announces, because before it the button was not a switch to assistive
    // technology.
    const bool changed = !m_showsOnOff || m_shownOn != on;
    m_showsOnOff = true;
    m_shownOn = on;
    if (changed) {
        QAccessible::State state;
        state.checked = true;
        NotifyStateChange(this, state);
    }
}

BitmapButton::Look BitmapButton::LookOf(bool down, bool pressed, bool hover, bool enabled) const
{
    // A raised face is lit from above, a sunken one from below.
    const bool sunken = down || pressed;
    // These are QColor lighter/darker factors in percent. The first FaceForText call tests the
    // extremes: 115*135/100 = 155 for the hover and raised light, and 130*120/100 = 156 for the
    // press and dark edge.
    constexpr int kLight = 135;
    constexpr int kSunkenLight = 110;
    constexpr int kDark = 120;
    constexpr int kHoverLight = 115;
    constexpr int kPressDark = 130;
    QColor face = down ? m_downFace : m_face;
    const QColor text = enabled ? m_fontColor : QColor(0x90, 0x90, 0x90);
    if (!enabled) {
        // A disabled face is only darkened and skips the first contrast pass; the second pass
        // below still applies.
        face = face.darker(150);
    } else {
        // The face gives way to the caption once for all its states, by the
        // lightest and the darkest shade any of them draws (the pointer's
        // lightening, then the raised edge; a press's darkening, then the
        // sunken edge), so that the pointer over it still lightens it and a
        // press still darkens it.
        face = FaceForText(face, text, kHoverLight * kLight / 100, kPressDark * kDark / 100);
        if (pressed) {
            face = face.darker(kPressDark);
        } else if (hover) {
            face = face.lighter(kHoverLight);
        }
    }
    // A sunken face uses the weaker light shade (110), and the gradient is swapped so the light
    // edge falls at the bottom.
    const int light = sunken ? kSunkenLight : kLight;
    // Checks the face once more against the shades this state is actually drawn with, after the
    // hover or press change above.
    face = FaceForText(face, text, light, kDark);
    if (sunken) {
        return {text, face, face.darker(kDark), face.lighter(light)};
    }
    return {text, face, face.lighter(light), face.darker(kDark)};
}

void BitmapButton::Click()
{
    if (m_groupIndex > 0) {
        // AllowAllUp flips the state, while a radio button always goes down, so clicking a radio
        // button that is already down leaves it down.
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
    // Pads the caption by 16 pixels across and 10 down.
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

std::vector<BitmapButton*> BitmapButton::RadioGroup() const
{
    std::vector<BitmapButton*> group;
    if (!IsRadio() || parentWidget() == nullptr) {
        // A non-radio or parentless button forms a group of itself, so the vector is never empty;
        // UpdateGroupTabStop's front() relies on this.
        return {const_cast<BitmapButton*>(this)};
    }
    for (BitmapButton* b : parentWidget()->findChildren<BitmapButton*>(Qt::FindDirectChildrenOnly)) {
        if (b->IsRadio() && b->m_groupIndex == m_groupIndex) {
            group.push_back(b);
        }
    }
    // Rows from top to bottom, each from left to right.
    std::stable_sort(group.begin(), group.end(), [](const BitmapButton* a, const BitmapButton* b) {
        // Two buttons share a row when their vertical centres differ by no more than half the
        // smaller height. For example, heights 20 and 30 with centres 10 and 18 differ by 8, which
        // is at most 10, so the two are ordered by x.
        const int rowA = a->y() + a->height() / 2;
        const int rowB = b->y() + b->height() / 2;
        if (std::abs(rowA - rowB) > std::min(a->height(), b->height()) / 2) {
            return rowA < rowB;
        }
        return a->x() < b->x();
    });
    return group;
}

void BitmapButton::UpdateGroupTabStop()
{
    // A button that no longer shares a stop gets back the StrongFocus it may have lost to
    // ClickFocus.
    if (!SharesTabStop()) {
        if (focusPolicy() == Qt::ClickFocus) {
            setFocusPolicy(Qt::StrongFocus);
        }
        return;
    }
    const std::vector<BitmapButton*> group = RadioGroup();
    const auto down = std::find_if(group.begin(), group.end(), [](const BitmapButton* b) { return b->m_down; });
    BitmapButton* stop = down != group.end() ? *down : group.front();
    for (BitmapButton* b : group) {
        if (b->SharesTabStop()) {
            b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
}

void BitmapButton::MoveInGroup(int step)
{
    std::vector<BitmapButton*> group = RadioGroup();
    // Hidden or disabled buttons are skipped, but this button is kept so that its place can be
    // found.
    std::erase_if(group, [this](const BitmapButton* b) { return b != this && (!b->isVisible() || !b->isEnabled()); });
    const auto at = std::find(group.begin(), group.end(), this);
    if (group.size() < 2 || at == group.end()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    // The index wraps at both ends: a step of -1 from index 0 in a group of 4 gives (0-1+4)%4 = 3,
    // the last button.
    BitmapButton* next = group[static_cast<std::size_t>(((at - group.begin()) + step + count) % count)];
    next->click();
    // The button's own handler may send the focus on (a band button to its
    // frequency box): the arrows stay in the group.
    next->setFocus(Qt::TabFocusReason);
}

void BitmapButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored so the keypad arrows work too; any other modifier passes the key
    // on.
    if (SharesTabStop() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            event->accept();
            MoveInGroup(-1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            event->accept();
            MoveInGroup(1);
            return;
        default:
            break;
        }
    }
    // Space is the base class's (pressed on the key's press, clicked on its
    // release); Enter clicks at once, as a focused push button does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // A held Enter repeats, but only its first press clicks.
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
    // The half-pixel inset puts the one-pixel antialiased border on pixel centres.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool sunken = m_down || isDown();
    const Look look = LookOf(m_down, isDown(), underMouse(), isEnabled());
    const QColor face = look.face;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, look.top);
    g.setColorAt(1.0, look.bottom);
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
    p.setPen(look.text);
    p.setFont(font());
    // While sunken, the caption shifts one pixel right and down.
    const QRect textRect = rect().translated(sunken ? 1 : 0, sunken ? 1 : 0);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
