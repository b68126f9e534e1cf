/*
 * Records each command the model hands to the main window, together with the frame the link would
 * get, and builds request frames from the wire layout for comparison.
 */
#include "support_UnitHostRecorder.h"

#include "link/LCmd.h"

#include <algorithm>

void UnitHostRecorder::SendCommand(const LCmd& cmd, bool append, bool framed)
{
    sent.push_back({cmd.GetAddress(), cmd.GetCode(), cmd.GetPayload(), LCmd::BuildFrame(cmd, framed),
                    append, framed});
}

BSTM RequestFrame(uint8_t address, uint8_t code, const BSTM& payload)
{
    BSTM f(payload.size() + 8);
    f[0] = 0x10;
    f[1] = 0x02;
    f[2] = 0x00;
    f[3] = address;
    f[4] = uint8_t(payload.size() + 1);
    f[5] = code;
    std::copy(payload.begin(), payload.end(), f.begin() + 6);
    f[payload.size() + 6] = 0x10;
    f[payload.size() + 7] = 0x03;
    // The checksum is the XOR of all bytes before it, markers included; for code 0x04 with no
    // payload to unit 1 it comes to 0x05.
    uint8_t sum = 0;
    for (uint8_t b : f)
        sum ^= b;
    f.push_back(sum);
    return f;
}
