#include "dialogs/DocViewer.h"

#include "dialogs/DocStyle.h"
#include "widgets/RichLabel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int TopMargin = 16;
constexpr int ControlGap = 20;
constexpr int BottomMargin = 24;
constexpr int WheelNotch = 120;

// The keys that scroll, and by how much: a page is the window's outer height.
struct ScrollKey {
    int Key;
    bool Vertical;
    bool Page;
    int Sign;
};
constexpr ScrollKey ScrollKeys[] = {
    {Qt::Key_PageUp, true, true, -1},
    {Qt::Key_PageDown, true, true, +1},
    {Qt::Key_Left, false, false, -1},
    {Qt::Key_Up, true, false, -1},
    {Qt::Key_Right, false, false, +1},
    {Qt::Key_Down, true, false, +1},
};

void ScrollBy(QScrollBar* bar, int delta)
{
    // The scroll bar keeps the value within its range.
    bar->setValue(bar->value() + delta);
}
} // namespace

DocViewer::DocViewer(const DocViewerSettings& settings, LangTextFunction langText, QWidget* parent)
    : ModalForm(parent)
    , FSettings(settings)
    , FLangText(std::move(langText))
{
    // Maximise and close, no minimise: a modal window minimised on its own
    // would leave the main window blocked with nothing to answer.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setMinimumSize(160, 120);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("DocScroll"));
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setWidgetResizable(false);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FScroll->verticalScrollBar()->setSingleStep(LineStep);
    FScroll->horizontalScrollBar()->setSingleStep(LineStep);
    FPage = new QWidget;
    FPage->setObjectName(QStringLiteral("DocPage"));
    FScroll->setWidget(FPage);
    // The wheel scrolls by the same step over the page and over the bars.
    FScroll->viewport()->installEventFilter(this);
    FScroll->verticalScrollBar()->installEventFilter(this);
    FScroll->horizontalScrollBar()->installEventFilter(this);
    FScroll->installEventFilter(this);

    // The page stacks its controls from the top. Its layout measures the
    // rich text when the window is first laid out, not while it is built:
    // every window is built at start-up and most are never opened.
    FPageLayout = new QVBoxLayout(FPage);
    FPageLayout->setSizeConstraint(QLayout::SetNoConstraint);
    FPageLayout->setContentsMargins(FSettings.Base, TopMargin, FSettings.Base, BottomMargin);
    FPageLayout->setSpacing(ControlGap);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FScroll);

    SetOuterSize(FSettings.LayoutSize);
}

int DocViewer::ContentLeft(int outerWidth, int threshold, int base)
{
    return outerWidth < threshold ? base : base + (outerWidth - threshold) / 2;
}

QScrollBar* DocViewer::VertScrollBar() const
{
    return FScroll->verticalScrollBar();
}

QScrollBar* DocViewer::HorzScrollBar() const
{
    return FScroll->horizontalScrollBar();
}

QSize DocViewer::OuterSize() const
{
    return frameGeometry().size();
}

RichLabel* DocViewer::AddRichText(const QString& html, DocLanguage language, int width, const QString& name)
{
    auto* label = new RichLabel(FPage);
    label->setObjectName(name);
    label->setFont(DocStyle::TextFont(language, 14));
    label->setFocusPolicy(Qt::NoFocus);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->SetRichText(html);
    label->setFixedWidth(width);
    AddContent(label);
    return label;
}

DocPicture* DocViewer::AddPicture(const QString& name, DocPicture::Figure figure, QSize controlSize)
{
    auto* picture = new DocPicture(std::move(figure), FPage);
    picture->setObjectName(name);
    if (controlSize.isValid()) {
        picture->SetControlSize(controlSize);
    }
    AddContent(picture);
    return picture;
}

void DocViewer::AddSheets(const std::vector<DocSheet>& sheets)
{
    int n = 0;
    for (const DocSheet& sheet : sheets) {
        AddPicture(QStringLiteral("AdvOfficeImage%1").arg(++n), sheet.Figure());
    }
}

void DocViewer::AddContent(QWidget* control)
{
    // Each control keeps its own width and height (a rich-text label the
    // height its width asks for) at the page's left margin.
    FPageLayout->addWidget(control, 0, Qt::AlignLeft | Qt::AlignTop);
    control->installEventFilter(this);
    FContent.push_back(control);
}

void DocViewer::FormShow()
{
    setWindowTitle(FLangText ? FLangText(QString::fromLatin1(FSettings.CaptionKey)) : QString());
    Centre();
    FormResize();
}

void DocViewer::FormResize()
{
    if (FContent.empty()) {
        return;
    }
    const int left = ContentLeft(OuterSize().width(), FSettings.Threshold, FSettings.Base);
    if (FPageLayout->contentsMargins().left() != left) {
        FPageLayout->setContentsMargins(left, TopMargin, FSettings.Base, BottomMargin);
    }
    int right = 0;
    for (QWidget* control : FContent) {
        right = std::max(right, left + control->width());
    }
    // The page is as tall as the stacked content; it keeps a margin right of
    // the content, but where the content fits beside the vertical scroll bar
    // the margin alone never asks for a horizontal one.
    const int height = FPageLayout->hasHeightForWidth() ? FPageLayout->totalHeightForWidth(right + FSettings.Base)
                                                        : FPageLayout->totalSizeHint().height();
    const QSize room = FScroll->maximumViewportSize();
    int viewportWidth = room.width();
    if (height > room.height()) {
        viewportWidth -= FScroll->verticalScrollBar()->sizeHint().width();
    }
    int width = right + FSettings.Base;
    if (right <= viewportWidth) {
        width = std::min(width, viewportWidth);
    }
    FPage->resize(width, height);
    // Controls move now, not on the next pass of the event loop.
    FPageLayout->activate();
}

void DocViewer::FormKeyDown(int& Key, Qt::KeyboardModifiers)
{
    for (const ScrollKey& k : ScrollKeys) {
        if (k.Key == Key) {
            const int step = k.Page ? OuterSize().height() : LineStep;
            ScrollBy(k.Vertical ? VertScrollBar() : HorzScrollBar(), k.Sign * step);
            Key = 0;
            return;
        }
    }
}

void DocViewer::FormMouseWheelUp()
{
    ScrollBy(VertScrollBar(), -LineStep);
}

void DocViewer::FormMouseWheelDown()
{
    ScrollBy(VertScrollBar(), LineStep);
}

void DocViewer::FormClose()
{
    setWindowState(Qt::WindowNoState);
    SetOuterSize(FSettings.DefaultSize);
}

void DocViewer::done(int result)
{
    // Hidden first, so that a window manager restoring a maximised window
    // cannot undo the size it gets back.
    ModalForm::done(result);
    FormClose();
}

void DocViewer::SetOuterSize(const QSize& size)
{
    FAskedOuter = size;
    FAskedClient = (size - FFrameExtra).expandedTo(minimumSize());
    resize(FAskedClient);
}

void DocViewer::TrackFrame()
{
    // The frame is known only once the window is on screen, and a window
    // manager may report it late; a size asked for before then is set again.
    if (!isVisible()) {
        return;
    }
    const QSize extra = frameGeometry().size() - size();
    if (extra == FFrameExtra) {
        return;
    }
    FFrameExtra = extra;
    if (size() == FAskedClient && FAskedOuter.isValid()) {
        SetOuterSize(FAskedOuter);
    }
}

void DocViewer::Centre()
{
    QRect outer(QPoint(0, 0), OuterSize());
    const QWidget* owner = FSettings.CentreOnOwner && parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner != nullptr && owner->isVisible()) {
        outer.moveCenter(owner->frameGeometry().center());
    } else {
        const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return;
        }
        outer.moveCenter(screen->availableGeometry().center());
    }
    move(outer.topLeft());
}

void DocViewer::WheelTurned(int angleDelta)
{
    // One event per notch, as a wheel gives; finer wheels and touch pads
    // add up to a notch first.
    FWheelRest += angleDelta;
    while (FWheelRest >= WheelNotch) {
        FormMouseWheelUp();
        FWheelRest -= WheelNotch;
    }
    while (FWheelRest <= -WheelNotch) {
        FormMouseWheelDown();
        FWheelRest += WheelNotch;
    }
}

bool DocViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The page's width follows the room the scroll area has.
    if (watched == FScroll && event->type() == QEvent::Resize) {
        FormResize();
    }
    if (event->type() == QEvent::Wheel
        && (watched == FScroll->viewport() || watched == VertScrollBar() || watched == HorzScrollBar())) {
        WheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        FormKeyDown(key, keyEvent->modifiers());
        if (key == 0) {
            return true;
        }
    }
    return ModalForm::eventFilter(watched, event);
}

void DocViewer::showEvent(QShowEvent* event)
{
    TrackFrame();
    ModalForm::showEvent(event);
}

void DocViewer::resizeEvent(QResizeEvent* event)
{
    ModalForm::resizeEvent(event);
    TrackFrame();
    FormResize();
}

void DocViewer::moveEvent(QMoveEvent* event)
{
    ModalForm::moveEvent(event);
    TrackFrame();
}

void DocViewer::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    FormKeyDown(key, event->modifiers());
    if (key != 0) {
        ModalForm::keyPressEvent(event);
    }
}
