/*
 * Prints each bad request to stderr as one line: the port, what was wrong, and the bytes in hex.
 */
#include "BadRequestReport.h"

#include "ProcessorFrames.h"

#include <cstdio>

void ReportBadRequests(const std::string& port, const std::vector<ProcessorEmulator::BadRequest>& bad)
{
    for (const ProcessorEmulator::BadRequest& b : bad)
        std::fprintf(stderr, "%s: bad request (%s): %s\n", port.c_str(), b.what.c_str(),
                     ProcessorFrames::Hex(b.bytes).c_str());
}
