#include "widgets/ValueBox.h"

#include "widgets/Contrast.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>

#include "widgets/FocusMark.h"

namespace {
// Refuses typed input that would leave the text longer than the limit. A
// longer text set by code is taken whole and may still be shortened, but
// no typed character may make it longer than the limit: the text before the
// change tells a typed growth from a deletion.
class LengthValidator : public QValidator {
public:
    LengthValidator(int length, QObject* parent)
        : QValidator(parent)
        , m_length(length)
    {
    }
    State validate(QString& input, int&) const override
    {
        if (m_fromCode || input.size() <= m_length || input.size() < m_before.size())
            return Acceptable;
        return Invalid;
    }
    // The text as it stands after every accepted change.
    void SetBefore(const QString& text) { m_before = text; }
    void SetFromCode(bool fromCode) { m_fromCode = fromCode; }

private:
    int m_length;
    QString m_before;
    bool m_fromCode = false;
};
} // namespace

ValueBox::ValueBox(QWidget* parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (auto* limit = dynamic_cast<LengthValidator*>(m_lengthValidator.data())) {
            limit->SetBefore(now);
        }
        if (OnChange) {
            OnChange(this);
        }
    });
}

void ValueBox::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    UpdateFocusPolicy();
    update();
}

void ValueBox::SetStepping(bool stepping)
{
    m_stepping = stepping;
    UpdateFocusPolicy();
}

void ValueBox::UpdateFocusPolicy()
{
    setFocusPolicy(isReadOnly() && !m_stepping ? Qt::NoFocus : Qt::StrongFocus);
    if (focusPolicy() == Qt::NoFocus && hasFocus()) {
        clearFocus();
    }
}

void ValueBox::SetText(const QString& text)
{
    // Qt tells assistive technology of every text set, the same one too:
    // a refresh would flood a screen reader with texts that did not change.
    if (text == this->text()) {
        return;
    }
    auto* limit = dynamic_cast<LengthValidator*>(m_lengthValidator.data());
    if (limit != nullptr) {
        limit->SetFromCode(true);
    }
    setText(text);
    if (limit != nullptr) {
        limit->SetFromCode(false);
        limit->SetBefore(this->text());
    }
}

double ValueBox::FloatValue(bool* ok) const
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text());
    if (!m.hasMatch()) {
        if (ok != nullptr) {
            *ok = false;
        }
        return 0.0;
    }
    return m.captured(1).toDouble(ok);
}

void ValueBox::SetFloatValue(double value, int decimals)
{
    SetText(QString::number(value, 'f', decimals));
}

void ValueBox::SetMaxLength(int length)
{
    m_maxLength = length > 0 ? length : 0;
    const QValidator* old = validator();
    auto* limit = m_maxLength > 0 ? new LengthValidator(m_maxLength, this) : nullptr;
    if (limit != nullptr) {
        limit->SetBefore(text());
    }
    m_lengthValidator = limit;
    setValidator(limit);
    delete old;
}

void ValueBox::SetColor(const QColor& background)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    setPalette(p);
}

void ValueBox::SetFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void ValueBox::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
    }
    if (key == 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ValueBox::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (!event->isAutoRepeat() && OnKeyUp) {
        OnKeyUp(this, key, event->modifiers());
    }
    QLineEdit::keyReleaseEvent(event);
}

void ValueBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
    // A readout selects nothing; a stepping one takes the focus.
    if (isReadOnly()) {
        if (m_stepping) {
            setFocus(Qt::MouseFocusReason);
        }
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

// A readout takes no selection: the rest of a click, a drag, a double
// click and the context menu end here.
bool ValueBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        if (isReadOnly()) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void ValueBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && OnEnter) {
        OnEnter(this);
    }
}

void ValueBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason && OnExit) {
        OnExit(this);
    }
}

namespace {
// The readouts' faces and frames; the text's colour picks one of the two.
const QColor kDarkReadout(0x14, 0x19, 0x20);
const QColor kDarkReadoutFrame(0x5A, 0x66, 0x78);
const QColor kLightReadout(0xED, 0xF2, 0xF7);
const QColor kLightReadoutFrame(0x8A, 0x96, 0xA8);
constexpr double kLightTextLuminance = 0.4;
} // namespace

QColor ValueBox::ReadoutFace() const
{
    const QColor text = palette().color(QPalette::Text);
    const bool lightText = RelativeLuminance(text) > kLightTextLuminance;
    return FaceForText(lightText ? kDarkReadout : kLightReadout, text);
}

QRect ValueBox::TextRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // A line edit keeps two pixels clear on either side of its text.
    constexpr int kLineEditMargin = 2;
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

QRect ValueBox::CharacterRect(int offset) const
{
    const QString shown = text();
    offset = std::clamp(offset, 0, int(shown.size()));
    const QFontMetrics fm(font());
    const QRect r = TextRect();
    const int width = fm.horizontalAdvance(shown);
    int left = r.left();
    if (alignment() & Qt::AlignHCenter) {
        left += (r.width() - width) / 2;
    } else if (alignment() & Qt::AlignRight) {
        left = r.right() - width;
    }
    const int x = left + fm.horizontalAdvance(shown.left(offset));
    const int w = offset < shown.size() ? fm.horizontalAdvance(shown.at(offset)) : 1;
    return QRect(x, r.top() + (r.height() - fm.height()) / 2, w, fm.height());
}

void ValueBox::paintEvent(QPaintEvent* event)
{
    if (!isReadOnly()) {
        QLineEdit::paintEvent(event);
    } else {
        // A readout: the text on a flat face, with no caret and no selection.
        QPainter p(this);
        const QColor face = ReadoutFace();
        const bool dark = RelativeLuminance(face) < kLightTextLuminance;
        p.fillRect(rect(), face);
        p.setPen(dark ? kDarkReadoutFrame : kLightReadoutFrame);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Text));
        p.setFont(font());
        p.drawText(TextRect(), int(alignment()), text());
    }
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusMark(p, rect());
    }
}

void ValueBox::SetWidestText(const QString& text)
{
    m_widestText = text;
    FitWidestText();
}

void ValueBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    FitWidestText();
}

void ValueBox::FitWidestText()
{
    if (m_widestText.isEmpty()) {
        return;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // A line edit keeps two pixels clear on either side of its text, and
    // one more keeps the first and last strokes off the frame.
    constexpr int kLineEditMargin = 2;
    const QMargins margins = textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin - 2;
    QFont f = parentWidget() != nullptr ? parentWidget()->font() : QApplication::font();
    int pixels = QFontInfo(f).pixelSize();
    constexpr int kSmallestPixels = 8;
    f.setPixelSize(pixels);
    while (pixels > kSmallestPixels && QFontMetrics(f).horizontalAdvance(m_widestText) > room) {
        f.setPixelSize(--pixels);
    }
    setFont(f);
}
