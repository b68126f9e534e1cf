#pragma once

class QWidget;

// What a dialog asks of the window manager, set each time before it is
// mapped: it belongs to the owner window it is given (never another), so
// the window manager keeps it above that window and minimises and restores
// it with it (a modal dialog is never left hidden behind the window it
// blocks), and it has no taskbar or pager entry of its own. It asks for the
// caption buttons its window flags name and no others: a close box only
// with Qt::WindowCloseButtonHint, a maximise box only with
// Qt::WindowMaximizeButtonHint, never a minimise box; a window with none
// asks for a caption and border alone. A window manager that draws a close
// box all the same (Openbox does) sends its close request to the window,
// whose close event decides.
//
// The owner relation works on every window system; the taskbar entry and
// the caption buttons are X11 hints and are set only there.
namespace WindowManagerHints {

void PrepareDialog(QWidget* dialog, QWidget* owner);

} // namespace WindowManagerHints
