#pragma once
// Shared by the main window's connection tests: the project windows with a
// port folder of their own.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support_Connection.h"
#include "support_MainWindow.h"

// The project windows, scanning a port folder of the test's own.
class ConnectionTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ProcessorEmulator& AddEmulator(const std::string& name) { return FPorts->AddEmulator(name); }
    SilentPort& AddSilentPort(const std::string& name) { return FPorts->AddSilentPort(name); }
    void AddUnopenablePort(const std::string& name) { FPorts->AddUnopenablePort(name); }
    void AddForbiddenPort(const std::string& name) { FPorts->AddForbiddenPort(name); }
    bool AddGroupPort(const std::string& name, const std::string& group, std::string& error)
    {
        return FPorts->AddGroupPort(name, group, error);
    }
    void RemovePort(const std::string& name) { FPorts->Remove(name); }
    const std::filesystem::path& Dev() const { return FPorts->Dev(); }
    // Connects to the first emulator and waits until its parameters are read.
    bool ConnectAndRead(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Everything the editor has handed to its link by now, and whatever
    // the answers to those frames make it send, reaches the processor: a
    // marker frame (an idle poll with a data byte of its own, which the
    // editor's reply handling passes over) is sent and logged, then a
    // second one, queued after the answers to everything before the first
    // were handled. False when a marker did not come within the time. It
    // runs the event loop with RunUntil, which closes modal windows at its
    // end.
    bool SettleLine(ProcessorEmulator& unit, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The requests that reached the processor from log entry `from` on, up
    // to a settled line (SettleLine), without the status polls and the
    // markers.
    std::vector<BSTM> SettledRequests(ProcessorEmulator& unit, size_t from = 0);
    // The request frames that `act` makes the editor send, as the processor
    // receives them, without the status polls. The processor holds its
    // answers from before the act until the editor has queued a marker
    // after it, so the act's frames wait in the link's queue and go out in
    // one run once the answers are let go: none is written twice by the
    // link's retry however slow the machine is, and a 1 ms timer that the
    // act started has sent its frame before the marker.
    std::vector<BSTM> RequestsSentBy(ProcessorEmulator& unit, const std::function<void()>& act);

    std::unique_ptr<PortFolder> FPorts;
};
