#pragma once
// The main window with its link replaced by a recorder: every command that
// the window, the model or a dialog hands to the window's send function is
// kept with its wire frame, its flags and the time it was handed over.

#include <chrono>
#include <cstdint>
#include <vector>

#include "link/BSTM.h"
#include "link/LCmd.h"
#include "main/FMain.h"
#include "widgets/Timer.h"

class RecordingMain : public TfmMain {
public:
    struct Sent {
        uint8_t code;
        BSTM payload;
        BSTM frame;
        bool append;
        bool framed;
        std::chrono::steady_clock::time_point at;
    };

    RecordingMain()
    {
        // No connection attempt: the tests drive the window alone.
        tmStartConnect->SetEnabled(false);
        SetDeviceAddress(1);
    }

    void SendCommand(const LCmd& cmd, bool append, bool framed) override
    {
        sent.push_back({cmd.GetCode(), cmd.GetPayload(), LCmd::BuildFrame(cmd, framed), append, framed,
                        std::chrono::steady_clock::now()});
    }

    std::vector<Sent> Of(uint8_t code) const
    {
        std::vector<Sent> out;
        for (const Sent& s : sent) {
            if (s.code == code) {
                out.push_back(s);
            }
        }
        return out;
    }

    std::vector<Sent> sent;
};

// The request frame of (address, code, payload), written out from the wire
// layout so that the tests do not take it from the code they check.
inline BSTM RequestFrame(uint8_t address, uint8_t code, const BSTM& payload)
{
    BSTM f;
    f.reserve(payload.size() + 9);
    for (uint8_t b : {uint8_t(0x10), uint8_t(0x02), uint8_t(0x00), address, uint8_t(payload.size() + 1), code}) {
        f.push_back(b);
    }
    for (uint8_t b : payload) {
        f.push_back(b);
    }
    f.push_back(0x10);
    f.push_back(0x03);
    uint8_t sum = 0;
    for (uint8_t b : f) {
        sum ^= b;
    }
    f.push_back(sum);
    return f;
}
