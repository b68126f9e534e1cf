#pragma once
// A stand-in for the main window: records every command the model sends,
// the preset names it shows, and answers the unit-file dialog.

#include "link/BSTM.h"
#include "link/LUnitHost.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class UnitHostRecorder : public LUnitHost {
public:
    struct Sent {
        uint8_t address;
        uint8_t code;
        BSTM payload;
        BSTM frame;     // as the main window would hand it to the link
        bool append;
        bool framed;
    };

    bool IsSendSuppressed() const override { return suppressed; }
    uint8_t GetDeviceAddress() const override { return address; }
    void SendCommand(const LCmd& cmd, bool append, bool framed) override;
    void SetRecallPresetName(int row, const std::string& name) override { recallNames[row] = name; }
    void SetStorePresetName(int row, const std::string& name) override { storeNames[row] = name; }
    std::optional<std::string> AskUnitFileName() override
    {
        ++unitFileAsked;
        return unitFileAnswer;
    }

    bool suppressed = false;
    uint8_t address = 1;
    std::optional<std::string> unitFileAnswer;   // nothing: the user cancels
    int unitFileAsked = 0;

    std::vector<Sent> sent;
    std::map<int, std::string> recallNames;
    std::map<int, std::string> storeNames;
};

// The request frame of (address, code, payload), built here from the wire
// layout so that tests do not take it from the code under test.
BSTM RequestFrame(uint8_t address, uint8_t code, const BSTM& payload);
