/*
 * Starts Xvfb on a display number Xvfb picks itself, connects to it with xcb, starts openbox, and
 * waits until openbox gives a probe window a WM_STATE. The one connection kept in FConnection then
 * serves the property queries and the faked input. Queries read raw 32-bit or 8-bit property
 * values through Read and Read32 and turn them into vectors, strings, sizes or rectangles,
 * returning empty values when a property is missing or of another type. Input goes through the
 * XTEST extension, with keys found in the server's own keyboard map, and window manager requests
 * are client messages sent to the root window. Stop disconnects, then ends openbox, then Xvfb.
 */
#include "support_XServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// libxcb allocates each reply with malloc, so Reply frees it with free on every return path.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The limit both for Xvfb to report its display number and for openbox to manage the probe window.
constexpr int StartMilliseconds = 10000;

// The last 600 bytes of a child's log, for an error message; empty when the log cannot be read.
QString LogTail(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(log.readAll().right(600)).trimmed();
}

xcb_connection_t* Conn(void* c)
{
    return static_cast<xcb_connection_t*>(c);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // only_if_exists is 0, so an unknown name is interned rather than failing; a failed request
    // gives XCB_ATOM_NONE.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t Root(xcb_connection_t* c)
{
    // The first screen's root: Xvfb is started with screen 0 only.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The whole value of a property of that type and format; empty when the
// window has none of that type.
QByteArray Read(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format)
{
    // A window's icon holds several pictures: ask for far more than any.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1u << 24), nullptr));
    // When the property exists with another type the server sends its actual type and no data, so
    // a type or format mismatch is treated as no property at all.
    if (!reply || reply->format != format || reply->type != type) {
        return {};
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

std::vector<uint32_t> Read32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const QByteArray value = Read(c, window, property, type, 32);
    // The byte length divided by four; a format-32 value is always whole fields. memcpy avoids
    // reading the reply buffer through a misaligned pointer.
    std::vector<uint32_t> fields(size_t(value.size()) / 4);
    if (!fields.empty()) {
        std::memcpy(fields.data(), value.constData(), fields.size() * 4);
    }
    return fields;
}

void SendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    // Zero-initialised, so of the five 32-bit data words, any that are not given stay 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (uint32_t d : data) {
        event.data.data32[i++] = d;
    }
    // Sent to the root with the substructure masks, as EWMH requires for these requests, so the
    // window manager, which selects substructure redirect on the root, receives it.
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

constexpr uint32_t ShiftKeysym = 0xffe1; // XK_Shift_L

// A key of the server's keyboard map: its keycode, and whether the symbol
// sits on its shifted level. Keycode 0 when no key carries the symbol.
struct MappedKey {
    xcb_keycode_t code = 0;
    bool shifted = false;
};

// The keysym table has count rows of perKey columns; every key's unshifted column is searched
// before any shifted one, so a symbol on both levels comes back unshifted.
MappedKey FindKey(xcb_connection_t* c, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    // For example min_keycode 8 and max_keycode 255 give 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr));
    if (!map) {
        return {};
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    // min(perKey, 2) keeps a map with a single column from being read past its end.
    for (int level = 0; level < std::min(perKey, 2); ++level) {
        for (int key = 0; key < count; ++key) {
            if (syms[key * perKey + level] == keysym) {
                return {xcb_keycode_t(setup->min_keycode + key), level == 1};
            }
        }
    }
    return {};
}

void FakeKey(xcb_connection_t* c, uint8_t type, xcb_keycode_t code)
{
    xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

} // namespace

XServer::XServer(QSize screen)
{
    // FLogs holds Xvfb's and openbox's logs; without it neither child can be given a log.
    if (!FLogs.isValid()) {
        FError = QStringLiteral("no folder for the server's log: ") + FLogs.errorString();
        return;
    }
    // The server picks a free display and writes its number into the pipe.
    // Only the writing end reaches the server.
    int pipeFds[2];
    // The reading end is close-on-exec, but the writing end must stay inheritable, since its
    // number is passed to -displayfd.
    if (pipe(pipeFds) != 0 || fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC) != 0) {
        FError = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QString serverLog = FLogs.filePath(QStringLiteral("xvfb.log"));
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    // -displayfd makes Xvfb choose a free display and write its number and a newline to that
    // descriptor; -noreset keeps the server from resetting when its last client, such as the probe
    // connection, disconnects.
    const bool started = FServer.Start(
        {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", size, "-nolisten", "tcp", "-noreset"}, {},
        serverLog);
    // Closing our copy of the writing end means that if Xvfb dies, read returns 0 and the loop
    // stops at once instead of waiting out the time.
    close(pipeFds[1]);
    if (!started) {
        close(pipeFds[0]);
        FError = FServer.Error();
        return;
    }
    QByteArray number;
    pollfd pfd{pipeFds[0], POLLIN, 0};
    QElapsedTimer clock;
    clock.start();
    // Polls in 100 ms steps until a whole line has arrived or ten seconds pass; a read of 0 or an
    // error means Xvfb closed its end.
    while (!number.endsWith('\n') && clock.elapsed() < StartMilliseconds) {
        if (poll(&pfd, 1, 100) > 0) {
            char buf[16];
            const ssize_t n = read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            number.append(buf, n);
        }
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n')) {
        FError = QStringLiteral("Xvfb did not start: ") + LogTail(serverLog);
        Stop();
        return;
    }
    // For example "3\n" becomes ":3".
    FDisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    xcb_connection_t* c = xcb_connect(FDisplay.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        FError = QStringLiteral("cannot connect to the test server on ") + FDisplay;
        // xcb_connect returns a connection object even on failure, and it still has to be freed.
        xcb_disconnect(c);
        Stop();
        return;
    }
    FConnection = c;

    const QString managerLog = FLogs.filePath(QStringLiteral("openbox.log"));
    // --sm-disable keeps openbox from looking for a session manager.
    if (!FManager.Start({"openbox", "--sm-disable"}, {"DISPLAY=" + FDisplay.toStdString()}, managerLog)) {
        FError = FManager.Error();
        Stop();
        return;
    }
    // The window manager is ready once it has taken on a window of ours:
    // it then gives the window a state.
    const xcb_window_t probe = xcb_generate_id(c);
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root->root, 0, 0, 16, 16, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        root->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    xcb_flush(c);
    clock.restart();
    // Polls every 20 ms through the same connection, and gives up early if openbox has exited.
    while (WmState(probe) == 0) {
        if (!FManager.Running() || clock.elapsed() > StartMilliseconds) {
            FError = QStringLiteral("openbox did not start on ") + FDisplay + QStringLiteral(": ") + LogTail(managerLog);
            Stop();
            return;
        }
        QThread::msleep(20);
    }
    // The probe is destroyed so it never shows up in the client lists that tests read.
    xcb_destroy_window(c, probe);
    xcb_flush(c);
}

std::vector<std::string> XServer::ClientEnvironment() const
{
    // QT_QPA_PLATFORM=xcb makes Qt use its X11 backend even where it would otherwise pick another
    // platform.
    return {"DISPLAY=" + FDisplay.toStdString(), "QT_QPA_PLATFORM=xcb"};
}

void XServer::Stop()
{
    if (FConnection != nullptr) {
        xcb_disconnect(Conn(FConnection));
        // Cleared so a second Stop, such as the destructor's after an explicit call, does not
        // disconnect twice.
        FConnection = nullptr;
    }
    FManager.Stop();
    FServer.Stop();
}

uint32_t XServer::TransientFor(uint32_t window) const
{
    const std::vector<uint32_t> v = Read32(Conn(FConnection), window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    // 0 is X's None, never a real window.
    return v.empty() ? 0 : v.front();
}

QStringList XServer::AtomNames(uint32_t window, const char* property) const
{
    xcb_connection_t* c = Conn(FConnection);
    QStringList names;
    // One round trip per atom to learn its name; an atom whose name request fails is left out.
    for (uint32_t atom : Read32(c, window, Atom(c, property), XCB_ATOM_ATOM)) {
        const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
        if (reply) {
            names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
        }
    }
    return names;
}

std::vector<uint32_t> XServer::Fields(uint32_t window, const char* property, const char* type) const
{
    xcb_connection_t* c = Conn(FConnection);
    const xcb_atom_t name = Atom(c, property);
    // A null type falls back to the property's own atom, as _MOTIF_WM_HINTS uses.
    return Read32(c, window, name, type != nullptr ? Atom(c, type) : name);
}

QStringList XServer::Strings(uint32_t window, const char* property, const char* type) const
{
    xcb_connection_t* c = Conn(FConnection);
    QByteArray value = Read(c, window, Atom(c, property), Atom(c, type), 8);
    // Each string ends in a null byte; the last one may lack it.
    if (value.endsWith('\0')) {
        value.chop(1);
    }
    QStringList strings;
    if (!value.isEmpty()) {
        for (const QByteArray& s : value.split('\0')) {
            strings << QString::fromUtf8(s);
        }
    }
    return strings;
}

std::vector<QSize> XServer::IconSizes(uint32_t window) const
{
    // Pictures one after another: width, height, then that many pixels.
    const std::vector<uint32_t> icon = Fields(window, "_NET_WM_ICON", "CARDINAL");
    std::vector<QSize> sizes;
    for (size_t at = 0; at + 2 <= icon.size();) {
        // The product is taken in 64 bits so a bogus header cannot overflow it.
        const uint64_t pixels = uint64_t(icon[at]) * icon[at + 1];
        sizes.emplace_back(int(icon[at]), int(icon[at + 1]));
        // A picture that claims more pixels than remain still has its size reported, then the walk
        // stops. For example the fields 16, 16, 256 pixels, 32, 32, ... give 16x16, then the walk
        // moves on to field 258.
        if (pixels > icon.size() - at - 2) {
            break;
        }
        at += 2 + size_t(pixels);
    }
    return sizes;
}

uint32_t XServer::WmState(uint32_t window) const
{
    // WM_STATE's type is the WM_STATE atom itself; its first field is the state, 1 normal or 3
    // iconic.
    const std::vector<uint32_t> v = Fields(window, "WM_STATE");
    return v.empty() ? 0 : v.front();
}

std::vector<uint32_t> XServer::Stacking() const
{
    xcb_connection_t* c = Conn(FConnection);
    return Read32(c, Root(c), Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

uint32_t XServer::ManagedWindow(const QString& title) const
{
    xcb_connection_t* c = Conn(FConnection);
    for (uint32_t window : Read32(c, Root(c), Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        // The title must be the name's only string; a window without _NET_WM_NAME gives an empty
        // list and never matches.
        if (Strings(window, "_NET_WM_NAME", "UTF8_STRING") == QStringList{title}) {
            return window;
        }
    }
    return 0;
}

QRect XServer::FrameOnScreen(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    // The geometry's position is relative to the parent, which is the window manager's frame, so
    // the screen position comes from translating (0,0) to the root.
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(c), 0, 0), nullptr));
    // Left, right, top, bottom.
    const std::vector<uint32_t> e = Fields(window, "_NET_FRAME_EXTENTS", "CARDINAL");
    if (!geometry || !at || e.size() != 4) {
        return {};
    }
    const int border = geometry->border_width;
    const QRect outer(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border,
        geometry->height + 2 * border);
    // Extents are left, right, top, bottom. For example a client at (100,50), 400x300, border 0,
    // with extents 1, 1, 20, 1 gives QRect(99,30,402,321).
    return outer.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

QImage XServer::ScreenImage(const QRect& area) const
{
    xcb_connection_t* c = Conn(FConnection);
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(c), int16_t(area.x()), int16_t(area.y()),
            uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    // The test server's screen is 24 bits deep: a pixel in 32 bits, blue first.
    const auto bytes = size_t(area.width()) * size_t(area.height()) * 4;
    // Refuses a reply of another depth, or one whose data is shorter than width times height times
    // 4 bytes.
    if (!reply || reply->depth != 24 || size_t(xcb_get_image_data_length(reply.get())) < bytes) {
        return {};
    }
    // copy() is needed because the QImage only wraps the reply's buffer, which Reply frees on
    // return.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
        QImage::Format_RGB32)
        .copy();
}

QPoint XServer::ClientOrigin(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(c), 0, 0), nullptr));
    return at ? QPoint(at->dst_x, at->dst_y) : QPoint();
}

uint32_t XServer::InputFocus() const
{
    xcb_connection_t* c = Conn(FConnection);
    const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return focus ? focus->focus : 0;
}

uint32_t XServer::ActiveWindow() const
{
    xcb_connection_t* c = Conn(FConnection);
    const std::vector<uint32_t> v = Read32(c, Root(c), Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v.front();
}

void XServer::Click(QPoint onScreen) const
{
    xcb_connection_t* c = Conn(FConnection);
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(c), int16_t(onScreen.x()),
        int16_t(onScreen.y()), 0);
    // Button 1 is the left button; press and release go where the pointer was just moved.
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

void XServer::Key(uint32_t keysym) const
{
    xcb_connection_t* c = Conn(FConnection);
    const MappedKey key = FindKey(c, keysym);
    const MappedKey shift = FindKey(c, ShiftKeysym);
    // EXPECT_NE records a test failure but lets the test go on, so no key is sent for a symbol the
    // map lacks.
    EXPECT_NE(key.code, 0) << "no key types the symbol " << std::hex << keysym;
    if (key.code == 0) {
        return;
    }
    // Shift goes down before the key and comes up after it, so the application sees a shifted
    // press.
    if (key.shifted) {
        FakeKey(c, XCB_KEY_PRESS, shift.code);
    }
    FakeKey(c, XCB_KEY_PRESS, key.code);
    FakeKey(c, XCB_KEY_RELEASE, key.code);
    if (key.shifted) {
        FakeKey(c, XCB_KEY_RELEASE, shift.code);
    }
    xcb_flush(c);
}

void XServer::KeyWith(uint32_t modifier, uint32_t keysym) const
{
    xcb_connection_t* c = Conn(FConnection);
    // The modifier is looked up like any key; whether it sits on a shifted level is ignored.
    const MappedKey held = FindKey(c, modifier);
    EXPECT_NE(held.code, 0) << "no key holds the modifier " << std::hex << modifier;
    if (held.code == 0) {
        return;
    }
    FakeKey(c, XCB_KEY_PRESS, held.code);
    // Key flushes its own events; the modifier's release is flushed below.
    Key(keysym);
    FakeKey(c, XCB_KEY_RELEASE, held.code);
    xcb_flush(c);
}

void XServer::Type(const QString& text) const
{
    // A printable ASCII character is its own key symbol.
    for (const QChar ch : text) {
        // For example 'a' sends the key symbol 0x61.
        Key(ch.unicode());
    }
}

QString XServer::SaveScreenshot(const QString& name) const
{
    xcb_connection_t* c = Conn(FConnection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The root window's whole size, so frames and every window are included.
    const QImage shot = ScreenImage(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    const QString folder = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    // Without SORVANTA_SCREENSHOT_DIR nothing is written and the path is empty; mkpath creates any
    // missing folders.
    if (shot.isNull() || folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return shot.save(path) ? path : QString();
}

void XServer::RequestIconify(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    // The ICCCM request: a WM_CHANGE_STATE message asking for IconicState.
    SendToRoot(c, window, Atom(c, "WM_CHANGE_STATE"), {IconicState});
}

void XServer::RequestActivate(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    // Source 2: a pager or taskbar, which the window manager obeys.
    SendToRoot(c, window, Atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0});
}

void XServer::RequestClose(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    // Source 2: a pager or taskbar, which the window manager obeys.
    SendToRoot(c, window, Atom(c, "_NET_CLOSE_WINDOW"), {XCB_CURRENT_TIME, 2});
}

bool XServer::WaitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            // The condition is checked once more after the time is up, so one that became true
            // during the last sleep still counts.
            return condition();
        }
        if (QCoreApplication::instance() != nullptr) {
            // Without an application it only sleeps, so each step lasts about 10 ms, or up to 20
            // with events.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QThread::msleep(10);
    }
    return true;
}
