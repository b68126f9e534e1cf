/*
 * Stands in as host of the window's unit: construction redirects its sends here, destruction hands
 * them back, and the flags it is asked come from the window.
 */
#include "support_FrameRecorder.h"

#include "link/LCmd.h"
#include "link/LUnitControl.h"
#include "main/FMain.h"

FrameRecorder::FrameRecorder(TfmMain* window)
    : FWindow(window)
{
    FWindow->GetUnit()->SetHost(this);
}

FrameRecorder::~FrameRecorder()
{
    FWindow->GetUnit()->SetHost(FWindow);
}

bool FrameRecorder::IsSendSuppressed() const
{
    return FWindow->IsSendSuppressed();
}

uint8_t FrameRecorder::GetDeviceAddress() const
{
    return FWindow->GetDeviceAddress();
}

void FrameRecorder::SendCommand(const LCmd& cmd, bool append, bool framed)
{
    // Keeps the built wire frame beside code and payload.
    frames.push_back({cmd.GetCode(), cmd.GetPayload(), LCmd::BuildFrame(cmd, framed), append});
}

BSTM RequestFrame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> payload)
{
    BSTM f(payload.size() + 8);
    f[0] = 0x10;
    f[1] = 0x02;
    f[2] = 0x00;
    f[3] = address;
    // Counts the code plus payload: two payload bytes give 3.
    f[4] = uint8_t(payload.size() + 1);
    f[5] = code;
    std::size_t i = 6;
    for (uint8_t b : payload) {
        f[i++] = b;
    }
    f[i++] = 0x10;
    f[i] = 0x03;
    uint8_t sum = 0;
    // XORs every earlier byte, header and trailer included.
    for (uint8_t b : f) {
        sum ^= b;
    }
    f.push_back(sum);
    return f;
}
