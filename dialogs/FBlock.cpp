/*
 * Draws a read-only block diagram of the signal chain, driven entirely by static tables. Items
 * places each block in one of six panels and gives its look. KeyedTable lists the blocks whose
 * captions come from the language function, FixedTable those with fixed captions, and PathTable,
 * IntoBus and FromBus the arrows. BlockBackground paints the panel frames, the bus and every arrow
 * beneath a transparent holder that carries one BlockLabel per item. Both layers find block
 * rectangles by name through ItemNamed, so each name used in the arrow and caption tables must
 * appear in Items. The constructor sets the fixed captions, and FormShow sets the keyed ones each
 * time the form is shown.
 */
#include "dialogs/FBlock.h"

#include "widgets/Label.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>

TfmBlock* fmBlock = nullptr;

namespace {

// The window caption is set once in the constructor and is not translated.
constexpr const char* DiagramCaption = "Block Diagram";

// ---- layout --------------------------------------------------------------------------------

enum class Look { Block, Mute, Source, Output, Accent };

// One block: its object name, the panel it lives in, its rectangle within that panel, and the look
// it is drawn with.
struct Item {
    const char* Name;
    // One-based; code indexes PanelRects and the panel widgets with Panel - 1.
    int Panel; // 1-6
    QRect Rect; // in the panel
    // Chooses the colours and corner radius in BlockLabel::paintEvent.
    Look Style;
};

// Panels 1 and 2 are the inputs on the left, 3 to 6 the outputs on the
// right; the mixing bus runs between them.
const QRect PanelRects[6] = {
    QRect(6, 6, 598, 120),    // Panel1: microphone and effect
    QRect(6, 132, 598, 103),  // Panel2: music
    QRect(640, 6, 396, 53),   // Panel3: main output
    QRect(640, 65, 396, 53),  // Panel4: centre output
    QRect(640, 124, 396, 53), // Panel5: aux output
    QRect(640, 183, 396, 53), // Panel6: subwoofer output
};
// In client coordinates, it fills x 616 to 628 inside the gap between the input panels' right edge
// at 604 and the output panels at 640. Arrows into the bus stop at its left edge, and arrows out
// of it start one pixel past its right edge.
const QRect BusRect(616, 14, 12, 214);

// The output panels share one row of blocks.
constexpr int OutBal = 8, OutPeq = 56, OutLevel = 116, OutDelay = 168, OutMute = 224, OutComp = 274, OutName = 328;
// The microphone panel holds two paths: the microphone on the upper row,
// the effect below it. Read from left to right across both rows, the
// blocks come in the order of the label table; the effect block sits under
// the gap where its send leaves the microphone path.
constexpr int MicRow = 20, EffectRow = 78;

// Each entry becomes one BlockLabel, whose object name is the entry's Name. Lookups in ItemNamed
// and FindComponent rely on these names being unique.
const Item Items[] = {
    {"ilbMicMute", 1, QRect(8, MicRow, 44, 24), Look::Mute},
    {"ilbMic", 1, QRect(62, MicRow, 42, 24), Look::Source},
    {"ilbMicFbt", 1, QRect(114, MicRow, 56, 24), Look::Block},
    {"ilbMicHpf", 1, QRect(180, MicRow, 42, 24), Look::Block},
    {"ilbEffect", 1, QRect(224, EffectRow, 46, 24), Look::Block},
    {"ilbMicGain", 1, QRect(236, MicRow, 48, 24), Look::Block},
    {"ilbMicLimit", 1, QRect(294, MicRow, 46, 24), Look::Block},
    {"ilbMicPeq", 1, QRect(350, MicRow, 60, 24), Look::Block},
    {"ilbMicRvb", 1, QRect(362, EffectRow, 56, 24), Look::Block},
    {"ilbMicEcho", 1, QRect(428, EffectRow, 48, 24), Look::Block},
    {"ilbMicLevel", 1, QRect(486, EffectRow, 50, 24), Look::Block},
    {"ilbEffLimit", 1, QRect(546, EffectRow, 44, 24), Look::Block},
    // Music: four sources, the selector, then the chain.
    {"ilbInBAvSel", 2, QRect(8, 8, 44, 18), Look::Source},
    {"iLabel7", 2, QRect(8, 31, 44, 18), Look::Source},
    {"iLabel11", 2, QRect(8, 54, 44, 18), Look::Source},
    {"iLabel12", 2, QRect(8, 77, 44, 18), Look::Source},
    {"ilbMusicSel", 2, QRect(66, 8, 52, 87), Look::Block},
    {"ilbMusicMute", 2, QRect(130, 39, 46, 24), Look::Mute},
    {"ilbMusic", 2, QRect(188, 39, 50, 24), Look::Source},
    {"ilbMusicBBE", 2, QRect(250, 39, 40, 24), Look::Accent},
    {"ilbMusicLevel", 2, QRect(302, 39, 48, 24), Look::Block},
    {"ilbMusicLimit", 2, QRect(362, 39, 46, 24), Look::Block},
    {"ilbMusicHpf", 2, QRect(420, 39, 42, 24), Look::Block},
    {"ilbMusicPeq", 2, QRect(474, 39, 60, 24), Look::Block},
    // Outputs.
    {"ilbMainBal", 3, QRect(OutBal, 14, 40, 24), Look::Block},
    {"ilbMainPeq", 3, QRect(OutPeq, 14, 52, 24), Look::Block},
    {"ilbMainLevel", 3, QRect(OutLevel, 14, 44, 24), Look::Block},
    {"ilbMainDelay", 3, QRect(OutDelay, 14, 48, 24), Look::Block},
    {"ilbMainMute", 3, QRect(OutMute, 14, 42, 24), Look::Mute},
    {"ilbMainComp", 3, QRect(OutComp, 14, 44, 24), Look::Block},
    {"ilbMain", 3, QRect(OutName, 14, 60, 24), Look::Output},
    {"ilbCntBal", 4, QRect(OutBal, 14, 40, 24), Look::Block},
    {"ilbCntPeq", 4, QRect(OutPeq, 14, 52, 24), Look::Block},
    {"ilbCntLevel", 4, QRect(OutLevel, 14, 44, 24), Look::Block},
    {"ilbCntDelay", 4, QRect(OutDelay, 14, 48, 24), Look::Block},
    {"ilbCntMute", 4, QRect(OutMute, 14, 42, 24), Look::Mute},
    {"ilbCntComp", 4, QRect(OutComp, 14, 44, 24), Look::Block},
    {"ilbCenter", 4, QRect(OutName, 14, 60, 24), Look::Output},
    {"ilbAuxBal", 5, QRect(OutBal, 14, 40, 24), Look::Block},
    {"ilbAuxPeq", 5, QRect(OutPeq, 14, 52, 24), Look::Block},
    {"ilbAuxLevel", 5, QRect(OutLevel, 14, 44, 24), Look::Block},
    {"ilbAuxDelay", 5, QRect(OutDelay, 14, 48, 24), Look::Block},
    {"ilbAuxMute", 5, QRect(OutMute, 14, 42, 24), Look::Mute},
    {"ilbAuxComp", 5, QRect(OutComp, 14, 44, 24), Look::Block},
    {"ilbAux", 5, QRect(OutName, 14, 60, 24), Look::Output},
    {"ilbSubBal", 6, QRect(OutBal, 14, 40, 24), Look::Block},
    {"ilbSubPeq", 6, QRect(OutPeq, 14, 52, 24), Look::Block},
    {"ilbSubLevel", 6, QRect(OutLevel, 14, 44, 24), Look::Block},
    {"ilbSubAgc", 6, QRect(OutDelay, 14, 48, 24), Look::Block},
    {"ilbSubMute", 6, QRect(OutMute, 14, 42, 24), Look::Mute},
    {"ilbSubComp", 6, QRect(OutComp, 14, 44, 24), Look::Block},
    {"ilbSubwoof", 6, QRect(OutName, 14, 60, 24), Look::Output},
};

// Each entry holds a panel name, a label name and a language key, and FormShow uses only the last
// two. Several labels share a key, such as the four output mutes on SID_BD_MUTE. The four music
// sources and the BBE block are absent here and take their captions from FixedTable.
const TfmBlock::KeyedLabel KeyedTable[] = {
    {"Panel1", "ilbMicMute", "SID_BD_MUTE"},
    {"Panel1", "ilbMic", "SID_BD_MIC"},
    {"Panel1", "ilbMicFbt", "SID_BD_FBT"},
    {"Panel1", "ilbMicHpf", "SID_BD_HP"},
    {"Panel1", "ilbEffect", "SID_BD_EFFECT"},
    {"Panel1", "ilbMicGain", "SID_BD_LEVEL"},
    {"Panel1", "ilbMicLimit", "SID_BD_LIMIT"},
    {"Panel1", "ilbMicPeq", "SID_BD_PEQ"},
    {"Panel1", "ilbMicRvb", "SID_BD_REVERB"},
    {"Panel1", "ilbMicEcho", "SID_BD_ECHO"},
    {"Panel1", "ilbMicLevel", "SID_BD_MIC_LEVEL"},
    {"Panel1", "ilbEffLimit", "SID_BD_LIMIT"},
    {"Panel2", "ilbMusicSel", "SID_BD_SEL"},
    {"Panel2", "ilbMusicMute", "SID_BD_MUTE"},
    {"Panel2", "ilbMusic", "SID_BD_MUSIC"},
    {"Panel2", "ilbMusicLevel", "SID_BD_LEVEL"},
    {"Panel2", "ilbMusicLimit", "SID_BD_LIMIT"},
    {"Panel2", "ilbMusicHpf", "SID_BD_HP"},
    {"Panel2", "ilbMusicPeq", "SID_BD_PEQ"},
    {"Panel3", "ilbMainBal", "SID_BD_BAL"},
    {"Panel3", "ilbMainPeq", "SID_BD_PEQ"},
    {"Panel3", "ilbMainLevel", "SID_BD_LEVEL"},
    {"Panel3", "ilbMainDelay", "SID_BD_DELAY"},
    {"Panel3", "ilbMainMute", "SID_BD_MUTE"},
    {"Panel3", "ilbMainComp", "SID_BD_COMP"},
    {"Panel3", "ilbMain", "SID_BD_MAIN"},
    {"Panel4", "ilbCntBal", "SID_BD_BAL"},
    {"Panel4", "ilbCntPeq", "SID_BD_PEQ"},
    {"Panel4", "ilbCntLevel", "SID_BD_LEVEL"},
    {"Panel4", "ilbCntDelay", "SID_BD_DELAY"},
    {"Panel4", "ilbCntMute", "SID_BD_MUTE"},
    {"Panel4", "ilbCntComp", "SID_BD_COMP"},
    {"Panel4", "ilbCenter", "SID_BD_CENTER"},
    {"Panel5", "ilbAuxBal", "SID_BD_BAL"},
    {"Panel5", "ilbAuxPeq", "SID_BD_PEQ"},
    {"Panel5", "ilbAuxLevel", "SID_BD_LEVEL"},
    {"Panel5", "ilbAuxDelay", "SID_BD_DELAY"},
    {"Panel5", "ilbAuxMute", "SID_BD_MUTE"},
    {"Panel5", "ilbAuxComp", "SID_BD_COMP"},
    {"Panel5", "ilbAux", "SID_BD_AUX"},
    {"Panel6", "ilbSubBal", "SID_BD_BAL"},
    {"Panel6", "ilbSubPeq", "SID_BD_PEQ"},
    {"Panel6", "ilbSubLevel", "SID_BD_LEVEL"},
    {"Panel6", "ilbSubAgc", "SID_BD_AGC"},
    {"Panel6", "ilbSubMute", "SID_BD_MUTE"},
    {"Panel6", "ilbSubComp", "SID_BD_COMP"},
    {"Panel6", "ilbSubwoof", "SID_BD_SUBWOOF"},
};

// Applied once in the constructor through FindComponent, whose result is used without a check, so
// each name here must exist in Items.
const TfmBlock::FixedLabel FixedTable[] = {
    {"Panel2", "ilbInBAvSel", "DVD"},
    {"Panel2", "iLabel7", "TV"},
    {"Panel2", "iLabel11", "AUX"},
    {"Panel2", "iLabel12", "BGM"},
    {"Panel2", "ilbMusicBBE", "BBE"},
};

// Arrows between blocks: each path joins its blocks one after the other.
const std::vector<TfmBlock::SignalPath> PathTable = {
    {"ilbMicMute", "ilbMic", "ilbMicFbt", "ilbMicHpf", "ilbMicGain", "ilbMicLimit", "ilbMicPeq"},
    {"ilbEffect", "ilbMicRvb", "ilbMicEcho", "ilbMicLevel", "ilbEffLimit"},
    {"ilbInBAvSel", "ilbMusicSel"},
    {"iLabel7", "ilbMusicSel"},
    {"iLabel11", "ilbMusicSel"},
    {"iLabel12", "ilbMusicSel"},
    {"ilbMusicSel", "ilbMusicMute", "ilbMusic", "ilbMusicBBE", "ilbMusicLevel", "ilbMusicLimit", "ilbMusicHpf",
        "ilbMusicPeq"},
    {"ilbMainBal", "ilbMainPeq", "ilbMainLevel", "ilbMainDelay", "ilbMainMute", "ilbMainComp", "ilbMain"},
    {"ilbCntBal", "ilbCntPeq", "ilbCntLevel", "ilbCntDelay", "ilbCntMute", "ilbCntComp", "ilbCenter"},
    {"ilbAuxBal", "ilbAuxPeq", "ilbAuxLevel", "ilbAuxDelay", "ilbAuxMute", "ilbAuxComp", "ilbAux"},
    {"ilbSubBal", "ilbSubPeq", "ilbSubLevel", "ilbSubAgc", "ilbSubMute", "ilbSubComp", "ilbSubwoof"},
};
// The paths that end on the bus, and those that start from it.
const char* const IntoBus[] = {"ilbMicPeq", "ilbEffLimit", "ilbMusicPeq"};
// Each output panel starts at its balance block; a dot marks where its arrow leaves the bus.
const char* const FromBus[] = {"ilbMainBal", "ilbCntBal", "ilbAuxBal", "ilbSubBal"};
// The effect send leaves the microphone path between its low cut and its
// level, and drops straight into the effect block below.
constexpr int EffectTapX = 229;

// Moves a panel-relative rectangle into client coordinates. For example, ilbMicMute at (8, 20) in
// panel 1, whose corner is at (6, 6), lands at (14, 26).
QRectF ClientRect(const Item& item)
{
    return QRectF(item.Rect.translated(PanelRects[item.Panel - 1].topLeft()));
}

// The name map is built once, on first use. An unknown name makes at() throw std::out_of_range.
const Item& ItemNamed(const char* name)
{
    static const std::map<QString, const Item*> byName = [] {
        std::map<QString, const Item*> m;
        for (const Item& i : Items) {
            m[QLatin1String(i.Name)] = &i;
        }
        return m;
    }();
    return *byName.at(QLatin1String(name));
}

// ---- drawing ----------------------------------------------------------------------------------

const QColor ArrowColour(0x8f, 0xd3, 0xff);

// Bold, sized in pixels so captions match the fixed box sizes, with several font families listed
// so captions in other scripts still have a font to fall back on.
QFont LabelFont(int pixels)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Microsoft YaHei")});
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// Draws the points as a line ending in a filled triangle 6 pixels long and 6 wide. Fewer than two
// points, or a zero-length last segment, draws nothing.
void Arrow(QPainter& p, const QPolygonF& points)
{
    if (points.size() < 2) {
        return;
    }
    const QPointF tip = points.back();
    const QPointF d = tip - points[points.size() - 2];
    const qreal length = std::hypot(d.x(), d.y());
    if (length <= 0.0) {
        return;
    }
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    constexpr qreal Head = 6.0;
    QPolygonF line = points;
    // The line stops short of the tip by 4.8 pixels, or by the whole last segment if that is
    // shorter, so the stroke's flat end stays under the head instead of poking past it.
    line.back() = tip - unit * std::min(Head * 0.8, length);
    p.setPen(QPen(ArrowColour, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    QPolygonF head;
    head << tip << tip - unit * Head + normal * Head * 0.5 << tip - unit * Head - normal * Head * 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(ArrowColour);
    p.drawPolygon(head);
}

// From the right edge of one block to the left edge of the next; a step in
// height turns half way. A tall target is met at the source's height.
QPolygonF Route(const QRectF& from, const QRectF& to)
{
    const QPointF start(from.right(), from.center().y());
    qreal endY = to.center().y();
    // A target more than twice the source's height that spans the source's centre is met straight
    // across. A music source in client y 140 to 158, centred at 149, enters ilbMusicSel (140 to
    // 227) at y 149 without a bend.
    if (to.height() > 2 * from.height() && start.y() > to.top() && start.y() < to.bottom()) {
        endY = start.y();
    }
    const QPointF end(to.left(), endY);
    // Blocks on the same row, within half a pixel, are joined by one straight segment.
    if (std::abs(start.y() - end.y()) < 0.5) {
        return QPolygonF{start, end};
    }
    // The vertical leg sits at the rounded midpoint plus 0.5, on a half-pixel, like the frames
    // that are inset by 0.5.
    const qreal midX = std::round((start.x() + end.x()) / 2) + 0.5;
    return QPolygonF{start, QPointF(midX, start.y()), QPointF(midX, end.y()), end};
}

// The background picture: the panels' frames, the bus and every arrow.
class BlockBackground : public QWidget {
public:
    // Only paints; the block labels are separate widgets stacked above it.
    explicit BlockBackground(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("imBlock"));
    }

protected:
    // Painted back to front: the gradient, a faint dot grid every 12 pixels, the panel frames, the
    // bus, then all arrows. The labels are children of the holder above this widget, so they cover
    // the arrows' ends.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        QLinearGradient bg(0, 0, 0, height());
        bg.setColorAt(0.0, QColor(0x1b, 0x26, 0x32));
        bg.setColorAt(1.0, QColor(0x12, 0x19, 0x21));
        p.fillRect(rect(), bg);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 10));
        for (int y = 4; y < height(); y += 12) {
            for (int x = 4; x < width(); x += 12) {
                p.drawRect(QRectF(x, y, 1, 1));
            }
        }
        for (const QRect& r : PanelRects) {
            p.setPen(QPen(QColor(0x8f, 0xd3, 0xff, 60), 1.0));
            p.setBrush(QColor(255, 255, 255, 9));
            // The half-pixel inset puts the 1-pixel outline on pixel centres, keeping it inside
            // the panel.
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }

        // The mixing bus.
        QLinearGradient bus(BusRect.topLeft(), BusRect.topRight());
        bus.setColorAt(0.0, QColor(0x3f, 0x64, 0x8a));
        bus.setColorAt(0.5, QColor(0x6d, 0x98, 0xc4));
        bus.setColorAt(1.0, QColor(0x3f, 0x64, 0x8a));
        p.setPen(QPen(QColor(0x9d, 0xc4, 0xea), 1.0));
        p.setBrush(bus);
        p.drawRoundedRect(QRectF(BusRect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        // Each neighbouring pair in a path gets one arrow; the seven-block output paths get six
        // each.
        for (const auto& path : PathTable) {
            for (size_t i = 0; i + 1 < path.size(); ++i) {
                Arrow(p, Route(ClientRect(ItemNamed(path[i])), ClientRect(ItemNamed(path[i + 1]))));
            }
        }
        for (const char* name : IntoBus) {
            const QRectF r = ClientRect(ItemNamed(name));
            // Runs straight right at the source's centre height until it meets the bus's left
            // edge.
            Arrow(p, QPolygonF{QPointF(r.right(), r.center().y()), QPointF(BusRect.left(), r.center().y())});
        }
        for (const char* name : FromBus) {
            const QRectF r = ClientRect(ItemNamed(name));
            Arrow(p, QPolygonF{QPointF(BusRect.right() + 1, r.center().y()), QPointF(r.left(), r.center().y())});
            p.setPen(Qt::NoPen);
            p.setBrush(ArrowColour);
            p.drawEllipse(QPointF(BusRect.right() + 1, r.center().y()), 2.5, 2.5);
        }
        // The effect send, tapped off the microphone path.
        const QRectF effect = ClientRect(ItemNamed("ilbEffect"));
        const QRectF mic = ClientRect(ItemNamed("ilbMicHpf"));
        // The tap x in client coordinates is 6 + 229 + 0.5 = 235.5. That lies between ilbMicHpf's
        // right edge at 228 and ilbMicGain's left edge at 242, and inside the effect block's span
        // of 230 to 276, so the drop lands on the effect block's top.
        const qreal tapX = PanelRects[0].left() + EffectTapX + 0.5;
        p.setPen(Qt::NoPen);
        p.setBrush(ArrowColour);
        p.drawEllipse(QPointF(tapX, mic.center().y()), 2.8, 2.8);
        Arrow(p, QPolygonF{QPointF(tapX, mic.center().y()), QPointF(tapX, effect.top())});
    }
};

// One block of the diagram: a label drawn as a shaded box, its caption
// shrunk to fit.
class BlockLabel : public Label {
public:
    // Its parent is the panel widget, so the item's panel-relative rectangle is used directly. The
    // translucent background lets the rounded corners show the picture behind.
    BlockLabel(const Item& item, QWidget* parent)
        : Label(parent)
        , FStyle(item.Style)
    {
        setObjectName(QLatin1String(item.Name));
        setGeometry(item.Rect);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    // Replaces Label's own drawing and draws the label's text() inside a rounded, shaded box.
    // Source and Output blocks get fully round ends because their radius is half the height.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor top, bottom, border, ink;
        qreal radius = 4;
        switch (FStyle) {
        case Look::Block:
            top = QColor(0x43, 0x62, 0x85);
            bottom = QColor(0x2a, 0x40, 0x58);
            border = QColor(0x76, 0x9c, 0xc6);
            ink = QColor(0xee, 0xf4, 0xfb);
            break;
        case Look::Accent:
            top = QColor(0x4b, 0x4a, 0x2c);
            bottom = QColor(0x33, 0x31, 0x1a);
            border = QColor(0xe0, 0xb3, 0x41);
            ink = QColor(0xff, 0xe3, 0x94);
            break;
        case Look::Mute:
            top = QColor(0x93, 0x3e, 0x47);
            bottom = QColor(0x62, 0x22, 0x2a);
            border = QColor(0xd8, 0x6c, 0x75);
            ink = QColor(0xff, 0xee, 0xef);
            break;
        case Look::Source:
            top = QColor(0xf3, 0xb7, 0x55);
            bottom = QColor(0xcf, 0x88, 0x1b);
            border = QColor(0xfa, 0xd1, 0x83);
            ink = QColor(0x2a, 0x19, 0x00);
            radius = r.height() / 2;
            break;
        case Look::Output:
            top = QColor(0x44, 0xb3, 0x76);
            bottom = QColor(0x22, 0x7d, 0x4b);
            border = QColor(0x7d, 0xdc, 0xa6);
            ink = Qt::white;
            radius = r.height() / 2;
            break;
        }
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(border, 1.0));
        p.setBrush(g);
        p.drawRoundedRect(r, radius, radius);

        // The caption at 11 pixels, smaller while it does not fit. A tall
        // box takes a caption without blanks on two even lines instead.
        const QRectF room = r.adjusted(3, 1, -3, -1);
        QString caption = text();
        int flags = Qt::AlignCenter;
        QFont font = LabelFont(11);
        const auto fits = [&](int pixels) {
            font = LabelFont(pixels);
            const QRectF need = QFontMetricsF(font).boundingRect(room, flags, caption);
            return need.width() <= room.width() && need.height() <= room.height();
        };
        // Only boxes taller than 40 pixels try wrapping, and in these tables that is only
        // ilbMusicSel at 87. A caption without blanks and at least 4 characters long is split at
        // its middle: a 6-character caption breaks after its third character.
        if (height() > 40 && !fits(11)) {
            flags |= Qt::TextWordWrap;
            if (!caption.contains(QLatin1Char(' ')) && caption.size() >= 4) {
                caption.insert(caption.size() / 2, QLatin1Char('\n'));
            }
        }
        int pixels = 11;
        // Shrinks one pixel at a time from 11 down to 7; at 7 the caption is drawn whether or not
        // it fits.
        while (pixels > 7 && !fits(pixels)) {
            --pixels;
        }
        font = LabelFont(pixels);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(room, flags, caption);
    }

private:
    // Fixed at construction from the item's look.
    Look FStyle;
};

} // namespace

// The background is created first and the holder second over the same area, so the labels paint
// above the arrows. The panels are named Panel1 to Panel6, the same panel names the caption tables
// use. A language function may be empty.
TfmBlock::TfmBlock(LangTextFunction langText, QWidget* parent)
    : ModalForm(parent)
    , FLangText(std::move(langText))
{
    setObjectName(QStringLiteral("fmBlock"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    SetCaption(QString::fromLatin1(DiagramCaption));
    SetClientSize(ClientWidth, ClientHeight);

    auto* background = new BlockBackground(this);
    background->setGeometry(0, 0, ClientWidth, ClientHeight);
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("pPanelBlock"));
    holder->setGeometry(0, 0, ClientWidth, ClientHeight);
    // Indexed from zero, so Items' one-based Panel numbers are reduced by one when parenting
    // labels.
    QWidget* panels[6];
    for (int i = 0; i < 6; ++i) {
        panels[i] = new QWidget(holder);
        panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels[i]->setGeometry(PanelRects[i]);
    }
    for (const Item& item : Items) {
        new BlockLabel(item, panels[item.Panel - 1]);
    }
    for (const FixedLabel& f : FixedTable) {
        FindComponent<Label>(this, QLatin1String(f.Name))->SetCaption(QLatin1String(f.Caption));
    }
}

// A view of the static table, valid for the program's life.
std::span<const TfmBlock::KeyedLabel> TfmBlock::KeyedLabels()
{
    return KeyedTable;
}

// A view of the static table, valid for the program's life.
std::span<const TfmBlock::FixedLabel> TfmBlock::FixedLabels()
{
    return FixedTable;
}

// A reference to the static path list, the same one the background draws from.
const std::vector<TfmBlock::SignalPath>& TfmBlock::Paths()
{
    return PathTable;
}

// Centres the form on every show. Without a language function, the keyed labels keep whatever
// captions they already have.
void TfmBlock::FormShow()
{
    CenterOnScreen();
    if (!FLangText) {
        return;
    }
    for (const KeyedLabel& k : KeyedTable) {
        // A name that is not found is skipped, unlike the unchecked lookups for the fixed
        // captions.
        if (auto* label = FindComponent<Label>(this, QLatin1String(k.Name))) {
            label->SetCaption(FLangText(QLatin1String(k.Key)));
        }
    }
}
