#pragma once
// The program's windows as the tests know them, in the order the program
// creates them: written from the windows' own descriptions, apart from the
// program's registration list, which a test holds against this one. Every
// test that walks the windows walks this list.

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

enum class WindowKind {
    Main,     // the main window
    Dialog,   // a window of controls that the main window opens
    Document, // a help document or the signal-flow diagram: no controls
    Unshown,  // the message list, which nothing shows
};
// The caption buttons that the window manager draws besides the caption.
enum class CaptionButtons { None, Close, CloseAndMaximise };
// What a close request of the window manager does: the window closes (as
// its Cancel or its close box do), or nothing happens where only the
// window's own buttons may close it.
enum class CloseRequest { Closes, Ignored };

struct TestWindow {
    const char* name;
    WindowKind kind;
    // What the window manager makes of the window (walked for every window
    // besides the main window and the message list).
    CaptionButtons buttons;
    CloseRequest closeRequest;
    // A control the user acts on takes the focus when it opens.
    bool takesFocus;
    // An entry field and the label that names it, or null.
    const char* field;
    const char* label;
};

inline constexpr TestWindow kTestWindows[] = {
    {"fmMain", WindowKind::Main, CaptionButtons::CloseAndMaximise, CloseRequest::Ignored, true, nullptr, nullptr},
    {"fmStorePreset", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Closes, true, nullptr, nullptr},
    {"fmRecallPreset", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Closes, true, nullptr, nullptr},
    {"fmStoreName", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Closes, true, "edName", "lTitle"},
    {"fmNetwork", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Ignored, true, nullptr, nullptr},
    {"fmLockPassWord", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Closes, true, "edName",
     "lblLockPassword"},
    {"fmLockSetup", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Closes, true, "edName", "lblLockPassword"},
    {"fmBlock", WindowKind::Document, CaptionButtons::Close, CloseRequest::Closes, false, nullptr, nullptr},
    {"fmPeqRst", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Ignored, true, nullptr, nullptr},
    {"fmComp", WindowKind::Dialog, CaptionButtons::Close, CloseRequest::Closes, true, nullptr, nullptr},
    // The progress window has no control of its own.
    {"fmProcess", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Ignored, false, nullptr, nullptr},
    {"fmAbout", WindowKind::Dialog, CaptionButtons::Close, CloseRequest::Closes, true, nullptr, nullptr},
    {"fmFactory", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Ignored, true, nullptr, nullptr},
    {"fmBbe", WindowKind::Dialog, CaptionButtons::Close, CloseRequest::Closes, true, nullptr, nullptr},
    {"fmExciter", WindowKind::Dialog, CaptionButtons::Close, CloseRequest::Closes, true, nullptr, nullptr},
    {"fmMemo", WindowKind::Unshown, CaptionButtons::None, CloseRequest::Closes, false, nullptr, nullptr},
    {"fmExit", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Ignored, true, nullptr, nullptr},
    {"fmBbeInformation", WindowKind::Dialog, CaptionButtons::Close, CloseRequest::Closes, true, nullptr, nullptr},
    {"fmInformation", WindowKind::Dialog, CaptionButtons::None, CloseRequest::Ignored, true, nullptr, nullptr},
    {"fmIrCode", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false, nullptr, nullptr},
    {"fmRs232CodeEnglish", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false, nullptr,
     nullptr},
    {"fmLinkEnglish", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false, nullptr,
     nullptr},
    {"fmLink", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false, nullptr, nullptr},
    {"fmRs232Code", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false, nullptr,
     nullptr},
    {"fmWorkingStatusEnglish", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false,
     nullptr, nullptr},
    {"fmWorkingStatus", WindowKind::Document, CaptionButtons::CloseAndMaximise, CloseRequest::Closes, false, nullptr,
     nullptr},
};

// The windows that a test walks: those of the kinds it names, in order.
inline std::vector<TestWindow> TestWindowsOf(std::initializer_list<WindowKind> kinds)
{
    std::vector<TestWindow> windows;
    for (const TestWindow& window : kTestWindows) {
        for (WindowKind kind : kinds) {
            if (window.kind == kind) {
                windows.push_back(window);
            }
        }
    }
    return windows;
}

// The windows that show a control taking the focus when they open.
inline std::vector<TestWindow> TestWindowsTakingFocus()
{
    std::vector<TestWindow> windows;
    for (const TestWindow& window : TestWindowsOf({WindowKind::Dialog})) {
        if (window.takesFocus) {
            windows.push_back(window);
        }
    }
    return windows;
}

// A test case's name for a window: its global's name.
inline std::string TestWindowName(const TestWindow& window)
{
    return window.name;
}

inline void PrintTo(const TestWindow& window, std::ostream* os)
{
    *os << window.name;
}
