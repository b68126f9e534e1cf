#pragma once
// The program's command line, answered before Qt is started: --help and
// --version print and end without a display, and without a display the
// program says so in one line and ends, instead of Qt's abort.

#include <optional>
#include <string>

// Before the application object is made: the exit code when the program
// ends here (its help or version printed on standard output, or the line
// that says there is no display on standard error), nothing when it goes on
// to its window. `version` is the version it prints.
std::optional<int> AnswerCommandLine(int argc, char* argv[], const char* version);

// After the application object has taken its own options (-platform,
// -display, ...) out of argc and argv: an argument left over is none of
// the program's; it is named on standard error, with the exit code for a
// wrong use.
std::optional<int> RefuseOtherArguments(int argc, char* argv[]);

// Why the platform Qt would pick (-platform, QT_QPA_PLATFORM, else X11, or
// Wayland in a Wayland session) has no display to open a window on; empty
// when it has one or needs none (offscreen).
std::string NoDisplayReason(int argc, char* argv[]);
