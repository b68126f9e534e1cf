/*
 * Paints a band table's caption so that each of its six column names sits centred over its own
 * column. The caption is split at runs of blanks, and any caption that does not yield exactly six
 * names is drawn by the plain label.
 */
#include "main/ColumnHeader.h"

#include <QPainter>
#include <QRegularExpression>

ColumnHeader::ColumnHeader(QWidget* parent)
    : Label(parent)
{
}

QStringList ColumnHeader::ColumnNames() const
{
    // Only runs of two or more blanks separate names, so a name with a single blank inside it
    // stays whole.
    static const QRegularExpression gaps(QStringLiteral("\\s{2,}"));
    return ShownText(Caption()).trimmed().split(gaps);
}

void ColumnHeader::paintEvent(QPaintEvent* event)
{
    const QStringList names = ColumnNames();
    if (names.size() != 6) {
        Label::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    // The band table's columns for its width: number, frequency, Q, gain,
    // type and bypass.
    const int col = (width() - 68) / 5;
    // For a width of 568, col is (568 - 68) / 5 = 100, which gives the centres 22, 90, 198, 306,
    // 418 and 521; each cell is col wide around its centre.
    const int centres[6] = {22,
                            40 + col / 2,
                            col + 48 + col / 2,
                            2 * col + 56 + col / 2,
                            3 * col + 64 + (col + 8) / 2,
                            4 * col + 78 + (col - 14) / 2};
    for (int i = 0; i < 6; ++i) {
        const QRect cell(centres[i] - col / 2, 0, col, height());
        p.drawText(cell, Qt::AlignCenter, names[i]);
    }
}
