#pragma once
// The main window with its link replaced by the recorder of sent frames:
// every command that the window, the model or a dialog hands to the
// window's send function is kept with its wire frame, its flags and the
// time it was handed over.

#include <cstdint>
#include <functional>
#include <vector>

#include "SentFrames.h"
#include "main/FMain.h"
#include "widgets/Timer.h"

class RecordingMain : public TfmMain {
public:
    using Sent = SentFrame;

    RecordingMain()
    {
        // No connection attempt: the tests drive the window alone.
        tmStartConnect->SetEnabled(false);
        SetDeviceAddress(1);
    }

    void SendCommand(const LCmd& cmd, bool append, bool framed) override
    {
        sent.push_back(RecordSent(cmd, append, framed));
        if (onSend) {
            onSend(sent.back());
        }
    }

    std::vector<SentFrame> Of(uint8_t code) const { return SentOf(sent, code); }

    std::vector<SentFrame> sent;
    // Called with each recorded command: to pass it on to a link, or to
    // note what was on screen when it went.
    std::function<void(const SentFrame&)> onSend;
};
