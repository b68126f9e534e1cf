#pragma once
// The services that the parameter model needs from its owner window.
// The main window implements this; tests implement it with a recorder of
// sent frames, so the model links without any widgets.

#include <cstdint>
#include <optional>
#include <string>

class LCmd;

class LUnitHost {
public:
    virtual ~LUnitHost() = default;

    // The main window's suppress-send flag: while set, setters store only.
    virtual bool IsSendSuppressed() const = 0;
    // The device address byte that every command carries.
    virtual uint8_t GetDeviceAddress() const = 0;
    // Frames the command and hands it to the link; does nothing while no
    // link exists.
    virtual void SendCommand(const LCmd& cmd, bool append, bool framed) = 0;

    // Row texts of the two preset list dialogs. `name` holds the preset
    // name's bytes in the processor's code page (GBK), as the processor
    // stores them.
    virtual void SetRecallPresetName(int row, const std::string& name) = 0;
    virtual void SetStorePresetName(int row, const std::string& name) = 0;

    // Asks the user where to save the unit file (the window's save dialog,
    // which asks before it replaces a file); nothing when the user cancels.
    // A host that has no one to ask cancels.
    virtual std::optional<std::string> AskUnitFileName() { return std::nullopt; }
};
