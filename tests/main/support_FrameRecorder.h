#pragma once
// Records the frames that the parameter model of a main window sends, in
// place of the serial link: the recorder becomes the model's host for its
// lifetime and answers the suppress-send flag and the device address from
// the window, so that the window's handlers and refreshes behave as with a
// processor attached.

#include "link/BSTM.h"
#include "link/LUnitHost.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TfmMain;

class FrameRecorder : public LUnitHost {
public:
    struct Frame {
        uint8_t code;
        BSTM payload;
        BSTM wire;   // the frame as the window would hand it to the link
        bool append;
    };

    explicit FrameRecorder(TfmMain* window);
    ~FrameRecorder() override;
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    bool IsSendSuppressed() const override;
    uint8_t GetDeviceAddress() const override;
    void SendCommand(const LCmd& cmd, bool append, bool framed) override;
    void SetRecallPresetName(int, const std::string&) override {}
    void SetStorePresetName(int, const std::string&) override {}

    std::vector<Frame> frames;

private:
    TfmMain* FWindow;
};

// The request frame of (address, code, payload), built from the wire layout
// here so that the tests do not take it from the code under test.
BSTM RequestFrame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> payload);
