#pragma once

class QWidget;

// What a dialog asks of the window manager, set each time before it is
// mapped: it belongs to its owner window, so the window manager keeps it
// above that window and minimises and restores it with it (a modal dialog
// is never left hidden behind the window it blocks), and it has no taskbar
// or pager entry of its own. Which caption buttons it gets follows from its
// window flags.
//
// The owner relation works on every window system; the taskbar entry is an
// X11 hint and is set only there.
namespace WindowManagerHints {

void PrepareDialog(QWidget* dialog, QWidget* owner);

} // namespace WindowManagerHints
