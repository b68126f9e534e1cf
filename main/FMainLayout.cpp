// The frame of the main window (top bar, page area, preset bar), the
// creation of controls from layout rows, and the relayout on resizing.

#include <QCoreApplication>
#include <QScreen>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "main/ColumnHeader.h"
#include "main/FMain.h"
#include "main/LayoutBlocks.h"
#include "main/WindowControls.h"

using namespace layout;

namespace {

// The top bar with the page buttons and the link button, the page area
// with its background pictures and page groups, and the preset bar.
constexpr LayoutRow kFrameRows[] = {
    Row(K::Picture, "sHeadBase", "@", 0, 0, 1110, 44),
    Row(K::Group, "rzgFunction", "@", 3, 2, 1112, 40),
    Row(K::Toggle, "rzbMenuGain", "rzgFunction", 8, 5, 98, 30).Tag(7).GroupIndex(2).Flags(F::Down),
    Row(K::Toggle, "rzbMenuInB", "rzgFunction", 110, 5, 98, 30).Tag(1).GroupIndex(2),
    Row(K::Toggle, "rzbMenuInA", "rzgFunction", 212, 5, 98, 30).Tag(0).GroupIndex(2),
    Row(K::Toggle, "rzbMenuOut5", "rzgFunction", 314, 5, 98, 30).Tag(6).GroupIndex(2),
    Row(K::Toggle, "rzbMenuOut1", "rzgFunction", 416, 5, 98, 30).Tag(2).GroupIndex(2),
    Row(K::Toggle, "rzbMenuOut2", "rzgFunction", 518, 5, 98, 30).Tag(3).GroupIndex(2),
    Row(K::Toggle, "rzbMenuOut3", "rzgFunction", 620, 5, 98, 30).Tag(4).GroupIndex(2),
    Row(K::Toggle, "rzbMenuOut4", "rzgFunction", 722, 5, 98, 30).Tag(5).GroupIndex(2),
    Row(K::Toggle, "rzbMenuLink", "rzgFunction", 1027, 5, 80, 30).Tag(0).GroupIndex(10).Text("未連機").Flags(kSwitch),
    Row(K::Group, "rzgMain", "@", 3, 44, 1112, 629),
    Row(K::Picture, "imLeftUpBase", "rzgMain", 0, 0, 1082, 232),
    Row(K::Picture, "imRightUpBase", "rzgMain", 1077, 0, 35, 232),
    Row(K::Picture, "imLeftDownBase", "rzgMain", 0, 232, 1082, 28),
    Row(K::Picture, "imRightDownBase", "rzgMain", 1077, 232, 35, 28),
};

// The parameter groups of the eight pages share one rectangle below the
// curves; the one in front covers the others.
constexpr LayoutRow kPageGroupRows[] = {
    Row(K::Group, "rzgParamInA", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamInB", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamOut1", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamOut2", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamOut3", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamOut4", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamOut5", "rzgMain", 20, 268, 1072, 290),
    Row(K::Group, "rzgParamGain", "rzgMain", 20, 268, 1072, 290),
};

constexpr LayoutRow kPresetRows[] = {
    Row(K::Group, "rzgPreset", "rzgMain", 10, 562, 1092, 62),
    Row(K::Label, "lPstNum", "rzgPreset", 12, 6, 70, 18).Flags(kBox),
    Row(K::Label, "lbPstNum", "rzgPreset", 12, 26, 70, 28).Text("F01").Flags(kBox | F::Big),
    Row(K::Label, "lPstName", "rzgPreset", 90, 6, 130, 18).Flags(kBox),
    Row(K::Label, "lbPstName", "rzgPreset", 90, 26, 130, 28).Text("KTV1").Flags(kBox | F::Big),
    Row(K::Button, "bStore", "rzgPreset", 236, 15, 96, 34),
    Row(K::Button, "bRecall", "rzgPreset", 340, 15, 96, 34),
    Row(K::Label, "lbWorkingStatus", "rzgPreset", 460, 22, 360, 18),
    // What the last action that changed a file, the processor or the link did.
    Row(K::Label, "lbStatus", "rzgPreset", 460, 41, 400, 18),
    Row(K::Group, "rzgAllMute", "rzgPreset", 868, 5, 214, 52),
    Row(K::Label, "lbAllMute", "rzgAllMute", 6, 17, 100, 18).Flags(kTitle),
    Row(K::Toggle, "rzbAllMute", "rzgAllMute", 112, 9, 94, 34).Tag(0).GroupIndex(1).Flags(kSwitch),
};

// Colours of the window (0x00BBGGRR values are used where the window's
// code names a colour; these are the frame's own).
const QColor kWindowColor(0x1C, 0x21, 0x29);
const QColor kValueBoxColor(0xF4, 0xF8, 0xFF);
const QColor kHeaderColor(0x22, 0x3A, 0x56);
const QColor kCaptionColor(0xE0, 0xE6, 0xF0);
const QColor kPlotPanelColor(0x10, 0x14, 0x1A);

QString Expand(const char* pattern, const char* suffix)
{
    QString s = QString::fromUtf8(pattern);
    s.replace(QLatin1Char('#'), QString::fromLatin1(suffix));
    return s;
}

// One rule of the relayout: the controls named, the property set, and the
// value from the widening dw, the heightening dh and the window's width.
enum class Prop { Left, Top, Width, Height };
struct Relayout {
    std::initializer_list<const char*> controls;
    Prop property;
    int (*value)(int dw, int dh, int windowWidth);
};

#define SORVANTA_PLOTS "fftDrawInA", "fftDrawInB", "fftDrawOut1", "fftDrawOut2", "fftDrawOut3", "fftDrawOut4", "fftDrawOut5"
#define SORVANTA_CURVE_GROUPS "rzgFftGain", "rzgFftInA", "rzgFftInB", "rzgFftOut1", "rzgFftOut2", "rzgFftOut3", "rzgFftOut4", "rzgFftOut5"
#define SORVANTA_PARAM_GROUPS "rzgParamGain", "rzgParamInA", "rzgParamInB", "rzgParamOut1", "rzgParamOut2", "rzgParamOut3", "rzgParamOut4", "rzgParamOut5"

// Height rows first, then width rows, in this order; every division
// truncates. sHeadBase follows the width only from the base width up.
const Relayout kRelayout[] = {
    {{"rzgMain"}, Prop::Height, [](int, int dh, int) { return 629 + dh; }},
    {{SORVANTA_CURVE_GROUPS}, Prop::Height, [](int, int dh, int) { return 260 + dh; }},
    {{"fftGainInA", "fftGainInB", "fftGainOut5", SORVANTA_PLOTS}, Prop::Height, [](int, int dh, int) { return 231 + dh; }},
    {{"imRightUpBase", "imLeftUpBase"}, Prop::Height, [](int, int dh, int) { return 232 + dh; }},
    {{"imRightDownBase", "imLeftDownBase"}, Prop::Top, [](int, int dh, int) { return 232 + dh; }},
    {{SORVANTA_PARAM_GROUPS}, Prop::Top, [](int, int dh, int) { return 268 + dh; }},
    {{"rzgPreset"}, Prop::Top, [](int, int dh, int) { return 562 + dh; }},
    {{"sHeadBase"}, Prop::Width, [](int, int, int w) { return w - 8; }},
    {{"rzbMenuLink"}, Prop::Left, [](int dw, int, int) { return 1027 + dw; }},
    {{"rzgFunction", "rzgMain", SORVANTA_CURVE_GROUPS}, Prop::Width, [](int dw, int, int) { return 1112 + dw; }},
    {{"lbFftGainInA"}, Prop::Left, [](int dw, int, int) { return 557 + 2 * dw / 3 - dw / 7; }},
    {{"lbFftGainInB"}, Prop::Left, [](int dw, int, int) { return 203 + dw / 3 - dw / 7; }},
    {{"lbFftGainOut5"}, Prop::Left, [](int dw, int, int) { return 912 + dw - dw / 7; }},
    {{"fftGainInA"}, Prop::Left, [](int dw, int, int) { return 377 + dw / 3; }},
    {{"fftGainInB"}, Prop::Left, [](int, int, int) { return 23; }},
    {{"fftGainOut5"}, Prop::Left, [](int dw, int, int) { return 732 + 2 * dw / 3; }},
    {{"fftGainInA", "fftGainInB", "fftGainOut5"}, Prop::Width, [](int dw, int, int) { return 360 + dw / 3; }},
    {{SORVANTA_PLOTS}, Prop::Width, [](int dw, int, int) { return 1075 + dw; }},
    {{"vrbEqResetInA", "vrbEqResetInB", "vrbEqResetOut1", "vrbEqResetOut2", "vrbEqResetOut3", "vrbEqResetOut4",
      "vrbEqResetOut5"},
     Prop::Left,
     [](int dw, int, int) { return 847 + dw; }},
    {{"vrbEqShowAllInA", "vrbEqShowAllInB", "vrbEqShowAllOut1", "vrbEqShowAllOut2", "vrbEqShowAllOut3",
      "vrbEqShowAllOut4", "vrbEqShowAllOut5"},
     Prop::Left,
     [](int dw, int, int) { return 953 + dw; }},
    {{"imRightUpBase", "imRightDownBase"}, Prop::Left, [](int dw, int, int) { return 1077 + dw; }},
    {{"imLeftUpBase", "imLeftDownBase"}, Prop::Width, [](int dw, int, int) { return 1082 + dw; }},
    {{SORVANTA_PARAM_GROUPS}, Prop::Left, [](int dw, int, int) { return 20 + dw / 2; }},
    {{"rzgPreset"}, Prop::Left, [](int dw, int, int) { return 10 + dw / 2; }},
};

#undef SORVANTA_PLOTS
#undef SORVANTA_CURVE_GROUPS
#undef SORVANTA_PARAM_GROUPS

} // namespace

void TfmMain::BuildLayout()
{
    setWindowTitle(QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M"));
    QFont font(QStringLiteral("Tahoma"));
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    setFont(font);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("FormScroll"));
    FScroll->setFrameShape(QFrame::NoFrame);
    // The canvas fills the room the scroll area has, down to its minimum.
    FScroll->setWidgetResizable(true);
    FCanvas = new QWidget;
    FCanvas->setObjectName(QStringLiteral("FormCanvas"));
    FCanvas->setAutoFillBackground(true);
    QPalette pal = FCanvas->palette();
    pal.setColor(QPalette::Window, kWindowColor);
    FCanvas->setPalette(pal);
    FCanvas->setMinimumSize(kBaseWidth, kBaseHeight);
    FScroll->setWidget(FCanvas);
    setCentralWidget(FScroll);

    BuildRows({kFrameRows, "", 0, "", 0, 0});
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        const QByteArray suffix = ChannelSuffix(c).toLatin1();
        BuildRows({kCurveGroupBlock, suffix.constData(), c, "rzgMain", 0, 0});
    }
    BuildGainCurves();
    StartPlotCalculators();
    BuildRows({kPageGroupRows, "", 0, "", 0, 0});
    BuildRows({kPresetRows, "", 0, "", 0, 0});
    if (auto* status = FindComponent<Label>(QStringLiteral("lbStatus")))
        status->SetLiveStatus(true);
    BuildGainPage();
    BuildInputPages();
    BuildOutputPages();
    BuildEffectPage();
    BuildMenus();
}

void TfmMain::Register(QObject* object)
{
    FComponents.insert(object->objectName(), object);
}

void TfmMain::BuildRows(const LayoutPlacement& placement)
{
    for (const LayoutRow& row : placement.rows) {
        const QString name = Expand(row.name, placement.suffix);
        const bool outer = std::string_view(row.parent) == "@";
        const QString parentName = outer ? QString::fromLatin1(placement.parent) : Expand(row.parent, placement.suffix);
        QWidget* parent = parentName.isEmpty() ? FCanvas : FindComponent<QWidget>(parentName);
        if (!parent) {
            qFatal("layout: no parent %s for %s", qPrintable(parentName), qPrintable(name));
        }
        const int tag = row.tag == LayoutRow::kChannelTag ? placement.tag : row.tag;
        QWidget* w = CreateControl(row, name, tag, parent);
        const int left = row.left + (outer ? placement.left : 0);
        const int top = row.top + (outer ? placement.top : 0);
        w->setGeometry(left, top, row.width, row.height);
        w->setObjectName(name);
        SetTag(w, tag);
        w->setVisible(!(row.flags & F::Hidden));
        Register(w);
        if (row.shows) {
            FValues.insert(name, row.value);
            // A screen reader reads a fader's positions in the row's texts.
            if (auto* slider = dynamic_cast<Slider*>(w); slider != nullptr && row.value.text != nullptr) {
                slider->SetTextAt(row.value.text);
            }
        }
    }
}

const ControlValue& TfmMain::ValueOf(const QString& name) const
{
    static const ControlValue plain{};
    const auto it = FValues.constFind(name);
    return it == FValues.cend() ? plain : *it;
}

const ControlValue& TfmMain::ValueOf(const QObject* control) const
{
    return ValueOf(control != nullptr ? control->objectName() : QString());
}

QWidget* TfmMain::CreateControl(const LayoutRow& row, const QString& name, int tag, QWidget* parent)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case K::Group: {
        auto* g = new GroupBox(parent);
        // A group fills its whole rectangle, so pages behind the one in
        // front need no painting.
        g->setAttribute(Qt::WA_OpaquePaintEvent);
        if (row.flags & F::Dark) {
            g->SetColor(kPlotPanelColor);
        }
        return g;
    }
    case K::Label:
    case K::Header: {
        auto* l = row.kind == K::Header ? new ColumnHeader(parent) : new Label(parent);
        l->SetCaption(text);
        l->SetFontColor(kCaptionColor);
        QFont f = l->font();
        if (row.flags & F::Bold || row.kind == K::Header) {
            f.setBold(true);
        }
        if (row.flags & F::Small) {
            f.setPixelSize(11);
        }
        if (row.flags & F::Big) {
            f.setPixelSize(20);
            f.setBold(true);
            l->SetFontColor(QColor(0x7C, 0xFC, 0x00));
        }
        l->setFont(f);
        if (row.kind == K::Header) {
            l->SetColor(kHeaderColor);
            l->setIndent(6);
        }
        l->setAlignment((row.flags & F::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        return l;
    }
    case K::ValueBox:
    case K::Edit: {
        auto* v = new ValueBox(parent);
        v->SetText(text);
        v->setAlignment(Qt::AlignCenter);
        if (row.kind == K::ValueBox) {
            // A readout: its face follows its text, dark under the captions'
            // colour, light under black.
            v->SetFontColor(row.flags & F::BlackText ? QColor(Qt::black) : kCaptionColor);
            v->SetReadOnly(true);
        } else {
            v->SetColor(kValueBoxColor);
            v->SetFontColor(Qt::black);
            v->SetMaxLength(row.max); // an edit row's max is its longest typed entry
        }
        return v;
    }
    case K::Slider: {
        auto* s = new Slider(parent, row.flags & F::Horizontal ? Qt::Horizontal : Qt::Vertical);
        s->SetRange(row.min, row.max);
        s->SetPageSize(row.pageSize);
        s->SetPosition(row.position);
        return s;
    }
    case K::UpDown: {
        auto* u = new UpDown(parent);
        u->SetRange(row.min, row.max);
        u->SetPosition(row.position);
        return u;
    }
    case K::Button:
    case K::ResetButton:
    case K::Toggle:
    case K::PowerButton: {
        auto* b = new BitmapButton(parent);
        b->SetCaption(text);
        if (row.kind == K::Toggle) {
            b->SetGroupIndex(row.groupIndex);
            b->SetAllowAllUp(row.flags & F::AllowAllUp);
            b->SetDown(row.flags & F::Down);
        } else if (row.kind == K::PowerButton) {
            b->SetGroupIndex(5);
            b->SetAllowAllUp(true);
        }
        return b;
    }
    case K::Combo: {
        auto* c = new ComboBox(parent);
        QStringList items;
        for (const char* slope : kSlopeNames) {
            items << QString::fromLatin1(slope);
        }
        c->SetItems(items);
        c->SetItemIndex(row.position);
        return c;
    }
    case K::Led: {
        auto* l = new Led(parent);
        l->SetActiveColor(QColor(0xFF, 0x30, 0x30));
        l->SetInactiveColor(QColor(0x40, 0x10, 0x10));
        return l;
    }
    case K::Picture:
        return CreatePicture(name, parent);
    case K::BandTable:
        return CreateBandTable(row, name, tag, parent);
    case K::Plot:
        return CreatePlot(name, parent);
    }
    return new QWidget(parent);
}

void TfmMain::ApplyRelayout()
{
    const int w = Width();
    const int h = Height();
    const int dw = std::max(0, w - kBaseWidth);
    const int dh = std::max(0, h - kBaseHeight);
    for (const Relayout& rule : kRelayout) {
        if (rule.property == Prop::Width && std::string_view(*rule.controls.begin()) == "sHeadBase" &&
            w < kBaseWidth) {
            continue;
        }
        const int value = rule.value(dw, dh, w);
        for (const char* name : rule.controls) {
            QWidget* c = FindComponent<QWidget>(QString::fromLatin1(name));
            if (!c) {
                continue;
            }
            QRect g = c->geometry();
            switch (rule.property) {
            case Prop::Left: g.moveLeft(value); break;
            case Prop::Top: g.moveTop(value); break;
            case Prop::Width: g.setWidth(value); break;
            case Prop::Height: g.setHeight(value); break;
            }
            c->setGeometry(g);
        }
    }
    // Scroll bars appear only below the base size, where the canvas keeps
    // the base size and scrolls. At the base size and above, the canvas is
    // exactly the room under the menu bar, however tall the menu bar comes
    // out, and never smaller than what its controls cover: there is nothing
    // to scroll, so no key can move the layout out of place. At a fractional
    // scale the window system's whole device pixels can leave the window a
    // pixel short of the size asked for; that pixel is spare room at the
    // canvas's edge, and scroll bars for it would stay on for good.
    const qreal ratio = devicePixelRatioF();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    const bool scroll = w < kBaseWidth - rounding || h < kBaseHeight - rounding;
    const QRect covered = FCanvas->childrenRect();
    FCanvas->setMinimumSize(scroll ? QSize(kBaseWidth, kBaseHeight - menuBar()->sizeHint().height())
                                   : QSize(covered.right() + 1, covered.bottom() + 1));
    const auto policy = scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    FScroll->setHorizontalScrollBarPolicy(policy);
    FScroll->setVerticalScrollBarPolicy(policy);
}

void TfmMain::FitIntoScreen()
{
    const QScreen* s = screen();
    if (s == nullptr) {
        return;
    }
    // The window with its frame, as far as the window system has told it.
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    const int frameWidth = frame.width() - width();
    const int frameHeight = frame.height() - height();
    FFittedFrame = QSize(frameWidth, frameHeight);
    const int w = std::min(width(), area.width() - frameWidth);
    const int h = std::min(height(), area.height() - frameHeight);
    if (w == width() && h == height()) {
        return;
    }
    // A window larger than the free area (a small screen, a large scale)
    // would put its right and lower parts out of reach; it fits and scrolls.
    resize(w, h);
    const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - (w + frameWidth));
    const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - (h + frameHeight));
    move(left, top);
}
