/*
 * Turns each bad request into a non-fatal failure of the running test, naming the port, the fault
 * and the bytes in hex.
 */
#include "BadRequestReport.h"

#include "ProcessorFrames.h"

#include <gtest/gtest.h>

void ReportBadRequests(const std::string& port, const std::vector<ProcessorEmulator::BadRequest>& bad)
{
    for (const ProcessorEmulator::BadRequest& b : bad)
        ADD_FAILURE() << "the processor on " << port << " got a bad request (" << b.what
                      << "): " << ProcessorFrames::Hex(b.bytes);
}
