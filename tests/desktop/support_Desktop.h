#pragma once
// What the tests of the program's windows under X share: the project
// windows made as the program makes them, with no port scan at start-up,
// and the requests that the processor emulator received.

#include <cstdint>
#include <string>
#include <vector>

#include "link/LCmd.h"
#include "ProcessorEmulator.h"

// Makes the project windows as the program does and waits until the window
// manager shows the main window; the start-up scan is left out (its modal
// dialog would hold up the test, which starts a scan when it needs one).
// A test that reads the windows as assistive technology does needs the
// session's accessibility bus too. Empty when all went well, else what went
// wrong (the X server or the bus included).
enum class Bus { NotNeeded, Needed };
std::string ShowProjectWindowsWithoutScan(Bus bus = Bus::NotNeeded);

// The requests the processor received with this code (status and idle
// polls are left out by asking for another code).
std::vector<ProcessorEmulator::Bytes> Requests(const ProcessorEmulator& unit, uint8_t code);

// A command's frame as the program writes it on the line.
ProcessorEmulator::Bytes Frame(const LCmd& cmd);
