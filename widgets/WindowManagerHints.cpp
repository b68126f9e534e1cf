/*
 * Prepares a dialog's native window for the window manager: it sets the owner's window as its
 * transient parent and, on X11 through xcb, adds skip-taskbar and skip-pager to _NET_WM_STATE and
 * writes _MOTIF_WM_HINTS from the dialog's flags and size limits. Atoms and the current state are
 * fetched with blocking replies; the writes are queued and xcb_flush sends them at the end.
 * Without an xcb connection only the transient parent is set.
 */
#include "widgets/WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FreeDeleter {
    // xcb allocates each reply with malloc and leaves freeing it to the caller, so Reply frees it
    // with std::free.
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // With only_if_exists 0 the server makes the atom if it is new; a failed request gives
    // XCB_ATOM_NONE.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // The requested length is in 32-bit units, so at most the first 64 values are read.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64), nullptr));
    // A missing property, or one of another format or type, counts as empty.
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, hence the division by 4.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// The window states a window manager reads when it maps the window. Qt adds
// its own states (modal, above) to these when it maps the window.
void SkipTaskbarAndPager(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    std::vector<uint32_t> states = Property32(c, window, state, XCB_ATOM_ATOM);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = Atom(c, name);
        // Existing states are kept and each new one is added once, so a repeated call writes the
        // same list.
        if (atom != XCB_ATOM_NONE && std::find(states.begin(), states.end(), atom) == states.end()) {
            states.push_back(atom);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
        states.data());
}

// The Motif hints (_MOTIF_WM_HINTS): which functions the window manager
// offers and which decorations it draws. Qt writes them when it creates the
// window, but leaves the decorations to the window manager when the flags
// ask for no button, and window managers then draw them all.
namespace Mwm {
constexpr uint32_t HintsFunctions = 1u << 0;
constexpr uint32_t HintsDecorations = 1u << 1;
constexpr uint32_t FuncResize = 1u << 1;
constexpr uint32_t FuncMove = 1u << 2;
constexpr uint32_t FuncMaximize = 1u << 4;
constexpr uint32_t FuncClose = 1u << 5;
constexpr uint32_t DecorBorder = 1u << 1;
constexpr uint32_t DecorResizeHandle = 1u << 2;
constexpr uint32_t DecorTitle = 1u << 3;
constexpr uint32_t DecorMenu = 1u << 4;
constexpr uint32_t DecorMaximize = 1u << 6;
} // namespace Mwm

void CaptionButtons(xcb_connection_t* c, xcb_window_t window, const QWidget* dialog)
{
    const Qt::WindowFlags flags = dialog->windowFlags();
    // Equal minimum and maximum sizes mean a fixed size: no resize function and no resize handle.
    const bool sizeable = dialog->minimumSize() != dialog->maximumSize();
    const bool close = flags.testFlag(Qt::WindowCloseButtonHint);
    const bool maximise = flags.testFlag(Qt::WindowMaximizeButtonHint);
    uint32_t functions = Mwm::FuncMove;
    uint32_t decorations = Mwm::DecorBorder | Mwm::DecorTitle;
    if (sizeable) {
        functions |= Mwm::FuncResize;
        decorations |= Mwm::DecorResizeHandle;
    }
    if (close) {
        functions |= Mwm::FuncClose;
        // The close button also brings the window menu decoration.
        decorations |= Mwm::DecorMenu;
    }
    if (maximise) {
        functions |= Mwm::FuncMaximize;
        decorations |= Mwm::DecorMaximize;
    }
    // Flags, functions, decorations, input mode, status.
    const uint32_t hints[5] = {Mwm::HintsFunctions | Mwm::HintsDecorations, functions, decorations, 0, 0};
    const xcb_atom_t atom = Atom(c, "_MOTIF_WM_HINTS");
    // The property's type is the same atom, written as five 32-bit values.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, 5, hints);
}

} // namespace

namespace WindowManagerHints {

void PrepareDialog(QWidget* dialog, QWidget* owner)
{
    QWindow* window = dialog->windowHandle();
    if (window == nullptr) {
        return;
    }
    QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
    // A dialog that is its owner's own window, or an owner with no native window yet, gets no
    // transient parent.
    if (ownerWindow != nullptr && ownerWindow != dialog && ownerWindow->windowHandle() != nullptr) {
        window->setTransientParent(ownerWindow->windowHandle());
    }
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        return;
    }
    const auto id = xcb_window_t(window->winId());
    SkipTaskbarAndPager(c, id);
    CaptionButtons(c, id, dialog);
    xcb_flush(c);
}

} // namespace WindowManagerHints
