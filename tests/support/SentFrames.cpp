/*
 * Each command handed to a link becomes a SentFrame stamped with the steady clock as it is
 * recorded. Records can be filtered by code, in order. Expected requests are framed by the test
 * processor, never by the editor's framer. UnitHostRecorder only appends records and passes
 * nothing on.
 */
#include "SentFrames.h"

#include "ProcessorFrames.h"
#include "link/LCmd.h"

SentFrame RecordSent(const LCmd& cmd, bool append, bool framed)
{
    return {cmd.GetAddress(),
            cmd.GetCode(),
            cmd.GetPayload(),
            LCmd::BuildFrame(cmd, framed),
            append,
            framed,
            std::chrono::steady_clock::now()};
}

// A code with no records gives an empty vector.
std::vector<SentFrame> SentOf(const std::vector<SentFrame>& sent, uint8_t code)
{
    std::vector<SentFrame> out;
    for (const SentFrame& s : sent) {
        if (s.code == code) {
            out.push_back(s);
        }
    }
    return out;
}

BSTM RequestFrame(uint8_t address, uint8_t code, const BSTM& payload)
{
    return ProcessorFrames::Request(address, code, payload);
}

void UnitHostRecorder::SendCommand(const LCmd& cmd, bool append, bool framed)
{
    sent.push_back(RecordSent(cmd, append, framed));
}
