#pragma once
// Shared by the main window's connection tests: the project windows with a
// port folder of their own.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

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
    bool ConnectAndRead(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::unique_ptr<PortFolder> FPorts;
};
