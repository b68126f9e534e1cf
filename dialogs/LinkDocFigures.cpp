/*
 * Builds the eight illustrated sheets that show how a Linux PC is cabled and wired to the
 * processor's RS-232 port, how the port is found and opened, how the editor scans for the
 * processor, what travels on the line and what to do when it fails. Each sheet is titled and
 * worded in the language it is given. Each sheet function creates a sheet of LinkDocFigures::Width
 * and adds painter callbacks as drawings, then tables and notes; every visible text is given in
 * Chinese and English to Tr. Shared helpers at the top draw captions, cables, D-sub 9 faces and
 * terminal windows. A terminal figure pairs DrawTerminal, which paints prompts and output, with
 * TerminalCommands, which lays the commands over it as selectable text; both take their rows from
 * TerminalRow. MenuBar measures the menu captions once, MenuSheet draws from those rectangles, and
 * Sheets returns all eight in figure order.
 */
#include "dialogs/LinkDocFigures.h"

#include "dialogs/DocStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using Text = DocText;

// ---- shapes shared by several figures -------------------------------------------------------

void Caption(QPainter& p, const QRectF& r, const QString& text, DocLanguage l, int pixels = 11, bool bold = false,
    const QColor& colour = DocStyle::Muted(), int align = Qt::AlignHCenter | Qt::AlignTop)
{
    // Every caption wraps by words inside r. The defaults (11 px, regular weight, muted colour,
    // centred at the top) suit the small detail lines, and callers override them for titles and
    // call-outs.
    p.setFont(DocStyle::TextFont(l, pixels, bold));
    p.setPen(colour);
    p.drawText(r, align | Qt::TextWordWrap, text);
}

// Both control points of the cubic lie sag pixels below the straight line, half the horizontal
// distance in from each end, so the cable always hangs downward whichever end is higher.
void DrawCable(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal sag)
{
    QPainterPath path(from);
    const qreal dx = (to.x() - from.x()) / 2;
    // For from (0,0), to (100,0) and sag 30, dx is 50, from + (dx, sag) is (50,30) and to − (dx,
    // −sag) is also (50,30), so the curve dips toward that point.
    path.cubicTo(from + QPointF(dx, sag), to - QPointF(dx, -sag), to);
    // Without NoBrush the path would be filled with whatever brush an earlier drawing left set,
    // closing the open curve into a filled shape.
    p.setBrush(Qt::NoBrush);
    // The curve is stroked twice: first 5 px wide in a darker shade, then 3 px in the colour
    // itself, which leaves a 1 px dark outline along both sides.
    p.setPen(QPen(colour.darker(140), 5.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

// Where a pin of a D-sub 9 face sits, as seen from the front: pins 1-5 on
// the top row from left to right, 6-9 below them.
QPointF Db9Pin(const QRectF& r, int pin)
{
    // The inset and the slant of s2 repeat the ones DrawDb9 uses for the dark face. This makes the
    // pins land on the face that DrawDb9 draws for the same rectangle.
    const QRectF inner = r.adjusted(6, 5, -6, -5);
    const qreal s2 = r.width() * 0.08 * 0.8;
    // For the 150 by 62 plug of figure 2, inner is 138 by 52, s2 is 9.6 and pitch is 23.76. Pin 1
    // sits 16.68 px and pin 5 sits 111.72 px from inner's left, while pins 6 and 9 sit at 33.36
    // and 104.64 px.
    const qreal pitch = (inner.width() - 2 * s2) / 5.0;
    // Pins 1 to 5 take the upper row with indices 0 to 4; any higher number takes the lower row,
    // counted from pin 6.
    const bool top = pin <= 5;
    const int index = top ? pin - 1 : pin - 6;
    const qreal x = top ? inner.left() + s2 * 0.5 + pitch * (index + 0.5) : inner.left() + s2 + pitch * (index + 1.0);
    // The rows sit at 32 % and 72 % of the face height; for the 52 px face above that is 16.64 and
    // 37.44 px below its top.
    const qreal y = top ? inner.top() + inner.height() * 0.32 : inner.top() + inner.height() * 0.72;
    return QPointF(x, y);
}

// A D-sub 9 face as seen from the front; large ones get their pin numbers,
// and the pins given in colours are drawn in them.
void DrawDb9(QPainter& p, const QRectF& r, bool male, const std::vector<std::pair<int, QColor>>& marked = {})
{
    // The shell is a trapezoid whose lower edge is 8 % of the width narrower at each side. The
    // face inside repeats the shape with 80 % of that slant.
    QPainterPath shell;
    const qreal slant = r.width() * 0.08;
    shell.moveTo(r.topLeft());
    shell.lineTo(r.topRight());
    shell.lineTo(r.right() - slant, r.bottom());
    shell.lineTo(r.left() + slant, r.bottom());
    shell.closeSubpath();
    // A vertical gradient from light at the top to darker at the bottom gives the metal shell its
    // shading.
    QLinearGradient metal(r.topLeft(), r.bottomLeft());
    metal.setColorAt(0, QColor(0xd5, 0xdb, 0xe2));
    metal.setColorAt(1, QColor(0x9a, 0xa4, 0xaf));
    p.setPen(QPen(QColor(0x5d, 0x67, 0x72), 1.2));
    p.setBrush(metal);
    p.drawPath(shell);
    const QRectF inner = r.adjusted(6, 5, -6, -5);
    QPainterPath face;
    const qreal s2 = slant * 0.8;
    face.moveTo(inner.topLeft());
    face.lineTo(inner.topRight());
    face.lineTo(inner.right() - s2, inner.bottom());
    face.lineTo(inner.left() + s2, inner.bottom());
    face.closeSubpath();
    p.setBrush(QColor(0x2b, 0x31, 0x38));
    p.drawPath(face);
    // Only faces at least 80 px wide get pin numbers and 4 px pins. The 150 px plug of figure 2
    // qualifies; the 24 px adapter plug and the 40 px rear socket get 2.2 px dots and no numbers.
    const bool numbered = r.width() >= 80;
    // The pin numbers are digits, so the English text font is used whatever the sheet's language.
    p.setFont(DocStyle::TextFont(DocLanguage::English, 9, true));
    const qreal radius = numbered ? 4.0 : 2.2;
    for (int pin = 1; pin <= 9; ++pin) {
        const QPointF at = Db9Pin(r, pin);
        // A male face shows gold pins and a female one black holes, unless marked gives the pin a
        // colour. The inner loop keeps the last match, so a pin listed twice takes its later
        // colour.
        QColor colour = male ? QColor(0xe8, 0xc5, 0x6a) : QColor(0x11, 0x11, 0x11);
        for (const auto& [markedPin, markedColour] : marked) {
            if (markedPin == pin) {
                colour = markedColour;
            }
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at, radius, radius);
        if (numbered) {
            p.setPen(QColor(0xc8, 0xd0, 0xd8));
            // Each number sits in a 16 by 12 box whose bottom is 5 px above an upper-row pin, or
            // whose top is 5 px below a lower-row pin, so the numbers stay clear of both rows.
            p.drawText(QRectF(at.x() - 8, pin <= 5 ? at.y() - 17 : at.y() + 5, 16, 12), Qt::AlignCenter,
                QString::number(pin));
        }
    }
}

// One line of a drawn terminal. Command lines show only a prompt in the drawing, and their text is
// laid over it by TerminalCommands. Output lines are painted in the mono font, Comment lines in
// the Chinese text font.
struct TermLine {
    enum Kind { Command, Output, Comment } Kind;
    QString Text;
};

// Geometry shared by TerminalHeight, TerminalRow and DrawTerminal: a 28 px title bar, 17 px per
// line and 12 px margins at both sides. Changing one value moves the drawn prompts and the
// overlaid commands together.
constexpr int TerminalTitleHeight = 28;
constexpr int TerminalLineHeight = 17;
constexpr int TerminalSidePad = 12;
const QColor TerminalCommandColour(0xf0, 0xf3, 0xf6);

int TerminalHeight(size_t lines)
{
    // The height is the title bar, one row per line and 10 px below the last. Six lines give 28 +
    // 6 × 17 + 10 = 140 px, the height figures 3 and 4 ask for.
    return TerminalTitleHeight + int(lines) * TerminalLineHeight + 10;
}

// Where line `index` of a terminal drawn into an area of this width stands,
// in the area's coordinates.
QRectF TerminalRow(qreal width, size_t index)
{
    return QRectF(TerminalSidePad, TerminalTitleHeight + 4 + qreal(index) * TerminalLineHeight,
        width - 2 * TerminalSidePad, TerminalLineHeight);
}

// The commands of a terminal, after their prompts: real text over the
// drawing, so that a reader can copy them into a terminal of their own.
std::vector<DocPicture::SelectableText> TerminalCommands(qreal width, const std::vector<TermLine>& lines)
{
    // This font must match the mono font DrawTerminal uses. The prompt width measured with it
    // decides where the copied text starts.
    const QFont mono = DocStyle::MonoFont(12);
    // Each command's rectangle starts after the width of "$ ", so the words follow the "$" that
    // DrawTerminal paints at the row's left edge, with one space between.
    const qreal prompt = QFontMetricsF(mono).horizontalAdvance(QStringLiteral("$ "));
    std::vector<DocPicture::SelectableText> commands;
    // The index i counts every line, not only commands, so each command keeps the row it has in
    // the drawing.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Kind == TermLine::Command) {
            // Only Command lines become selectable text. Output and comments stay part of the
            // picture and are not copied with the commands.
            commands.push_back({TerminalRow(width, i).adjusted(prompt, 0, 0, 0), lines[i].Text, mono, TerminalCommandColour});
        }
    }
    return commands;
}

// A terminal window with its lines; the commands themselves are left to
// TerminalCommands, only their prompts are drawn.
void DrawTerminal(QPainter& p, const QRectF& r, const QString& title, const std::vector<TermLine>& lines)
{
    // The body of the window is a dark rounded box with a 6 px radius, the same radius as the
    // title bar drawn over it.
    DocStyle::DrawBox(p, r, QColor(0x1e, 0x24, 0x2b), QColor(0x11, 0x15, 0x1a), 6);
    QPainterPath bar;
    // The bar is a rounded rectangle as tall as the title height, painted through a clip only 24
    // px high. Its top corners stay round while the rounding of its lower corners is mostly cut
    // away; save and restore keep the clip from reaching later drawing.
    bar.addRoundedRect(QRectF(r.left(), r.top(), r.width(), TerminalTitleHeight), 6, 6);
    p.save();
    p.setClipRect(QRectF(r.left(), r.top(), r.width(), 24));
    p.fillPath(bar, QColor(0x38, 0x41, 0x4b));
    p.restore();
    // Three coloured dots, 16 px apart, sit at the left of the bar, 12 px below the top.
    const QColor dots[] = {QColor(0xff, 0x5f, 0x57), QColor(0xfe, 0xbc, 0x2e), QColor(0x28, 0xc8, 0x40)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(dots[i]);
        p.drawEllipse(QPointF(r.left() + 14 + i * 16, r.top() + 12), 5, 5);
    }
    p.setPen(QColor(0xc8, 0xd0, 0xd8));
    // The title is centred in the same 24 px band the bar was clipped to.
    p.setFont(DocStyle::TextFont(DocLanguage::English, 11));
    p.drawText(QRectF(r.left(), r.top(), r.width(), 24), Qt::AlignCenter, title);

    const QFont mono = DocStyle::MonoFont(12);
    p.setFont(mono);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TermLine& line = lines[i];
        // TerminalRow gives rows relative to the terminal, so they are moved by r's top-left
        // before drawing.
        const QRectF row = TerminalRow(r.width(), i).translated(r.topLeft());
        switch (line.Kind) {
        case TermLine::Command:
            p.setPen(QColor(0x7e, 0xe7, 0x87));
            // A command gets only its prompt here; its words come from TerminalCommands as
            // separate text laid over this row.
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("$"));
            break;
        case TermLine::Output:
            p.setPen(QColor(0xb6, 0xc2, 0xcf));
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, line.Text);
            break;
        case TermLine::Comment:
            p.setPen(QColor(0x8b, 0x97, 0xa4));
            // The mono font is set once for all lines before the loop, so a Comment line must set
            // it back after switching to the text font, or every later line would be drawn in the
            // text font.
            p.setFont(DocStyle::TextFont(DocLanguage::Chinese, 12));
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, line.Text);
            p.setFont(mono);
            break;
        }
    }
}

// ---- figure 1: cabling -------------------------------------------------------------------------

void DrawLaptop(QPainter& p, const QRectF& screen)
{
    // The screen frame is drawn first; the light glass is inset 6 px and a white window, inset a
    // further 8 px, gets an 8 px header strip.
    DocStyle::DrawBox(p, screen, QColor(0x2b, 0x34, 0x40), QColor(0x1a, 0x20, 0x27), 6);
    const QRectF glass = screen.adjusted(6, 6, -6, -6);
    p.fillRect(glass, QColor(0xe9, 0xf0, 0xf8));
    // A small editor window on the screen.
    const QRectF win = glass.adjusted(8, 8, -8, -8);
    p.fillRect(win, Qt::white);
    p.fillRect(QRectF(win.left(), win.top(), win.width(), 8), DocStyle::HeaderFill());
    p.setPen(QPen(DocStyle::Accent(), 1.4));
    // The accent curve rises from near the window's lower left to its top centre and falls back to
    // its lower right.
    QPainterPath curve(QPointF(win.left() + 4, win.bottom() - 14));
    curve.cubicTo(QPointF(win.left() + 30, win.bottom() - 14), QPointF(win.center().x() - 10, win.top() + 14),
        QPointF(win.center().x(), win.top() + 16));
    curve.cubicTo(QPointF(win.center().x() + 10, win.top() + 18), QPointF(win.right() - 24, win.bottom() - 14),
        QPointF(win.right() - 4, win.bottom() - 14));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // The base is a trapezoid 10 px tall just under the screen. It reaches 10 px beyond the screen
    // at its top edge and 18 px at its lower edge.
    QPainterPath base;
    base.moveTo(screen.left() - 10, screen.bottom() + 2);
    base.lineTo(screen.right() + 10, screen.bottom() + 2);
    base.lineTo(screen.right() + 18, screen.bottom() + 12);
    base.lineTo(screen.left() - 18, screen.bottom() + 12);
    base.closeSubpath();
    p.setPen(QPen(QColor(0x6b, 0x75, 0x80), 1.0));
    p.setBrush(QColor(0xb8, 0xc1, 0xcb));
    p.drawPath(base);
}

// The USB plug sticks out 18 px left of body and a 24 px square D-sub plug sits right of it, both
// centred on the body's height. CablingSheet starts and ends its cables at these outer edges.
void DrawAdapter(QPainter& p, const QRectF& body)
{
    p.setPen(QPen(QColor(0x6b, 0x75, 0x80), 1.0));
    p.setBrush(QColor(0xc9, 0xcf, 0xd6));
    // The plug is drawn before the body box so that the box covers the plug's right edge.
    p.drawRect(QRectF(body.left() - 18, body.center().y() - 6, 18, 12)); // USB plug
    DocStyle::DrawBox(p, body, QColor(0x27, 0x49, 0x6d), QColor(0x17, 0x2d, 0x44), 6);
    p.setPen(Qt::white);
    p.setFont(DocStyle::TextFont(DocLanguage::English, 9, true));
    p.drawText(body, Qt::AlignCenter, QStringLiteral("USB\u2194RS232"));
    // The adapter end is a male plug; at 24 px wide it gets no pin numbers.
    DrawDb9(p, QRectF(body.right(), body.center().y() - 12, 24, 24).adjusted(0, 0, 0, 0), true);
}

void DrawProcessorRear(QPainter& p, const QRectF& r, DocLanguage l)
{
    // The panel is a vertical gradient from grey to darker grey with 4 px rounded corners.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x4a, 0x52, 0x5c));
    g.setColorAt(1, QColor(0x2c, 0x32, 0x39));
    p.setPen(QPen(QColor(0x1c, 0x20, 0x25), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    // RCA jacks
    p.setFont(DocStyle::TextFont(DocLanguage::English, 8, true));
    // Four jacks sit 22 px apart from 22 px in, 30 px below the top, alternately white and red,
    // each with a dark 2 px centre.
    for (int i = 0; i < 4; ++i) {
        const QPointF c(r.left() + 22 + i * 22, r.top() + 30);
        p.setPen(QPen(QColor(0x9a, 0xa4, 0xaf), 2.0));
        p.setBrush(i % 2 == 0 ? QColor(0xf0, 0xf0, 0xf0) : QColor(0xd3, 0x3b, 0x3b));
        p.drawEllipse(c, 6, 6);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 2, 2);
    }
    p.setPen(QColor(0xc8, 0xd0, 0xd8));
    p.drawText(QRectF(r.left() + 10, r.top() + 40, 90, 12), Qt::AlignCenter, QStringLiteral("AUDIO I/O"));
    // The serial port, highlighted.
    const QRectF port(r.left() + 112, r.top() + 20, 40, 22);
    // The amber frame reaches 18 px below the 22 px port (from 42 to 60 px below the panel's top).
    // The RS-232 label, drawn from 43 to 55 px, therefore sits inside the highlight.
    DocStyle::DrawBox(p, port.adjusted(-6, -5, 6, 18), QColor(0xd9, 0x91, 0x2b, 60), DocStyle::Amber(), 4);
    // The processor's port is drawn female, so the male plug of the adapter matches it in figure
    // 1.
    DrawDb9(p, port, false);
    p.setPen(QColor(0xff, 0xd2, 0x8a));
    p.drawText(QRectF(port.left() - 8, port.bottom() + 1, port.width() + 16, 12), Qt::AlignCenter, QStringLiteral("RS-232"));
    // Power inlet.
    const QRectF power(r.right() - 34, r.top() + 20, 22, 18);
    DocStyle::DrawBox(p, power, QColor(0x15, 0x18, 0x1c), QColor(0x9a, 0xa4, 0xaf), 3);
    p.setPen(QColor(0xc8, 0xd0, 0xd8));
    p.drawText(QRectF(power.left() - 10, power.bottom() + 3, power.width() + 20, 12), Qt::AlignCenter,
        Tr(l, {"电源", "POWER"}));
}

DocSheet CablingSheet(DocLanguage l)
{
    // Every sheet is made at LinkDocFigures::Width with a title in the chosen language, then
    // filled with a drawing and notes in the order they are added.
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图1  连接方式", "Figure 1  How the PC and the processor are cabled"}));
    // The drawing is 178 px tall: the caption pairs start at 122 and 141 px, and the 34 px detail
    // boxes end at 175 px.
    sheet.AddDrawing(178, [l](QPainter& p, const QRectF& a) {
        const QRectF screen(a.left() + 24, a.top() + 14, 120, 80);
        const QRectF adapter(a.left() + 232, a.top() + 60, 64, 26);
        const QRectF rear(a.left() + 390, a.top() + 40, 200, 64);
        // Cables are painted before the devices so the devices cover the cable ends. This one runs
        // from below the laptop's right side to the left edge of the USB plug, 18 px left of the
        // adapter body.
        DrawCable(p, QPointF(screen.right() + 14, screen.bottom() + 6), QPointF(adapter.left() - 18, adapter.center().y()),
            QColor(0x5d, 0x67, 0x72), 30);
        // The serial cable starts at the right edge of the adapter's 24 px D-sub plug. It ends at
        // rear + (132, 31), the centre of the 40 by 22 port that DrawProcessorRear places at left
        // + 112, top + 20.
        DrawCable(p, QPointF(adapter.right() + 24, adapter.center().y()), QPointF(rear.left() + 132, rear.top() + 31),
            QColor(0x3c, 0x5a, 0x78), 36);
        DrawLaptop(p, screen);
        DrawAdapter(p, adapter);
        DrawProcessorRear(p, rear, l);
        // One title and one detail for each device, centred on it. The laptop and adapter captions
        // are 176 px wide and the panel's caption is as wide as the panel.
        const struct {
            qreal Centre;
            qreal Width;
            QString Title;
            QString Detail;
        } captions[] = {
            {screen.center().x(), 176, Tr(l, {"电脑（Linux）", "PC running Linux"}),
                Tr(l, {"USB口或自带串口", "USB port or built-in serial port"})},
            {adapter.center().x() + 4, 176, Tr(l, {"USB转RS-232转换器", "USB to RS-232 adapter"}), QStringLiteral("/dev/ttyUSB0")},
            {rear.center().x(), rear.width(), Tr(l, {"处理器后面板", "Processor, rear panel"}),
                Tr(l, {"RS-232 接口（9针）", "RS-232 socket (9 pins)"})},
        };
        // Titles are bold 12 px in ink; details use the muted defaults and wrap within 34 px,
        // enough for two lines.
        for (const auto& c : captions) {
            Caption(p, QRectF(c.Centre - c.Width / 2, a.top() + 122, c.Width, 18), c.Title, l, 12, true, DocStyle::Ink());
            Caption(p, QRectF(c.Centre - c.Width / 2, a.top() + 141, c.Width, 34), c.Detail, l);
        }
        // The cable's label sits above the drawing's middle, and a dotted accent line leads from
        // under it down toward the serial cable.
        Caption(p, QRectF(a.left() + 300, a.top() + 10, 120, 16), Tr(l, {"RS-232 串口线", "RS-232 cable"}), l, 11, false,
            DocStyle::Accent());
        p.setPen(QPen(DocStyle::Accent(), 1.0, Qt::DotLine));
        p.drawLine(QPointF(a.left() + 360, a.top() + 28), QPointF(a.left() + 352, a.top() + 84));
    });
    sheet.AddNote(Tr(l, {"电脑有自带串口时（/dev/ttyS0），可直接用串口线连接，不需要转换器。串口线在9600波特率下可长达15米。",
        "A PC with a built-in serial port (/dev/ttyS0) takes the cable directly, without an adapter. At 9600 baud the "
        "cable may be up to 15 m long."}));
    return sheet;
}

// ---- figure 2: wiring ------------------------------------------------------------------------------

DocSheet WiringSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图2  串口线接线", "Figure 2  Serial cable wiring"}));
    // One wire of the three-wire cable, with the signal names seen from each end; the names swap
    // between ends for the two data lines.
    struct Wire {
        int Pin;
        const char* PcSignal;
        const char* UnitSignal;
        QColor Colour;
        int Direction; // +1 towards the processor, -1 towards the PC, 0 none
    };
    // static keeps the table alive for the drawing callback, which reads it without capturing it.
    // The order TXD, RXD, GND is also the order of the captions in what further down.
    static const Wire wires[] = {
        {3, "TXD", "RXD", QColor(0xd9, 0x7a, 0x1b), +1},
        {2, "RXD", "TXD", QColor(0x1c, 0x64, 0xc8), -1},
        {5, "GND", "GND", QColor(0x8a, 0x94, 0x9f), 0},
    };
    sheet.AddDrawing(134, [l](QPainter& p, const QRectF& a) {
        // The plug with the three pins in use.
        const QRectF plug(a.left() + 4, a.top() + 34, 150, 62);
        // Each wire's pin and colour marks the plug, so pins 3, 2 and 5 show in their wire colours
        // and the others keep the male gold.
        std::vector<std::pair<int, QColor>> marked;
        for (const Wire& w : wires) {
            marked.emplace_back(w.Pin, w.Colour);
        }
        DrawDb9(p, plug, true, marked);
        Caption(p, QRectF(plug.left() - 4, a.top() + 4, plug.width() + 8, 26), Tr(l, {"电脑端（9针插头）", "PC side (9-pin plug)"}),
            l, 12, true, DocStyle::Ink());
        Caption(p, QRectF(plug.left() - 4, plug.bottom() + 8, plug.width() + 8, 30),
            Tr(l, {"从插头正面看", "seen from the front"}), l, 10);

        // Terminal blocks of both ends, joined by straight wires.
        const qreal rowH = 28;
        // Both blocks are three 28 px rows plus 8 px, 92 px tall, and share their top with the
        // plug, so the rows line up across the picture.
        const QRectF pcBlock(a.left() + 186, a.top() + 34, 92, rowH * 3 + 8);
        const QRectF unitBlock(a.right() - 122, a.top() + 34, 122, rowH * 3 + 8);
        DocStyle::DrawBox(p, pcBlock, QColor(0x27, 0x49, 0x6d), QColor(0x17, 0x2d, 0x44), 6);
        DocStyle::DrawBox(p, unitBlock, QColor(0x36, 0x3d, 0x45), QColor(0x1c, 0x20, 0x25), 6);
        Caption(p, QRectF(pcBlock.left() - 20, a.top() + 4, pcBlock.width() + 40, 26), Tr(l, {"针脚", "Pin"}), l, 12, true,
            DocStyle::Ink());
        Caption(p, QRectF(unitBlock.left() - 20, a.top() + 4, unitBlock.width() + 40, 26),
            Tr(l, {"处理器 RS-232", "Processor RS-232"}), l, 12, true, DocStyle::Ink());
        const QFont mono = DocStyle::MonoFont(12, true);
        for (size_t i = 0; i < std::size(wires); ++i) {
            const Wire& w = wires[i];
            // Row i is centred 4 + 28 × (i + 0.5) px below the block top: 18, 46 and 74 px for
            // TXD, RXD and GND.
            const qreal y = pcBlock.top() + 4 + rowH * (qreal(i) + 0.5);
            p.setFont(mono);
            p.setPen(Qt::white);
            p.drawText(QRectF(pcBlock.left() + 10, y - 10, pcBlock.width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("%1  %2").arg(w.Pin).arg(QLatin1String(w.PcSignal)));
            p.drawText(QRectF(unitBlock.left() + 24, y - 10, unitBlock.width() - 30, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QLatin1String(w.UnitSignal));
            const QPointF left(pcBlock.right() + 1, y);
            const QPointF right(unitBlock.left() - 1, y);
            // Direction picks the drawing: +1 points from the PC block to the processor block, -1
            // the other way, and 0 gives a plain line for ground.
            if (w.Direction > 0) {
                DocStyle::DrawArrow(p, QPolygonF{left, right}, w.Colour, 2.4, 9);
            } else if (w.Direction < 0) {
                DocStyle::DrawArrow(p, QPolygonF{right, left}, w.Colour, 2.4, 9);
            } else {
                p.setPen(QPen(w.Colour, 2.4));
                p.drawLine(left, right);
            }
            // A dot is drawn at both ends of each wire, just inside each block.
            for (const QPointF& end : {QPointF(pcBlock.right() - 8, y), QPointF(unitBlock.left() + 10, y)}) {
                p.setPen(Qt::NoPen);
                p.setBrush(w.Colour);
                p.drawEllipse(end, 4, 4);
            }
            // Indexed by i, so these captions must stay in the same order as wires; the caption
            // sits 19 px above the wire and spans the gap between the blocks.
            const Text what[] = {{"发送数据", "transmit data"}, {"接收数据", "receive data"}, {"信号地", "signal ground"}};
            Caption(p, QRectF(left.x(), y - 19, right.x() - left.x(), 16), Tr(l, what[i]), l, 10, false, w.Colour,
                Qt::AlignHCenter | Qt::AlignTop);
        }
    });
    // The table repeats the drawing in words. Its column widths 18, 14, 22 and 46 add up to 100,
    // as do those of the tables in figures 3 and 8.
    sheet.AddTable({{Tr(l, {"电脑端针脚", "PC pin"}), 18, true}, {Tr(l, {"信号", "Signal"}), 14, true},
                       {Tr(l, {"方向", "Direction"}), 22}, {Tr(l, {"处理器端", "Processor"}), 46}},
        {
            {QStringLiteral("3"), QStringLiteral("TXD"), Tr(l, {"电脑 → 处理器", "PC → processor"}),
                Tr(l, {"接处理器的 RXD（接收）", "to the processor's RXD (receive)"})},
            {QStringLiteral("2"), QStringLiteral("RXD"), Tr(l, {"处理器 → 电脑", "processor → PC"}),
                Tr(l, {"接处理器的 TXD（发送）", "from the processor's TXD (send)"})},
            {QStringLiteral("5"), QStringLiteral("GND"), Tr(l, {"—", "—"}), Tr(l, {"信号地", "signal ground"})},
        });
    sheet.AddNote(Tr(l, {"针脚1、4、6、7、8、9（握手线）不使用。随机附带的串口线已按此接好；自制线或其他线不通时，可串接一个交叉（null-modem）转接头，它交换针脚2和3。",
        "Pins 1, 4, 6, 7, 8 and 9 (handshake lines) are not used. The cable that comes with the processor is wired like "
        "this. If another cable does not work, add a null-modem adapter, which swaps pins 2 and 3."}));
    return sheet;
}

// ---- figures 3 and 4: Linux device and access rights -------------------------------------------

DocSheet DeviceSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图3  在Linux下找到串口", "Figure 3  Finding the serial port under Linux"}));
    // A sample session: each command is followed by the output it could give.
    const std::vector<TermLine> lines = {
        {TermLine::Command, QStringLiteral("ls /dev/ttyS* /dev/ttyUSB* /dev/ttyACM* 2>/dev/null")},
        {TermLine::Output, QStringLiteral("/dev/ttyS0  /dev/ttyS1  /dev/ttyUSB0")},
        {TermLine::Command, QStringLiteral("sudo dmesg | grep tty | tail -n 1")},
        {TermLine::Output, QStringLiteral("[  812.402118] usb 1-2: ch341-uart converter now attached to ttyUSB0")},
        {TermLine::Command, QStringLiteral("ls /dev/serial/by-id/")},
        {TermLine::Output, QStringLiteral("usb-1a86_USB_Serial-if00-port0")},
    };
    // The height comes from the line count, and the lines are captured by value so the callback
    // still holds them after this function returns. The overlay is laid out for the sheet's inner
    // width, so it lines up with the prompts only when the callback's area has that width.
    sheet.AddDrawing(
        TerminalHeight(lines.size()),
        [lines](QPainter& p, const QRectF& a) { DrawTerminal(p, a, QStringLiteral("Terminal"), lines); }, {},
        TerminalCommands(sheet.InnerWidth(), lines));
    sheet.AddTable({{Tr(l, {"设备名", "Device"}), 40, true}, {Tr(l, {"是什么", "What it is"}), 60}},
        {
            {QStringLiteral("/dev/ttyS0, /dev/ttyS1"), Tr(l, {"电脑自带的串口（Windows下的COM1、COM2）", "serial ports built into the PC (COM1, COM2 on Windows)"})},
            {QStringLiteral("/dev/ttyUSB0, /dev/ttyUSB1 \u2026"), Tr(l, {"USB转串口转换器（FTDI、PL2303、CH340、CP210x）", "USB to serial adapters (FTDI, PL2303, CH340, CP210x)"})},
            {QStringLiteral("/dev/ttyACM0 \u2026"), Tr(l, {"调制解调器类的USB串口设备", "USB serial devices of the modem class"})},
        });
    sheet.AddNote(Tr(l, {"插入转换器后运行 dmesg，最后一行会给出新设备的名称。编辑软件会逐个尝试找到的所有串口，不需要手动选择；知道设备名便于检查接线和权限。",
        "Plug the adapter in and run dmesg: the last line names the new device. The editor tries every serial port it "
        "finds, so there is nothing to choose; knowing the name helps when you check the cable and the access rights."}));
    return sheet;
}

// Same terminal pattern as figure 3, plus a comment line that shows the log-out step between the
// commands.
DocSheet RightsSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图4  串口的使用权限", "Figure 4  Access rights to the serial port"}));
    const std::vector<TermLine> lines = {
        {TermLine::Command, QStringLiteral("ls -l /dev/ttyUSB0")},
        {TermLine::Output, QStringLiteral("crw-rw---- 1 root dialout 188, 0  3\u6708  3 09:12 /dev/ttyUSB0")},
        {TermLine::Command, QStringLiteral("sudo usermod -aG dialout $USER")},
        {TermLine::Comment, Tr(l, {"# 注销并重新登录后再检查：", "# log out and in again, then check:"})},
        {TermLine::Command, QStringLiteral("groups")},
        {TermLine::Output, QStringLiteral("karaoke adm dialout cdrom sudo audio video plugdev")},
    };
    // The listing's date column differs by language, so the English sheet replaces the second line
    // in its own copy. The copy, not lines, is drawn and overlaid.
    std::vector<TermLine> shown = lines;
    if (l == DocLanguage::English) {
        shown[1].Text = QStringLiteral("crw-rw---- 1 root dialout 188, 0 Mar  3 09:12 /dev/ttyUSB0");
    }
    sheet.AddDrawing(
        TerminalHeight(shown.size()),
        [shown](QPainter& p, const QRectF& a) { DrawTerminal(p, a, QStringLiteral("Terminal"), shown); }, {},
        TerminalCommands(sheet.InnerWidth(), shown));
    sheet.AddNote(Tr(l, {"串口设备属于 dialout 组，只有该组的用户才能读写。没有权限时编辑软件无法打开串口，只能跳过它；没有找到处理器时，查找窗口最后显示“连接中断”。加入 dialout 组只需做一次。",
        "Serial devices belong to the group dialout, and only its members may read and write them. Without it the editor "
        "cannot open the port and has to skip it; when it finds the processor nowhere, the scan window ends with \"Link "
        "Broken\". Joining dialout is needed once only."}));
    sheet.AddNote(Tr(l, {"有些发行版的 ModemManager 会在转换器刚插入时短暂占用它；如果刚插入时查找失败，请等几秒再重新扫描，或停用 ModemManager。",
        "On some systems ModemManager holds a freshly plugged adapter for a few seconds; if a scan right after plugging "
        "in fails, wait a moment and scan again, or disable ModemManager."}));
    return sheet;
}

// ---- figure 5: the Connect menu ------------------------------------------------------------------

DocSheet MenuSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图5  从菜单开始连接", "Figure 5  Connecting from the menu"}));
    // The menu rectangles come from MenuBar, measured in this language's font. The callback
    // captures the whole picture by value so it can use them when it paints.
    const LinkDocFigures::MenuBarPicture menuBar = LinkDocFigures::MenuBar(l);
    QStringList texts;
    for (const auto& [caption, place] : menuBar.Menus) {
        texts << caption;
    }
    texts << menuBar.ConnectItems;
    sheet.AddDrawing(158, [l, menuBar](QPainter& p, const QRectF& a) {
        // MenuBar gives every rectangle relative to (0,0), so each one is moved by a's top-left
        // before drawing.
        const QRectF win = menuBar.Window.translated(a.topLeft());
        DocStyle::DrawBox(p, win, QColor(0x1b, 0x22, 0x2a), QColor(0x10, 0x14, 0x19), 6);
        Caption(p, QRectF(win.left() + 10, win.top() + 4, win.width() - 20, 18),
            QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M"), DocLanguage::English, 11, false,
            QColor(0xc8, 0xd0, 0xd8), Qt::AlignLeft | Qt::AlignVCenter);
        p.fillRect(menuBar.Bar.translated(a.topLeft()), QColor(0xf3, 0xf5, 0xf7));
        QRectF open;
        // Menu 1 is the second caption, the Connect menu, shown open: it is filled with the accent
        // colour, its caption turns white, and its rectangle is kept in open to anchor the
        // submenu.
        for (size_t i = 0; i < menuBar.Menus.size(); ++i) {
            const QRectF item = menuBar.Menus[i].second.translated(a.topLeft());
            if (i == 1) {
                p.fillRect(item, DocStyle::Accent());
                open = item;
            }
            Caption(p, item, menuBar.Menus[i].first, l, 12, false, i == 1 ? Qt::white : DocStyle::Ink(), Qt::AlignCenter);
        }
        // The window's page buttons, under the menu.
        const QStringList pages = l == DocLanguage::Chinese
            ? QStringList{QStringLiteral("增益"), QStringLiteral("音乐"), QStringLiteral("话筒"), QStringLiteral("效果"),
                  QStringLiteral("主输出"), QStringLiteral("中置"), QStringLiteral("超低音"), QStringLiteral("辅助")}
            : QStringList{QStringLiteral("Gain"), QStringLiteral("Music"), QStringLiteral("Mic"), QStringLiteral("Effect"),
                  QStringLiteral("LR"), QStringLiteral("Center"), QStringLiteral("Woofer"), QStringLiteral("Aux")};
        // Eight buttons share the window width less two 10 px margins and seven 4 px gaps. For the
        // 380 px window each is (380 − 20 − 28) / 8 = 41.5 px wide.
        const qreal pageW = (win.width() - 20 - 7 * 4) / 8.0;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QRectF b(win.left() + 10 + qreal(i) * (pageW + 4), win.bottom() - 34, pageW, 24);
            DocStyle::DrawBox(p, b, QColor(0x2e, 0x3a, 0x47), QColor(0x46, 0x55, 0x65), 3);
            // The first page's caption is drawn green and the others white.
            Caption(p, b, pages[i], l, 10, true, i == 0 ? QColor(0x7c, 0xfc, 0x00) : Qt::white, Qt::AlignCenter);
        }
        // The open submenu.
        const QRectF menu(open.left(), open.bottom(), 150, 62);
        // The shadow is the menu's rectangle offset 3 px right and down in translucent black,
        // drawn before the menu so only its edge shows.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRect(menu.translated(3, 3));
        DocStyle::DrawBox(p, menu, Qt::white, DocStyle::Frame(), 2);
        // The first item is shown highlighted, with the pointer resting on it.
        const QRectF first(menu.left() + 2, menu.top() + 3, menu.width() - 4, 24);
        p.fillRect(first, DocStyle::AccentSoft());
        Caption(p, first.adjusted(12, 0, 0, 0), menuBar.ConnectItems.at(0), l, 12, true, DocStyle::Ink(),
            Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(QPen(DocStyle::Rule(), 1.0));
        // The half-pixel offset puts the 1 px separator on a single pixel row instead of spreading
        // it over two.
        p.drawLine(QPointF(menu.left() + 6, menu.top() + 31.5), QPointF(menu.right() - 6, menu.top() + 31.5));
        Caption(p, QRectF(menu.left() + 14, menu.top() + 35, menu.width() - 16, 24), menuBar.ConnectItems.at(1), l, 12,
            false, DocStyle::Ink(), Qt::AlignLeft | Qt::AlignVCenter);
        // The mouse pointer on the first item.
        QPolygonF pointer;
        const QPointF tip(first.right() - 40, first.center().y() + 2);
        // The pointer is an arrow outline of seven points starting from its tip, 40 px left of the
        // item's right edge.
        pointer << tip << tip + QPointF(0, 17) << tip + QPointF(4.5, 13) << tip + QPointF(8, 20) << tip + QPointF(10.5, 19)
                << tip + QPointF(7, 12) << tip + QPointF(12.5, 12);
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(Qt::white);
        p.drawPolygon(pointer);

        // Call-outs on the right.
        const QRectF notes(win.right() + 18, a.top() + 6, a.right() - win.right() - 18, a.height() - 12);
        // Numbered call-outs to the right of the window, which explain the scan at start-up and
        // the one menu item that both connects and disconnects.
        const QString lines[] = {
            Tr(l, {"① 程序启动后会自动查找处理器。", "① The editor looks for the processor by itself when it starts."}),
            Tr(l, {"② 以后要重新查找，选择“联机 → 联机”。", "② To look again later, choose Connect → Connect."}),
            Tr(l, {"③ 连接后同一菜单项显示“断开”，用来断开连接。", "③ While connected the same item reads Disconnect."}),
        };
        // Each call-out is measured at the notes' width in the same 12 px font Caption uses, so y
        // moves down by its wrapped height plus 10 px and the call-outs never overlap.
        qreal y = notes.top();
        for (const QString& line : lines) {
            const int h = DocStyle::TextHeight(line, DocStyle::TextFont(l, 12), int(notes.width()));
            Caption(p, QRectF(notes.left(), y, notes.width(), h + 2), line, l, 12, false, DocStyle::Ink(), Qt::AlignLeft);
            y += h + 10;
        }
    });
    return sheet;
}

// ---- figure 6: how the editor looks for the processor --------------------------------------------

enum class Shape { Terminal, Step, Decision, Bad, Good };

// Colours follow the shape: header fill for Start, soft accent for steps, amber diamonds for
// questions, red for failures and green for success. Terminal and Good boxes get a radius of half
// their height, which makes them pills, and the others 5 px.
void DrawNode(QPainter& p, const QRectF& r, Shape shape, const QString& text, DocLanguage l)
{
    QColor fill = Qt::white;
    QColor border = DocStyle::Frame();
    switch (shape) {
    case Shape::Terminal:
        fill = DocStyle::HeaderFill();
        border = DocStyle::HeaderFill();
        break;
    case Shape::Step:
        fill = DocStyle::AccentSoft();
        border = QColor(0x8f, 0xb3, 0xe6);
        break;
    case Shape::Decision:
        fill = QColor(0xfd, 0xf1, 0xdc);
        border = DocStyle::Amber();
        break;
    case Shape::Bad:
        fill = QColor(0xfb, 0xe4, 0xe2);
        border = DocStyle::Warn();
        break;
    case Shape::Good:
        fill = QColor(0xe0, 0xf3, 0xe7);
        border = DocStyle::Good();
        break;
    }
    if (shape == Shape::Decision) {
        QPolygonF diamond;
        diamond << QPointF(r.center().x(), r.top()) << QPointF(r.right(), r.center().y())
                << QPointF(r.center().x(), r.bottom()) << QPointF(r.left(), r.center().y());
        p.setPen(QPen(border, 1.2));
        p.setBrush(fill);
        p.drawPolygon(diamond);
    } else {
        DocStyle::DrawBox(p, r, fill, border, shape == Shape::Terminal || shape == Shape::Good ? r.height() / 2 : 5);
    }
    // A diamond narrows toward its corners, so its text keeps 20 % of the width clear at each side
    // (32 px of a 160 px diamond); boxes keep 8 px.
    const QRectF textRect = shape == Shape::Decision ? r.adjusted(r.width() * 0.2, 4, -r.width() * 0.2, -4) : r.adjusted(8, 2, -8, -2);
    // Only the Start node has bold text, and its text is white on the header fill; all others use
    // ink.
    DocStyle::DrawCentredText(p, textRect, text, DocStyle::TextFont(l, 11, shape == Shape::Terminal),
        shape == Shape::Terminal ? Qt::white : DocStyle::Ink());
}

void Label(QPainter& p, QPointF at, const QString& text, DocLanguage l)
{
    p.setFont(DocStyle::TextFont(l, 10, true));
    p.setPen(DocStyle::Muted());
    // Labels are bold muted 10 px text in a fixed 60 by 14 box whose top-left is at.
    p.drawText(QRectF(at.x(), at.y(), 60, 14), Qt::AlignLeft | Qt::AlignVCenter, text);
}

DocSheet ScanSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图6  编辑软件如何查找处理器", "Figure 6  How the editor looks for the processor"}));
    // The words of the chart: a port that cannot be opened is passed by like
    // one that does not answer, and the scan goes on to the next port.
    const QString startText = Tr(l, {"开始查找", "Start"});
    // Texts with "\n" break where the diamonds need them, and the last line of noneText tells the
    // two failure messages apart.
    const QString listText = Tr(l, {"列出 /dev 下的串口", "List the serial ports under /dev"});
    const QString openText = Tr(l, {"打开下一个串口（9600 8N1）", "Open the next port (9600 8N1)"});
    const QString openedText = Tr(l, {"串口\n打开了？", "Port\nopened?"});
    const QString skipText = Tr(l, {"否：跳过，试下一个", "no: skip it, try the next"});
    const QString probeText = Tr(l, {"向地址1发送探测 10h", "Send the probe 10h to address 1"});
    const QString answerText = Tr(l, {"100毫秒内\n有应答？", "Answer within\n100 ms?"});
    const QString moreText = Tr(l, {"还有\n串口？", "More\nports?"});
    const QString noneText = Tr(l, {"“未找到设备。”\n（有串口打不开时为“连接中断”）\n可重新扫描，或点“演示”离线工作",
        "\"No Device found.\"\n(\"Link Broken\" when a port could not be opened)\nScan again, or Demo to work offline"});
    const QString identityText = Tr(l, {"读取型号与版本（须为 Sorvanta V030）", "Check model and version (must be Sorvanta V030)"});
    const QString refusedText = Tr(l, {"“设备型号不符！”或“设备版本不符！”", "\"Unit's Type Error !!\" or \"Unit's Version Error !!\""});
    const QString readText = Tr(l, {"读取锁定状态、预设名称和全部参数（显示进度窗口）", "Read the lock status, preset names and all parameters (progress window)"});
    const QString doneText = Tr(l, {"已连接：每项修改立即发送", "Connected: every change is sent at once"});
    const QString yes = Tr(l, {"是", "yes"});
    const QString no = Tr(l, {"否", "no"});
    const QString nextText = Tr(l, {"是：下一个", "yes: next"});
    // The list holds every text the chart draws and goes to the sheet with the drawing.
    const QStringList texts{startText, listText, openText, openedText, skipText, probeText, answerText, moreText, noneText,
        identityText, refusedText, readText, doneText, yes, no, nextText};
    // The main path runs down the column at cx, from Start at the top to the last box, which ends
    // at 500 of the 506 px. The port loop sits in a right-hand column at rx, and the refusal box
    // at the far left.
    sheet.AddDrawing(506, [=](QPainter& p, const QRectF& a) {
        const qreal cx = a.left() + 274;
        const qreal w = 250;
        const QRectF start(cx - 70, a.top(), 140, 28);
        const QRectF list(cx - w / 2, a.top() + 44, w, 34);
        const QRectF open(cx - w / 2, a.top() + 94, w, 34);
        const QRectF opened(cx - 80, a.top() + 144, 160, 56);
        const QRectF probe(cx - w / 2, a.top() + 216, w, 34);
        const QRectF answer(cx - 95, a.top() + 266, 190, 60);
        const QRectF identity(cx - w / 2, a.top() + 342, w, 40);
        const QRectF read(cx - w / 2, a.top() + 398, w, 44);
        const QRectF done(cx - w / 2, a.top() + 460, w, 40);
        // The right-hand column is centred 90 px in from the right edge; More and the no-device
        // box are both centred on it.
        const qreal rx = a.right() - 90;
        const QRectF more(rx - 72, a.top() + 266, 144, 60);
        const QRectF none(rx - 90, a.top() + 350, 180, 92);
        const QRectF refused(a.left(), a.top() + 330, 128, 64);
        // Where the skipped port joins the path of a port that gave no answer.
        const qreal joinX = std::round((answer.right() + more.left()) / 2) + 0.5;

        // Every downward arrow of the main path runs along cx from the bottom of one box to the
        // top of the next.
        const QColor line = QColor(0x6b, 0x7c, 0x8f);
        auto down = [&](const QRectF& from, const QRectF& to) {
            DocStyle::DrawArrow(p, QPolygonF{QPointF(cx, from.bottom()), QPointF(cx, to.top())}, line);
        };
        down(start, list);
        down(list, open);
        down(open, opened);
        down(opened, probe);
        down(probe, answer);
        down(answer, identity);
        down(identity, read);
        down(read, done);
        // The yes labels sit just right of the downward arrows leaving the two questions.
        Label(p, QPointF(cx + 6, opened.bottom() + 1), yes, l);
        Label(p, QPointF(cx + 6, answer.bottom() + 2), yes, l);
        // No answer: are there more ports?
        DocStyle::DrawArrow(p, QPolygonF{QPointF(answer.right(), answer.center().y()), QPointF(more.left(), more.center().y())}, line);
        Label(p, QPointF(answer.right() + 6, answer.center().y() - 16), no, l);
        // A port that cannot be opened: passed by, on to the same question.
        DocStyle::DrawArrow(p, QPolygonF{QPointF(opened.right(), opened.center().y()), QPointF(joinX, opened.center().y()),
                                   QPointF(joinX, more.center().y() - 1)},
            DocStyle::Warn());
        // The red skip path runs from the right of Port opened? to joinX, which is rounded to a
        // whole pixel plus 0.5 so its vertical stroke stays sharp. It then goes down to one pixel
        // above More's centre line, the line the no-answer arrow follows, since Answer and More
        // share top and height.
        p.setFont(DocStyle::TextFont(l, 10, true));
        p.setPen(DocStyle::Warn());
        p.drawText(QRectF(opened.right() + 6, opened.center().y() - 16, more.center().x() - opened.right() - 12, 14),
            Qt::AlignLeft | Qt::AlignVCenter, skipText);
        // A yes to More ports? goes up from the question's top to the height of Open the next
        // port, then left into its right side, closing the loop over the remaining ports.
        DocStyle::DrawArrow(p, QPolygonF{QPointF(more.center().x(), more.top()), QPointF(more.center().x(), open.center().y()),
                                   QPointF(open.right(), open.center().y())},
            line);
        Label(p, QPointF(more.center().x() + 6, more.top() - 18), nextText, l);
        // A no leads down into the failure box, which names both endings of a scan.
        DocStyle::DrawArrow(p, QPolygonF{QPointF(more.center().x(), more.bottom()), QPointF(more.center().x(), none.top())}, line);
        Label(p, QPointF(more.center().x() + 6, more.bottom() + 2), no, l);
        // A unit of another kind.
        DocStyle::DrawArrow(p, QPolygonF{QPointF(identity.left(), identity.center().y()),
                                   QPointF(refused.right(), identity.center().y())},
            DocStyle::Warn());

        // The nodes are drawn last so their fills cover the ends of the arrows beneath them.
        DrawNode(p, start, Shape::Terminal, startText, l);
        DrawNode(p, list, Shape::Step, listText, l);
        DrawNode(p, open, Shape::Step, openText, l);
        DrawNode(p, opened, Shape::Decision, openedText, l);
        DrawNode(p, probe, Shape::Step, probeText, l);
        DrawNode(p, answer, Shape::Decision, answerText, l);
        DrawNode(p, more, Shape::Decision, moreText, l);
        DrawNode(p, none, Shape::Bad, noneText, l);
        DrawNode(p, identity, Shape::Step, identityText, l);
        DrawNode(p, refused, Shape::Bad, refusedText, l);
        DrawNode(p, read, Shape::Step, readText, l);
        DrawNode(p, done, Shape::Good, doneText, l);
    }, texts);
    sheet.AddNote(Tr(l, {"串口打不开（没有权限，或被其他程序占用）时，编辑软件跳过它，继续尝试下一个串口。所有串口都没有找到处理器时，查找窗口显示“未找到设备。”；其中有串口打不开时改为显示“连接中断”。处理器启用了操作锁定时，读取参数之前会要求输入密码。",
        "A port that cannot be opened (no access right, or another program holds it) is skipped and the editor tries the "
        "next one. When no port leads to the processor the scan window says \"No Device found.\", or \"Link Broken\" "
        "when one of the ports could not be opened. When the processor's operation lock is on, the editor asks for the "
        "password before it reads the parameters."}));
    return sheet;
}

// ---- figure 7: what travels on the line while connecting ----------------------------------------

DocSheet SequenceSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图7  连接过程中线路上的通信", "Figure 7  What travels on the line while connecting"}));
    // Request is true for a message from the PC to the processor, and What is the pair of texts
    // for its description.
    struct Message {
        bool Request;
        const char* Code;
        Text What;
    };
    const Message messages[] = {
        {true, "10h", {"探测", "probe"}},
        {false, "10h", {"我在这里（带设备地址）", "here I am (with the unit's address)"}},
        {true, "13h", {"读取型号与版本", "identify"}},
        {false, "13h", {"“Sorvanta V030…”", "\"Sorvanta V030...\""}},
        {true, "2Ch", {"锁定状态", "lock status"}},
        {false, "2Ch", {"未锁定 / 已锁定", "unlocked / locked"}},
        {true, "22h", {"预设标志", "preset flags"}},
        {false, "22h", {"哪些预设已存储", "which presets are stored"}},
        {true, "14h", {"当前预设", "current preset"}},
        {false, "14h", {"F01 或 U01–U16", "F01 or U01–U16"}},
        {true, "29h \u00d716", {"预设名称 0–15", "preset names 0–15"}},
        {false, "29h \u00d716", {"名称", "names"}},
        {true, "27h \u00d79", {"参数块 0–8", "parameter blocks 0–8"}},
        {false, "24h \u00d79", {"全部参数", "all parameters"}},
    };
    const int rowH = 21;
    // The height is 44 px of header, one 21 px row per message, 20 px for the polling band, two
    // poll rows and 8 px spare: 44 + 14 × 21 + 20 + 42 + 8 = 408 px.
    const int height = 44 + int(std::size(messages)) * rowH + 20 + 2 * rowH + 8;
    // The lambda captures the messages array by value, which copies its elements, so the callback
    // does not depend on this function's locals.
    sheet.AddDrawing(height, [l, messages, rowH](QPainter& p, const QRectF& a) {
        // The two lifelines run 96 px in from each side, under their headers, down to the bottom
        // of the area.
        const qreal pcX = a.left() + 96;
        const qreal unitX = a.right() - 96;
        const QRectF pcHead(pcX - 80, a.top(), 160, 30);
        const QRectF unitHead(unitX - 80, a.top(), 160, 30);
        DocStyle::DrawBox(p, pcHead, DocStyle::HeaderFill(), DocStyle::HeaderFill(), 5);
        DocStyle::DrawBox(p, unitHead, QColor(0x36, 0x3d, 0x45), QColor(0x36, 0x3d, 0x45), 5);
        DocStyle::DrawCentredText(p, pcHead, Tr(l, {"电脑（编辑软件）", "PC (editor)"}), DocStyle::TextFont(l, 12, true), Qt::white);
        DocStyle::DrawCentredText(p, unitHead, Tr(l, {"处理器", "Processor"}), DocStyle::TextFont(l, 12, true), Qt::white);
        const qreal bottom = a.bottom();
        p.setPen(QPen(DocStyle::Frame(), 1.5, Qt::DashLine));
        p.drawLine(QPointF(pcX, pcHead.bottom()), QPointF(pcX, bottom));
        p.drawLine(QPointF(unitX, unitHead.bottom()), QPointF(unitX, bottom));

        const QFont mono = DocStyle::MonoFont(11, true);
        const QFont text = DocStyle::TextFont(l, 11);
        qreal y = a.top() + 44;
        // arrow draws one row at y and then advances y by rowH, so rows appear in call order.
        // Requests run in the accent colour from the PC line to the processor line, replies in
        // green the other way.
        const auto arrow = [&](bool request, const QString& code, const QString& what, bool dashed) {
            const QColor colour = request ? DocStyle::Accent() : DocStyle::Good();
            const QPointF from(request ? pcX : unitX, y + 12);
            const QPointF to(request ? unitX : pcX, y + 12);
            // A dashed arrow stops its dashes 7 px short and draws the head on a solid 9 px stub,
            // so the dash pattern cannot leave a gap at the arrowhead.
            if (dashed) {
                p.setPen(QPen(colour, 1.4, Qt::DashLine));
                p.drawLine(from, to + QPointF(request ? -7 : 7, 0));
                DocStyle::DrawArrow(p, QPolygonF{to + QPointF(request ? -9 : 9, 0), to}, colour, 1.4, 7);
            } else {
                DocStyle::DrawArrow(p, QPolygonF{from, to}, colour, 1.4, 7);
            }
            const QFontMetricsF fm(mono);
            const qreal codeW = fm.horizontalAdvance(code) + 8;
            // The label spans the space between the lifelines less 20 px at each side and ends
            // just above the arrow, which is drawn 12 px below y.
            const QRectF label(pcX + 20, y - 3, unitX - pcX - 40, 14);
            p.setFont(mono);
            p.setPen(colour);
            // Requests start at the left of the label area. A reply starts codeW plus the width of
            // its text before label.right, so it ends 20 px short of the processor's lifeline.
            const qreal left = request ? label.left() : label.right() - codeW - QFontMetricsF(text).horizontalAdvance(what);
            p.drawText(QRectF(left, label.top(), codeW, label.height()), Qt::AlignLeft | Qt::AlignVCenter, code);
            p.setFont(text);
            p.setPen(DocStyle::Ink());
            p.drawText(QRectF(left + codeW, label.top(), label.width(), label.height()), Qt::AlignLeft | Qt::AlignVCenter, what);
            y += rowH;
        };
        // Every request is drawn solid and every reply dashed.
        for (const Message& m : messages) {
            arrow(m.Request, QString::fromUtf8(m.Code), Tr(l, m.What), !m.Request);
        }
        // Then the status polls.
        const QRectF band(pcX + 4, y + 1, unitX - pcX - 8, 16);
        // The band is drawn where the next row would start, 1 px below y, and spans the lifelines
        // less 4 px at each side.
        p.fillRect(band, DocStyle::Zebra());
        DocStyle::DrawCentredText(p, band, Tr(l, {"之后每300毫秒一次", "then every 300 ms"}), DocStyle::TextFont(l, 10, true),
            DocStyle::Muted());
        // These 20 px match the band's share in the height sum above, so the last two rows end
        // inside the drawing.
        y += 20;
        // The poll pair uses the same pattern as the connect messages: a solid request, then a
        // dashed reply.
        arrow(true, QStringLiteral("41h / 42h"), Tr(l, {"压限动作 / 输入信号", "compressor activity / input signal"}), false);
        arrow(false, QStringLiteral("41h / 42h"), Tr(l, {"状态", "state"}), true);
    });
    sheet.AddNote(Tr(l, {"命令码的详细说明见“RS232控制码表”。读取参数时显示进度窗口，全部读完后窗口关闭，界面显示处理器中的参数。",
        "The RS232 Code Table explains every code. A progress window shows while the parameters are read; it closes when "
        "they are all in, and the window then shows the processor's settings."}));
    return sheet;
}

// ---- figure 8: troubleshooting -------------------------------------------------------------------

DocSheet TroubleSheet(DocLanguage l)
{
    DocSheet sheet(l, LinkDocFigures::Width, Tr(l, {"图8  故障排除", "Figure 8  Troubleshooting"}));
    // Each row holds what the user sees, the likely cause and what to do, each as a Chinese and
    // English pair.
    const Text rows[][3] = {
        {{"查找结束后显示“未找到设备。”", "\"No Device found.\" after the scan"},
            {"处理器未开机；串口线未接好或接线不对；转换器未插好", "the processor is off; the cable is loose or wired differently; the adapter is not plugged in"},
            {"检查电源和串口线（图1、图2），必要时加交叉转接头；然后点重新扫描", "check power and cable (figures 1 and 2), add a null-modem adapter if needed, then scan again"}},
        {{"查找结束后显示“连接中断”", "\"Link Broken\" after the scan"},
            {"有串口打不开（没有权限，或其他程序如串口终端、ModemManager 正在使用它），编辑软件跳过了它，其他串口也没有找到处理器", "a port could not be opened (no access right, or another program such as a terminal program or ModemManager holds it); the editor skipped it and no other port led to the processor"},
            {"把用户加入 dialout 组（图4）；关闭其他串口程序；转换器刚插入时等几秒", "join the group dialout (figure 4); close other serial programs; wait a few seconds after plugging in"}},
        {{"插入转换器后没有 /dev/ttyUSB0", "no /dev/ttyUSB0 after plugging in the adapter"},
            {"转换器或USB线损坏，或系统缺少驱动", "a faulty adapter or USB cable, or a missing driver"},
            {"用 dmesg 查看（图3）；换一个USB口或转换器", "look at dmesg (figure 3); try another USB port or adapter"}},
        {{"提示“设备型号不符！”或“设备版本不符！”", "\"Unit's Type Error !!\" or \"Unit's Version Error !!\""},
            {"应答的是其他设备，或处理器固件版本不是V030", "another device answered, or the processor's firmware is not version V030"},
            {"确认串口连接的是 Sorvanta 处理器；版本不符时请联系经销商", "make sure the port leads to the Sorvanta processor; ask your dealer about the version"}},
        {{"工作中显示“连接中断”，查找窗口重新打开", "\"Link Broken\" while working; the scan window opens again"},
            {"串口线被拔出，处理器断电，或转换器复位", "the cable was pulled, the processor lost power, or the adapter reset"},
            {"恢复连接后在查找窗口中重新扫描，编辑软件会重新读取处理器的参数", "restore the connection and scan again; the editor then reads the processor's settings anew"}},
        {{"提示“命令错误！”后断开", "\"Error Command !!\", then the link closes"},
            {"处理器拒绝了一个请求", "the processor refused a request"},
            {"重新连接；问题重复出现时请记下操作步骤并联系经销商", "connect again; if it happens again, note what you did and ask your dealer"}},
        {{"连接时要求输入密码", "a password is asked for while connecting"},
            {"处理器启用了操作锁定", "the processor's operation lock is on"},
            {"输入锁定密码；密码在“锁定”菜单中设置", "enter the lock password; the Lock menu sets it"}},
    };
    // Each row is turned into three texts in the sheet's language before the table is added.
    std::vector<QStringList> table;
    for (const auto& r : rows) {
        table.push_back({Tr(l, r[0]), Tr(l, r[1]), Tr(l, r[2])});
    }
    // The three column widths add up to 100, and the table is moved in since it is not used
    // afterwards.
    sheet.AddTable({{Tr(l, {"现象", "What you see"}), 30}, {Tr(l, {"可能的原因", "Likely cause"}), 34},
                       {Tr(l, {"处理方法", "What to do"}), 36}},
        std::move(table));
    sheet.AddNote(Tr(l, {"没有处理器时，可在查找窗口中点“演示”：所有窗口照常使用，修改只保存在编辑软件中，可存为预设文件；以后连接后打开该文件，参数即发送到处理器。",
        "Without a processor, click Demo in the scan window: every window works as usual and the changes stay in the "
        "editor, where they can be saved as a preset file; opening that file once connected sends it to the processor."}));
    return sheet;
}

} // namespace

// The menu texts here are the ones MenuSheet draws, for the Connect menu and for the bar.
LinkDocFigures::MenuBarPicture LinkDocFigures::MenuBar(DocLanguage language)
{
    // The program's top-level menus in its own captions; the language menu
    // is named in the other language, so that a user who cannot read the
    // current one still finds it.
    const QStringList captions = language == DocLanguage::Chinese
        ? QStringList{QStringLiteral("文件"), QStringLiteral("联机"), QStringLiteral("锁定"), QStringLiteral("效果模板"),
              QStringLiteral("Language"), QStringLiteral("帮助")}
        : QStringList{QStringLiteral("File"), QStringLiteral("Connect"), QStringLiteral("Lock"), QStringLiteral("Template"),
              QStringLiteral("语言"), QStringLiteral("Help")};
    MenuBarPicture picture;
    // The window rectangle starts at (0,0); MenuSheet moves it and every rectangle below by its
    // area's top-left.
    picture.Window = QRectF(0, 0, 380, 156);
    // The bar sits 24 px below the window top, under the title line, and is inset 1 px at both
    // sides.
    picture.Bar = QRectF(picture.Window.left() + 1, picture.Window.top() + 24, picture.Window.width() - 2, 22);
    const QFontMetricsF fm(DocStyle::TextFont(language, 12));
    // Menus sit side by side from 6 px into the bar. Each is as wide as its caption plus 8 px at
    // each side, so their positions depend on the language's font.
    qreal x = picture.Bar.left() + 6;
    for (const QString& caption : captions) {
        const qreal w = fm.horizontalAdvance(caption) + 16;
        picture.Menus.emplace_back(caption, QRectF(x, picture.Bar.top(), w, picture.Bar.height()));
        x += w;
    }
    // MenuSheet draws item 0 highlighted at the top of the open menu and item 1 below the
    // separator.
    picture.ConnectItems = language == DocLanguage::Chinese
        ? QStringList{QStringLiteral("联机"), QStringLiteral("联机帮助")}
        : QStringList{QStringLiteral("Connect"), QStringLiteral("Connect Help")};
    return picture;
}

std::vector<DocSheet> LinkDocFigures::Sheets(DocLanguage language)
{
    // The sheets are built in figure order, 1 to 8, matching the numbers in their titles and the
    // cross-references in figure 8's table.
    return {CablingSheet(language), WiringSheet(language), DeviceSheet(language), RightsSheet(language),
        MenuSheet(language), ScanSheet(language), SequenceSheet(language), TroubleSheet(language)};
}
