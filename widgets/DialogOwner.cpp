#include "widgets/DialogOwner.h"

#include "widgets/WindowManagerHints.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// The prepared dialogs, the one shown last at the end; a dialog that is
// shown again moves to the end.
std::vector<QPointer<QWidget>>& ShownOrder()
{
    static std::vector<QPointer<QWidget>> order;
    return order;
}

bool StaysOnTop(const QWidget* window)
{
    return window->windowType() == Qt::Dialog && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Whether `window` belongs to `owner`, directly or through the windows in
// between. A dialog may not belong to such a window: the two would belong
// to each other, and Qt, which follows a window's owners up to the top
// (to tell whether a modal window blocks it), would never get there.
bool BelongsTo(const QWidget* window, const QWidget* owner)
{
    const QWindow* target = owner->windowHandle();
    if (target == nullptr)
        return false;
    std::vector<const QWindow*> seen;
    for (const QWindow* w = window->windowHandle(); w != nullptr && std::ranges::find(seen, w) == seen.end();
         w = w->transientParent()) {
        if (w->transientParent() == target)
            return true;
        seen.push_back(w);
    }
    return false;
}

// A window that `shown` may belong to.
bool MayOwn(const QWidget* window, const QWidget* shown)
{
    return window != nullptr && window != shown && !BelongsTo(window, shown);
}

// Prepares the dialog it watches each time it is shown.
class PrepareOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            DialogOwner::Prepare(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

namespace DialogOwner {

void SetMainWindow(QWidget* window)
{
    MainWindow() = window;
}

QWidget* FrontWindow(const QWidget* shown)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (MayOwn(modal, shown) && modal->isVisible())
        return modal;
    const std::vector<QPointer<QWidget>>& order = ShownOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        QWidget* window = it->data();
        if (MayOwn(window, shown) && window->isVisible() && StaysOnTop(window))
            return window;
    }
    QWidget* main = MainWindow().data();
    return MayOwn(main, shown) ? main : nullptr;
}

void Prepare(QWidget* dialog)
{
    // The show event comes before the window is mapped, so the window
    // manager reads the hints when it takes the window on.
    WindowManagerHints::PrepareDialog(dialog, FrontWindow(dialog));
    std::vector<QPointer<QWidget>>& order = ShownOrder();
    std::erase_if(order, [dialog](const QPointer<QWidget>& w) { return w.isNull() || w == dialog; });
    order.emplace_back(dialog);
}

int Exec(QDialog& dialog)
{
    PrepareOnShow preparation;
    dialog.installEventFilter(&preparation);
    const int result = dialog.exec();
    dialog.removeEventFilter(&preparation);
    return result;
}

} // namespace DialogOwner
