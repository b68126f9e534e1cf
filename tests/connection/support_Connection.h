#pragma once
// What the connection tests of several folders share: a folder of port
// links with processor emulators, silent and busy ports behind them, and a
// way to run the program's event loop, modal dialogs included, until
// something has happened, with the user's part played meanwhile. The
// project windows are the program's own (fmMain, fmNetwork); the tests make
// them.

#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/BSTM.h"
#include "ProcessorEmulator.h"

// A pseudo-terminal pair whose far end nobody answers: a port without a
// processor. It keeps what the program wrote.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    const std::string& Path() const { return FPath; }
    // Everything written to the port so far.
    BSTM Received();
    // Holds the port open exclusively, as another program would.
    bool MakeBusy();
    // Closes both ends: the port's device disappears.
    void Vanish();

private:
    int FMaster = -1;
    int FSlave = -1;
    int FBusy = -1;
    std::string FPath;
};

// A folder of port links with what stands behind them: emulators, silent
// pseudo-terminals and devices that cannot be opened as ports.
class PortFolder {
public:
    PortFolder();
    ~PortFolder();
    PortFolder(const PortFolder&) = delete;
    PortFolder& operator=(const PortFolder&) = delete;

    const std::filesystem::path& Dev() const { return FDev; }
    const std::filesystem::path& Sys() const { return FSys; }

    // A running emulator linked into the folder under `name`.
    ProcessorEmulator& AddEmulator(const std::string& name);
    SilentPort& AddSilentPort(const std::string& name);
    // A device that is listed but cannot be opened as a port, as one that
    // another program holds (a pty held exclusively does not keep root out).
    void AddUnopenablePort(const std::string& name);
    // A silent pseudo-terminal whose device gives its owner no access, as a
    // port looks to a user outside the group that may use it. Root is kept
    // out only while a NoFileAccessOverride is in force.
    void AddForbiddenPort(const std::string& name);
    // A silent pseudo-terminal that belongs to another user and to
    // `group`, which may read and write it (mode 660), as a serial port
    // looks to a user outside its group. Only root can give it away: false
    // with the reason in `error` elsewhere.
    bool AddGroupPort(const std::string& name, const std::string& group, std::string& error);
    // Removes the link and stops what stood behind it.
    void Remove(const std::string& name);
    // Points the scan dialog at this folder.
    void UseForScan() const;

private:
    std::filesystem::path FRoot;
    std::filesystem::path FDev;
    std::filesystem::path FSys;
    std::vector<std::pair<std::string, std::unique_ptr<ProcessorEmulator>>> FEmulators;
    std::vector<std::pair<std::string, std::unique_ptr<SilentPort>>> FSilent;
};

// While it lives, the calling thread opens files under their permissions
// even as root: it drops the capabilities that pass over them from its
// effective set, and gives them back at the end.
class NoFileAccessOverride {
public:
    NoFileAccessOverride();
    ~NoFileAccessOverride();
    NoFileAccessOverride(const NoFileAccessOverride&) = delete;
    NoFileAccessOverride& operator=(const NoFileAccessOverride&) = delete;

private:
    uint32_t FSavedEffective[2] = {};
};

// Starts the connection as the window's start-up timer does: a click of the
// link button, run from the event loop so that its modal scan dialog runs
// inside RunUntil.
void StartConnect();
// Runs the event loop until `done` holds or `timeout` passes. Once it holds
// (or the time is up) every modal window is closed, so that the loops they
// run give control back. `done` is checked every 2 ms in whatever loop runs,
// modal or not.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Lets the window's own timers that come due within `time` run: the wait
// ends when a precise timer of the test's own, due `time` from now, fires,
// and Qt runs due timers in the order they come due, so every earlier one
// has run by then however late the loop gets to them. It waits for the
// window's timers only: for another thread or process (the link's worker,
// the emulator) wait with RunUntil on what it does.
void RunFor(std::chrono::milliseconds time);
// The link is up, the parameter read has ended and every frame sent by then
// has been answered.
bool ReadDone();
// The scan dialog is up and shows the text of this key, alone or followed
// by a port and the system's reason.
bool ScanDialogShows(const char* key);
QString Text(const char* key);
// A reason the system gives for a failed file operation, as Qt words it in
// the language the user chose: Qt's translations cover the common ones (a
// missing file, no permission), the rest stay as the C library says them.
QString SystemReason(const char* reason);
// Where the scan and the link stand, for the message of a failed wait.
std::string ScanState();
// The request frames of the connection sequence for a unit at `address`,
// from the probe to the last parameter block.
std::vector<BSTM> SequenceFrames(uint8_t address);

// Plays the user's part while the test waits: each step acts once its
// condition holds, in order, from whatever event loop runs (modal ones too).
class Pilot {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit Pilot(std::vector<Step> steps);
    bool Done() const { return FNext == FSteps.size(); }
    // How many steps have acted.
    size_t StepsDone() const { return FNext; }

private:
    std::vector<Step> FSteps;
    size_t FNext = 0;
    QTimer FTimer;
};

// A condition that holds once `state` has held, without a break, from the
// first time it held until every timer of the window that came due within
// `time` of then has run: a precise timer of the test's own, started then,
// marks the end, and Qt runs due timers in the order they come due, so a
// slow machine cannot make the span short of the window's timers. Give it
// the interval of the window's timer that could still change the state.
class Steady {
public:
    Steady(std::function<bool()> state, std::chrono::milliseconds time);
    bool operator()();

private:
    std::function<bool()> FState;
    std::chrono::milliseconds FTime;
    // Running, or fired, while the state has held; shared by the copies
    // that a Pilot's steps make.
    std::shared_ptr<QTimer> FDue;
};

// A file dialog stands in for the real one: a modal window of the main
// window that takes the focus and closes again.
void PassThroughAFileDialog();
