#pragma once
// The one recorder of the commands that the editor hands to its link, for
// every folder of tests: what was sent, with its flags, its wire frame as
// the editor makes it and when; and the frames the tests expect, framed by
// the test processor from the wire layout, never by the editor's framer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/BSTM.h"
#include "link/LUnitHost.h"

class LCmd;

// One command handed to the link.
struct SentFrame {
    uint8_t address = 0;
    uint8_t code = 0;
    BSTM payload;
    BSTM frame; // the wire frame the editor makes of it
    bool append = false;
    bool framed = true;
    std::chrono::steady_clock::time_point at;
};

// The record of one command as the editor would hand it to the link.
SentFrame RecordSent(const LCmd& cmd, bool append, bool framed);

// The commands of one code, in order.
std::vector<SentFrame> SentOf(const std::vector<SentFrame>& sent, uint8_t code);

// The request frame of (address, code, payload), framed by the test
// processor from the wire layout.
BSTM RequestFrame(uint8_t address, uint8_t code, const BSTM& payload);

// Records every command that a parameter model sends, as its host. On its
// own it answers the suppress-send flag and the device address from its
// fields; in front of another host (a main window) it takes both from that
// host, so that the window's handlers and refreshes behave as with a
// processor attached.
class UnitHostRecorder : public LUnitHost {
public:
    using Sent = SentFrame;

    explicit UnitHostRecorder(const LUnitHost* behind = nullptr)
        : FBehind(behind)
    {
    }

    bool IsSendSuppressed() const override { return FBehind != nullptr ? FBehind->IsSendSuppressed() : suppressed; }
    uint8_t GetDeviceAddress() const override { return FBehind != nullptr ? FBehind->GetDeviceAddress() : address; }
    void SendCommand(const LCmd& cmd, bool append, bool framed) override;
    void SetRecallPresetName(int row, const std::string& name) override { recallNames[row] = name; }
    void SetStorePresetName(int row, const std::string& name) override { storeNames[row] = name; }
    std::optional<std::string> AskUnitFileName() override
    {
        ++unitFileAsked;
        return unitFileAnswer;
    }

    std::vector<SentFrame> Of(uint8_t code) const { return SentOf(sent, code); }

    bool suppressed = false;
    uint8_t address = 1;
    std::optional<std::string> unitFileAnswer; // nothing: the user cancels
    int unitFileAsked = 0;

    std::vector<SentFrame> sent;
    std::map<int, std::string> recallNames;
    std::map<int, std::string> storeNames;

private:
    const LUnitHost* FBehind;
};
