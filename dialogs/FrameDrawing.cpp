/*
 * Draws protocol frames for the command-code document. DrawLayout lays a frame out as a centred
 * row of labelled boxes, with byte offsets above and bracketed group captions below. RequestParts
 * and ReplyParts map each byte of a real frame to a Part, which DrawBytes and DrawLegend colour
 * through Fill and Border. Hex and ChecksumSum produce the matching text, including the checksum
 * written out as an XOR of all bytes but the last.
 */
#include "dialogs/FrameDrawing.h"

#include "dialogs/DocStyle.h"

#include <QPainter>

namespace {
// The vertical bands of a layout drawing are the offset text, the boxes, then the gap before the
// captions. ByteWidth is the box width for single bytes.
constexpr int OffsetRow = 16;
constexpr int BoxHeight = 34;
constexpr int CaptionGap = 14;
constexpr int ByteWidth = 30;

QString HexByte(uint8_t b)
{
    // Returns two uppercase hex digits with a leading zero; for example, 10 gives "0A".
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QColor FrameDrawing::Fill(Part part)
{
    switch (part) {
    case Part::Marker: return QColor(0xe3, 0xe8, 0xef);
    case Part::Fixed: return QColor(0xee, 0xf1, 0xf5);
    case Part::Address: return QColor(0xdc, 0xeb, 0xff);
    case Part::Reserved: return QColor(0xf3, 0xf3, 0xf3);
    case Part::Length: return QColor(0xe2, 0xf3, 0xe7);
    case Part::Code: return QColor(0xfd, 0xe9, 0xd2);
    case Part::Data: return QColor(0xf0, 0xe8, 0xfb);
    case Part::Check: return QColor(0xfb, 0xe1, 0xe1);
    }
    // Reached only for a value outside the enumerators.
    return Qt::white;
}

QColor FrameDrawing::Border(Part part)
{
    switch (part) {
    case Part::Marker: return QColor(0x8f, 0x9f, 0xb2);
    case Part::Fixed: return QColor(0xa9, 0xb5, 0xc3);
    case Part::Address: return QColor(0x5b, 0x8f, 0xd6);
    case Part::Reserved: return QColor(0xb0, 0xb0, 0xb0);
    case Part::Length: return QColor(0x4f, 0x9d, 0x69);
    case Part::Code: return QColor(0xd9, 0x8a, 0x2b);
    case Part::Data: return QColor(0x8e, 0x6c, 0xc2);
    case Part::Check: return QColor(0xc8, 0x50, 0x50);
    }
    return Qt::gray;
}

int FrameDrawing::LayoutHeight(int captionLines)
{
    // Captions take 16 per line, so two lines give 16 + 34 + 14 + 32 + 4 = 100.
    return OffsetRow + BoxHeight + CaptionGap + captionLines * 16 + 4;
}

void FrameDrawing::DrawLayout(QPainter& p, const QRectF& area, DocLanguage language,
    const std::vector<Field>& fields, const std::vector<Group>& groups)
{
    constexpr int Gap = 5;
    // Starting at −Gap means n fields add only n − 1 gaps. Three boxes of 40 total 130, and in an
    // area 300 wide the row starts 85 in from the left.
    int total = -Gap;
    for (const Field& f : fields) {
        total += f.Width + Gap;
    }
    qreal x = area.left() + (area.width() - total) / 2;
    std::vector<QRectF> boxes;
    const QFont mono = DocStyle::MonoFont(12, true);
    const QFont offset = DocStyle::MonoFont(10);
    for (const Field& f : fields) {
        const QRectF box(x, area.top() + OffsetRow, f.Width, BoxHeight);
        boxes.push_back(box);
        p.setPen(DocStyle::Muted());
        p.setFont(offset);
        p.drawText(QRectF(box.left(), area.top(), box.width(), OffsetRow - 2), Qt::AlignCenter, f.Offset);
        DocStyle::DrawBox(p, box, Fill(f.Kind), Border(f.Kind), 4);
        p.setPen(f.Kind == Part::Reserved ? DocStyle::Muted() : DocStyle::Ink());
        p.setFont(mono);
        p.drawText(box, Qt::AlignCenter, f.Text);
        x += f.Width + Gap;
    }
    // Brackets under each group, with its caption.
    const QFont caption = DocStyle::TextFont(language, 11);
    const qreal y = area.top() + OffsetRow + BoxHeight + 5;
    for (const Group& g : groups) {
        // First and Last index the boxes built from fields, so both must be valid field indexes.
        const QRectF& a = boxes[size_t(g.First)];
        const QRectF& b = boxes[size_t(g.Last)];
        const qreal l = a.left() + 2;
        const qreal r = b.right() - 2;
        p.setPen(QPen(DocStyle::Frame(), 1.2));
        p.drawLine(QPointF(l, y), QPointF(l, y + 5));
        p.drawLine(QPointF(l, y + 5), QPointF(r, y + 5));
        p.drawLine(QPointF(r, y + 5), QPointF(r, y));
        p.setPen(DocStyle::Muted());
        p.setFont(caption);
        // A caption may reach half a gap beyond each end of its bracket, and it wraps within the
        // height left below.
        const QRectF text(l - Gap / 2.0, y + 8, r - l + Gap, area.bottom() - y - 8);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, g.Caption);
    }
}

std::vector<FrameDrawing::Part> FrameDrawing::RequestParts(size_t n)
{
    std::vector<Part> parts(n, Part::Data);
    // Frames shorter than nine bytes are drawn all as data. Nine is the smallest frame that holds
    // two leading markers, the fixed, address, length and code bytes, two trailing markers and the
    // checksum.
    if (n < 9) {
        return parts;
    }
    parts[0] = parts[1] = Part::Marker;
    parts[2] = Part::Fixed;
    parts[3] = Part::Address;
    parts[4] = Part::Length;
    parts[5] = Part::Code;
    // With nine bytes, only byte 6 stays Data.
    parts[n - 3] = parts[n - 2] = Part::Marker;
    parts[n - 1] = Part::Check;
    return parts;
}

std::vector<FrameDrawing::Part> FrameDrawing::ReplyParts(size_t n)
{
    std::vector<Part> parts = RequestParts(n);
    if (n >= 9) {
        // A reply has the address at offset 2 and a reserved byte at 3, where a request has the
        // fixed byte and the address.
        parts[2] = Part::Address;
        parts[3] = Part::Reserved;
    }
    return parts;
}

void FrameDrawing::DrawBytes(QPainter& p, QPointF topLeft, const std::vector<uint8_t>& bytes,
    const std::vector<Part>& parts)
{
    const QFont mono = DocStyle::MonoFont(12, true);
    p.setFont(mono);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Bytes past the end of parts fall back to Data.
        const Part part = i < parts.size() ? parts[i] : Part::Data;
        // Boxes step by ByteWidth + 3 = 33, so the fourth byte starts 99 to the right.
        const QRectF box(topLeft.x() + qreal(i) * (ByteWidth + 3), topLeft.y(), ByteWidth, BytesHeight);
        DocStyle::DrawBox(p, box, Fill(part), Border(part), 3);
        p.setPen(part == Part::Reserved ? DocStyle::Muted() : DocStyle::Ink());
        p.drawText(box, Qt::AlignCenter, HexByte(bytes[i]));
    }
}

void FrameDrawing::DrawLegend(QPainter& p, const QRectF& area, DocLanguage language)
{
    const bool zh = language == DocLanguage::Chinese;
    const struct {
        Part Kind;
        const char* Zh;
        const char* En;
    } items[] = {
        {Part::Marker, "首尾标志", "markers"},
        {Part::Address, "地址", "address"},
        {Part::Length, "长度", "length"},
        {Part::Code, "命令/应答码", "code"},
        {Part::Data, "数据", "data"},
        {Part::Check, "校验和", "checksum"},
    };
    const QFont font = DocStyle::TextFont(language, 11);
    const QFontMetricsF fm(font);
    p.setFont(font);
    qreal x = area.left();
    for (const auto& item : items) {
        const QString text = QString::fromUtf8(zh ? item.Zh : item.En);
        const QRectF swatch(x, area.top() + (area.height() - 12) / 2, 16, 12);
        DocStyle::DrawBox(p, swatch, Fill(item.Kind), Border(item.Kind), 2);
        p.setPen(DocStyle::Muted());
        const qreal w = fm.horizontalAdvance(text);
        p.drawText(QRectF(x + 21, area.top(), w + 2, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        // Each item takes 21 for the swatch and its spacing, then the text width, then 16 before
        // the next item.
        x += 21 + w + 16;
    }
}

QString FrameDrawing::Hex(const std::vector<uint8_t>& bytes)
{
    QStringList out;
    for (const uint8_t b : bytes) {
        out << HexByte(b);
    }
    return out.join(QLatin1Char(' '));
}

QString FrameDrawing::ChecksumSum(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) {
        // Empty input gives an empty string, and a single byte gives " = 00".
        return {};
    }
    QStringList terms;
    uint8_t x = 0;
    // The last byte is left out: 10 02 03 13 reads "10 ⊕ 02 ⊕ 03 = 11".
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        terms << HexByte(bytes[i]);
        x ^= bytes[i];
    }
    return terms.join(QStringLiteral(" \u2295 ")) + QStringLiteral(" = ") + HexByte(x);
}
