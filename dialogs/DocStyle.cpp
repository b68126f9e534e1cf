/*
 * Turns a DocText into the document language's string, picks fonts for each language and draws the
 * few shapes every help picture uses. Each drawing helper wraps its painting in save and restore,
 * so the caller's pen, brush and font are unchanged afterwards. TextHeight measures wrapped text,
 * so blocks can be sized before anything is painted.
 */
#include "dialogs/DocStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>

// Every document language has its text: a language added to the documents
// is named by the compiler here.
QString Tr(DocLanguage language, const DocText& text)
{
    switch (language) {
    case DocLanguage::Chinese:
        return QString::fromUtf8(text.Zh);
    case DocLanguage::English:
        return QString::fromUtf8(text.En);
    }
    // Reached only for a value outside the listed cases, and then gives an empty string.
    return {};
}

QFont DocStyle::TextFont(DocLanguage language, int pixelSize, bool bold)
{
    QFont font;
    // Families are tried in order: Chinese puts CJK faces first, while English keeps one CJK face
    // last so stray Chinese characters still find glyphs.
    if (language == DocLanguage::Chinese) {
        font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Microsoft YaHei"), QStringLiteral("DejaVu Sans")});
    } else {
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("WenQuanYi Micro Hei")});
    }
    // When none of the listed families is installed, the hint still steers Qt to a sans-serif
    // face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont DocStyle::MonoFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
        QStringLiteral("Liberation Mono"), QStringLiteral("Consolas"), QStringLiteral("WenQuanYi Micro Hei Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void DocStyle::DrawBox(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border, qreal radius)
{
    painter.save();
    painter.setBrush(fill);
    // A fully transparent border sets no pen at all, so the box gets no outline rather than an
    // invisible one-pixel stroke.
    painter.setPen(border.alpha() == 0 ? QPen(Qt::NoPen) : QPen(border, 1.0));
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void DocStyle::DrawArrow(QPainter& painter, const QPolygonF& points, const QColor& color, qreal width, qreal head)
{
    // The direction of the head comes from the last segment, which needs two points.
    if (points.size() < 2) {
        return;
    }
    const QPointF tip = points.back();
    const QPointF from = points[points.size() - 2];
    const QPointF d = tip - from;
    const qreal length = std::hypot(d.x(), d.y());
    // The last two points coincide, so there is no direction and nothing is drawn.
    if (length <= 0.0) {
        return;
    }
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    // The line stops where the head begins, so a thick line does not poke
    // through the point.
    QPolygonF line = points;
    // With head 7 the line ends 5.6 px before the tip; the min keeps it from running back past the
    // previous point.
    line.back() = tip - unit * std::min(head * 0.8, length);

    painter.save();
    QPen pen(color, width);
    // A flat cap ends the stroke exactly at the shortened point instead of half a line width
    // beyond it.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    QPainterPath arrow;
    arrow.moveTo(tip);
    // The head is a triangle whose base lies head pixels back from the tip and 0.45·head to each
    // side, so head 7 gives a base 6.3 px wide.
    arrow.lineTo(tip - unit * head + normal * head * 0.45);
    arrow.lineTo(tip - unit * head - normal * head * 0.45);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(arrow);
    painter.restore();
}

void DocStyle::DrawCentredText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
    const QColor& color)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

int DocStyle::TextHeight(const QString& text, const QFont& font, int width)
{
    // Empty text still takes one line's height, so an empty cell or note does not collapse to
    // zero.
    if (text.isEmpty()) {
        return QFontMetrics(font).height();
    }
    const QFontMetrics metrics(font);
    // The very tall rectangle keeps the wrapped text from being clipped, so the height returned is
    // the full height at this width.
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).height();
}
