#pragma once
// Where the emulator reports the bad requests that no test took when it
// stops. What links the emulator defines it: the tests' library makes each
// one a failure of the test that is running; the emulator program prints
// them.

#include "ProcessorEmulator.h"

#include <string>
#include <vector>

void ReportBadRequests(const std::string& port, const std::vector<ProcessorEmulator::BadRequest>& bad);
