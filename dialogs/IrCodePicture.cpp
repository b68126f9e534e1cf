/*
 * Provides the infrared code-table figure for the remote control and the helpers that describe its
 * codes. KeyTable holds each key's name and one-byte code. CodeBytes expands a code to four bytes
 * in sending order, and CodeText writes them in hex. Figure hands DocPicture the picture size and
 * DrawPicture, which paints a title, a drawing of the remote laid out by RemoteRows, and a striped
 * list of every KeyTable entry.
 */
#include "dialogs/IrCodePicture.h"

#include "dialogs/DocStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// The code list shows these entries top to bottom in this order. Adding an entry shrinks every
// row, because the row height is the list height divided by the entry count.
constexpr IrCodePicture::Key KeyTable[] = {
    {"F01", 0x16},
    {"MUSIC+", 0x03},
    {"MUSIC-", 0x06},
    {"EFFECT+", 0x04},
    {"EFFECT-", 0x07},
    {"MIC+", 0x05},
    {"MIC-", 0x08},
    {"INPUT", 0x09},
    {"MUTE", 0x0B},
    {"U01", 0x0C},
    {"U02", 0x0D},
    {"U03", 0x0E},
    {"U04", 0x0F},
    {"U05", 0x10},
    {"U06", 0x11},
};

// The keys as they sit on the remote, row by row.
constexpr const char* RemoteRows[5][3] = {
    {"F01", "INPUT", "MUTE"},
    {"MUSIC+", "MIC+", "EFFECT+"},
    {"MUSIC-", "MIC-", "EFFECT-"},
    {"U01", "U02", "U03"},
    {"U04", "U05", "U06"},
};

// Exact names are tested before prefixes. "MUSIC" and "MIC" do not overlap as prefixes, and the
// preset keys U01 to U06 fall through to the final grey.
QColor KeyColour(const QString& name)
{
    if (name == QLatin1String("MUTE")) {
        return QColor(0xc6, 0x3b, 0x3b);
    }
    if (name == QLatin1String("F01")) {
        return QColor(0xd9, 0x91, 0x2b);
    }
    if (name.startsWith(QLatin1String("MUSIC"))) {
        return QColor(0x2f, 0x6f, 0xb5);
    }
    if (name.startsWith(QLatin1String("MIC"))) {
        return QColor(0x2e, 0x8b, 0x57);
    }
    if (name.startsWith(QLatin1String("EFFECT"))) {
        return QColor(0x7a, 0x4f, 0xb0);
    }
    if (name == QLatin1String("INPUT")) {
        return QColor(0x3c, 0x5a, 0x78);
    }
    return QColor(0x5d, 0x67, 0x72);
}

// Paints the remote into body in this order: shadow, shell, infrared window, label, then the 5 × 3
// key grid and two separators.
void DrawRemote(QPainter& p, const QRectF& body)
{
    const QFont keyFont = DocStyle::TextFont(DocLanguage::English, 10, true);

    // Shadow, then the body with a soft top light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    // The shadow is the body shape moved 3 right and 4 down. It is drawn first, so the shell
    // covers all of it except its lower-right edge.
    p.drawRoundedRect(body.translated(3, 4), 26, 26);
    QLinearGradient shell(body.topLeft(), body.topRight());
    shell.setColorAt(0.0, QColor(0x2b, 0x31, 0x38));
    shell.setColorAt(0.5, QColor(0x3a, 0x42, 0x4b));
    shell.setColorAt(1.0, QColor(0x26, 0x2b, 0x31));
    p.setBrush(shell);
    p.setPen(QPen(QColor(0x15, 0x19, 0x1d), 1.2));
    p.drawRoundedRect(body, 26, 26);

    // Infrared window at the head.
    const QRectF eye(body.center().x() - 22, body.top() + 14, 44, 18);
    QLinearGradient glass(eye.topLeft(), eye.bottomLeft());
    glass.setColorAt(0.0, QColor(0x6b, 0x1d, 0x2a));
    glass.setColorAt(1.0, QColor(0x2a, 0x08, 0x10));
    p.setBrush(glass);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.0));
    p.drawRoundedRect(eye, 9, 9);
    p.setPen(QColor(0xc8, 0xd0, 0xd8));
    p.setFont(DocStyle::TextFont(DocLanguage::English, 9, true));
    p.drawText(QRectF(body.left(), body.top() + 36, body.width(), 16), Qt::AlignCenter, QStringLiteral("KARAOKE PRE-AMP"));

    const qreal keyW = 54;
    const qreal keyH = 34;
    const qreal gapX = 8;
    // Centres the grid: 3 × 54 + 2 × 8 = 178, so in the 200-wide body at x 26 it starts at 126 −
    // 89 = 37.
    const qreal gridLeft = body.center().x() - (3 * keyW + 2 * gapX) / 2;
    // Wider gaps after rows 0 and 2 leave room for the separators at 116 and 226. These split the
    // keys into the top row, the two plus/minus rows and the two preset rows.
    const qreal rowTops[5] = {body.top() + 70, body.top() + 126, body.top() + 170, body.top() + 238, body.top() + 282};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            // A key's colour comes from its name alone, so a key need not be in KeyTable to be
            // drawn.
            const QString name = QString::fromLatin1(RemoteRows[r][c]);
            const QRectF key(gridLeft + c * (keyW + gapX), rowTops[r], keyW, keyH);
            const QColor colour = KeyColour(name);
            QLinearGradient face(key.topLeft(), key.bottomLeft());
            face.setColorAt(0.0, colour.lighter(125));
            face.setColorAt(1.0, colour.darker(115));
            p.setPen(QPen(colour.darker(160), 1.0));
            p.setBrush(face);
            p.drawRoundedRect(key, 8, 8);
            p.setPen(Qt::white);
            p.setFont(keyFont);
            p.drawText(key, Qt::AlignCenter, name);
        }
    }
    // Thin separators between the groups of keys.
    p.setPen(QPen(QColor(0x55, 0x5e, 0x68), 1.0));
    for (const qreal y : {body.top() + 116, body.top() + 226}) {
        p.drawLine(QPointF(body.left() + 22, y), QPointF(body.right() - 22, y));
    }
}

// Draws the code list into area: the header, the stripes, one row per KeyTable entry with a colour
// dot, name, key code and four-byte form, then the column rules and the border.
void DrawCodeList(QPainter& p, const QRectF& area)
{
    const QFont head = DocStyle::TextFont(DocLanguage::Chinese, 12, true);
    const QFont small = DocStyle::TextFont(DocLanguage::Chinese, 10);
    const QFont name = DocStyle::TextFont(DocLanguage::English, 12, true);
    const QFont mono = DocStyle::MonoFont(13, true);
    const qreal headH = 38;
    // With the 436-high area from DrawPicture and 15 entries, each row is (436 − 38) / 15 ≈ 26.5
    // high.
    const qreal rowH = (area.height() - headH) / std::size(KeyTable);
    const qreal col[3] = {area.left(), area.left() + 96, area.left() + 160};
    const qreal colEnd = area.right();

    QPainterPath outline;
    outline.addRoundedRect(area, 5, 5);
    // Clipping to the rounded outline keeps the header and stripe fills inside its corners.
    // restore() drops the clip before the text is drawn.
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(area.left(), area.top(), area.width(), headH), DocStyle::HeaderFill());
    for (size_t i = 0; i < std::size(KeyTable); ++i) {
        if (i % 2 == 1) {
            p.fillRect(QRectF(area.left(), area.top() + headH + i * rowH, area.width(), rowH), DocStyle::Zebra());
        }
    }
    p.restore();

    const QString heads[3][2] = {
        {QStringLiteral("按键"), QStringLiteral("Key")},
        {QStringLiteral("键码"), QStringLiteral("Code")},
        {QStringLiteral("32位红外编码"), QStringLiteral("32-bit code")},
    };
    for (int c = 0; c < 3; ++c) {
        // The last column runs to the area's right edge.
        const qreal right = c < 2 ? col[c + 1] : colEnd;
        const QRectF cell(col[c] + 10, area.top() + 3, right - col[c] - 14, headH - 6);
        p.setPen(Qt::white);
        p.setFont(head);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, heads[c][0]);
        p.setPen(QColor(0xc9, 0xd7, 0xe6));
        p.setFont(small);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignBottom, heads[c][1]);
    }

    for (size_t i = 0; i < std::size(KeyTable); ++i) {
        const qreal top = area.top() + headH + i * rowH;
        const IrCodePicture::Key& key = KeyTable[i];
        const QColor colour = KeyColour(QString::fromLatin1(key.Name));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(col[0] + 14, top + rowH / 2), 4, 4);
        p.setPen(DocStyle::Ink());
        p.setFont(name);
        p.drawText(QRectF(col[0] + 24, top, col[1] - col[0] - 24, rowH), Qt::AlignLeft | Qt::AlignVCenter,
            QString::fromLatin1(key.Name));
        p.setFont(mono);
        p.setPen(DocStyle::Muted());
        // Shows the key code as two uppercase hex digits; for example, 0x0C gives "0C".
        p.drawText(QRectF(col[1] + 10, top, col[2] - col[1] - 10, rowH), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1").arg(key.Code, 2, 16, QLatin1Char('0')).toUpper());
        // The fixed prefix in grey, the key's own two bytes in the accent colour.
        const QString code = IrCodePicture::CodeText(key.Code);
        const QFontMetricsF fm(mono);
        const qreal x = col[2] + 10;
        p.setPen(DocStyle::Muted());
        // For U01, CodeText gives "00 FF 0C F3". left(6) is "00 FF " and is drawn in grey, and
        // mid(6) is "0C F3" in the accent colour.
        p.drawText(QRectF(x, top, 200, rowH), Qt::AlignLeft | Qt::AlignVCenter, code.left(6));
        p.setPen(DocStyle::Accent());
        // The second part starts at the measured width of the first, so the two read as one
        // string.
        p.drawText(QRectF(x + fm.horizontalAdvance(code.left(6)), top, 200, rowH), Qt::AlignLeft | Qt::AlignVCenter,
            code.mid(6));
        p.setPen(QPen(DocStyle::Rule(), 1.0));
        // The half-unit offset centres the one-wide rule on the row boundary.
        p.drawLine(QPointF(area.left(), top + rowH - 0.5), QPointF(area.right(), top + rowH - 0.5));
    }
    p.setPen(QPen(DocStyle::Rule(), 1.0));
    for (int c = 1; c < 3; ++c) {
        p.drawLine(QPointF(col[c] - 0.5, area.top() + headH), QPointF(col[c] - 0.5, area.bottom()));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(DocStyle::Frame(), 1.0));
    // The border is drawn last, inset by half a unit, so it lies over the fills.
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void DrawPicture(QPainter& p)
{
    const QSizeF size = IrCodePicture::PictureSize;
    DocStyle::DrawBox(p, QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), DocStyle::Paper(), DocStyle::Frame(), 6);

    p.setPen(DocStyle::HeaderFill());
    p.setFont(DocStyle::TextFont(DocLanguage::Chinese, 21, true));
    p.drawText(QRectF(0, 14, size.width(), 32), Qt::AlignCenter, QStringLiteral("卡拉OK前级遥控器红外编码表"));
    p.setPen(DocStyle::Muted());
    p.setFont(DocStyle::TextFont(DocLanguage::English, 11));
    p.drawText(QRectF(0, 46, size.width(), 18), Qt::AlignCenter,
        QStringLiteral("Karaoke pre-amplifier remote control \u00b7 infrared code table"));
    p.setPen(QPen(DocStyle::Rule(), 1.0));
    p.drawLine(QPointF(20, 74.5), QPointF(size.width() - 20, 74.5));

    // The remote body spans 26 to 226 across and 90 to 440 down, and its caption sits 10 below it.
    const QRectF body(26, 90, 200, 350);
    DrawRemote(p, body);
    p.setPen(DocStyle::Muted());
    p.setFont(DocStyle::TextFont(DocLanguage::Chinese, 11));
    p.drawText(QRectF(body.left(), body.bottom() + 10, body.width(), 18), Qt::AlignCenter,
        QStringLiteral("按键布局  Key layout"));

    // The list starts 20 to the right of the body and keeps a 20 margin on the right. Its 436
    // height ends at 526, just above the note at 534.
    DrawCodeList(p, QRectF(246, 90, size.width() - 246 - 20, 436));

    p.setPen(DocStyle::Muted());
    p.setFont(DocStyle::TextFont(DocLanguage::Chinese, 11));
    p.drawText(QRectF(20, 534, size.width() - 40, 44), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QStringLiteral("编码按发送顺序排列：00 FF（用户码），键码，键码反码（FF − 键码）。\n"
                       "Bytes in sending order: 00 FF (custom code), key code, inverted key code (FF \u2212 key code)."));
}
} // namespace

std::span<const IrCodePicture::Key> IrCodePicture::Keys()
{
    // A view over the static table, so it stays valid for the whole program run.
    return KeyTable;
}

std::array<uint8_t, 4> IrCodePicture::CodeBytes(uint8_t code)
{
    // 0xFF − code is the bitwise complement of the byte: 0x16 gives 0xE9, and the pair always sums
    // to 0xFF.
    return {0x00, 0xFF, code, uint8_t(0xFF - code)};
}

QString IrCodePicture::CodeText(uint8_t code)
{
    QStringList bytes;
    // Joins the bytes with single blanks, for example "00 FF 16 E9".
    for (const uint8_t b : CodeBytes(code)) {
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return bytes.join(QLatin1Char(' '));
}

DocPicture::Figure IrCodePicture::Figure()
{
    // Pairs the fixed picture size with DrawPicture and leaves the third member at its default.
    return DocPicture::Figure{PictureSize, DrawPicture, {}};
}
