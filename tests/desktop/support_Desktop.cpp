/*
 * Builds the project windows under the test X server without the start-up port scan, and picks
 * from the processor emulator's log the frames that carry one request code.
 */
#include "support_Desktop.h"

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_XSession.h"
#include "widgets/Timer.h"

std::string ShowProjectWindowsWithoutScan(Bus bus)
{
    XSession& x = XSession::Instance();
    if (!x.Ready()) {
        return x.Error().toStdString();
    }
    if (bus == Bus::Needed && (x.Bus() == nullptr || !x.Bus()->Ready())) {
        return x.Bus() == nullptr ? "no accessibility bus" : x.Bus()->Error().toStdString();
    }
    InitApplication();
    CreateProjectForms();
    if (fmMain == nullptr) {
        return "the main window was not made";
    }
    // The first tick of the start-up timer only disables that timer, so the scan it would begin
    // never runs.
    fmMain->tmStartConnect->OnTimer = [](QObject* timer) { static_cast<Timer*>(timer)->SetEnabled(false); };
    // The window counts as shown once the window manager has given it WM_STATE NormalState.
    if (!XSession::WaitUntil([&] { return x.WmState(uint32_t(fmMain->winId())) == XSession::NormalState; })) {
        return "the window manager never showed the main window";
    }
    return {};
}

std::vector<ProcessorEmulator::Bytes> Requests(const ProcessorEmulator& unit, uint8_t code)
{
    std::vector<ProcessorEmulator::Bytes> frames;
    for (const ProcessorEmulator::Bytes& f : unit.LoggedBytes()) {
        // The request code sits at byte index 5, so frames of five bytes or fewer are skipped.
        if (f.size() > 5 && f[5] == code)
            frames.push_back(f);
    }
    return frames;
}

ProcessorEmulator::Bytes Frame(const LCmd& cmd)
{
    return LCmd::BuildFrame(cmd, true);
}
