#include "main/CommandLine.h"

#include "resources/ProgramName.h"

#include <sys/stat.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageError = 2;

const char* const kHelp =
    "Usage: %s [OPTION]\n"
    "Edit and control a Sorvanta karaoke audio processor over a serial line.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Qt's own options are taken as well (-platform NAME, -display DISPLAY, ...).\n"
    "The window needs a display: an X server named by DISPLAY, or a Wayland\n"
    "compositor named by WAYLAND_DISPLAY; QT_QPA_PLATFORM=offscreen runs the\n"
    "program without a screen.\n";

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Whether the argument is Qt's option `name` ("-platform"), which Qt also
// takes with a second leading dash.
bool IsQtOption(std::string_view arg, std::string_view name)
{
    if (arg.substr(0, 2) == "--")
        arg.remove_prefix(1);
    return arg == name;
}

// The value given to Qt's option `name` (the last one given), or `fallback`
// when the command line gives none.
std::string QtOption(int argc, char* argv[], std::string_view name, std::string fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (IsQtOption(argv[i], name))
            fallback = argv[++i];
    }
    return fallback;
}

// The platform plugins Qt would try, in order, as Qt picks them: the
// -platform option, else QT_QPA_PLATFORM, else X11, with Wayland first in a
// Wayland session. A name loses its plugin options ("xcb:opts").
std::vector<std::string> PlatformCandidates(int argc, char* argv[])
{
    const std::string chosen = QtOption(argc, argv, "-platform", Environment("QT_QPA_PLATFORM"));
    std::vector<std::string> names;
    if (!chosen.empty()) {
        names = Split(chosen, ';');
    } else {
        if (std::getenv("WAYLAND_DISPLAY") != nullptr || Environment("XDG_SESSION_TYPE") == "wayland")
            names.push_back("wayland");
        names.push_back("xcb");
    }
    for (std::string& name : names)
        name = name.substr(0, name.find(':'));
    return names;
}

// Why this platform has no display; empty when it has one. X11 takes the
// display that -display names, else DISPLAY's.
std::string Unavailable(const std::string& platform, const std::string& xDisplay)
{
    if (platform == "xcb") {
        const std::string& display = xDisplay;
        if (display.empty())
            return "DISPLAY is not set";
        // Qt would abort on a display it cannot open; one try tells.
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        const bool opened = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return opened ? std::string() : "the display " + display + " cannot be opened";
    }
    if (platform.rfind("wayland", 0) == 0) {
        // A name is taken in XDG_RUNTIME_DIR, where "wayland-0" is the
        // compositor's when none is named.
        std::string socket = Environment("WAYLAND_DISPLAY");
        if (socket.empty())
            socket = "wayland-0";
        if (socket.front() != '/')
            socket = Environment("XDG_RUNTIME_DIR") + "/" + socket;
        struct stat st {};
        if (::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
            return "no Wayland compositor at " + socket;
        return {};
    }
    // offscreen, minimal, vnc, linuxfb, eglfs: no display to look for.
    return {};
}

} // namespace

std::string NoDisplayReason(int argc, char* argv[])
{
    std::string reasons;
    const std::string xDisplay = QtOption(argc, argv, "-display", Environment("DISPLAY"));
    for (const std::string& platform : PlatformCandidates(argc, argv)) {
        const std::string why = Unavailable(platform, xDisplay);
        if (why.empty())
            return {};
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    return reasons;
}

std::optional<int> AnswerCommandLine(int argc, char* argv[], const char* version)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::printf(kHelp, ProgramId);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", ProgramId, version);
            return 0;
        }
    }
    if (const std::string reason = NoDisplayReason(argc, argv); !reason.empty()) {
        std::fprintf(stderr,
            "%s: no display (%s): set DISPLAY for X11 or WAYLAND_DISPLAY for Wayland, "
            "or QT_QPA_PLATFORM=offscreen to run without a screen\n",
            ProgramId, reason.c_str());
        return 1;
    }
    return std::nullopt;
}

std::optional<int> RefuseOtherArguments(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        // Only X11 takes -display; on another platform it names a display
        // that platform has no use for, and the help lists it as taken.
        if (IsQtOption(argv[i], "-display") && i + 1 < argc) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "%s: unknown argument '%s' (%s --help lists the options)\n", ProgramId, argv[i], ProgramId);
        return kUsageError;
    }
    return std::nullopt;
}
