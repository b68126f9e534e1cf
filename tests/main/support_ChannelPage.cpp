#include "support_ChannelPage.h"

void ChannelPageTest::SetUp()
{
    MainWindowTest::SetUp();
    Main()->SetDeviceAddress(kAddress);
    recorder = std::make_unique<FrameRecorder>(Main());
}

void ChannelPageTest::TearDown()
{
    recorder.reset();
    MainWindowTest::TearDown();
}

void ChannelPageTest::Load(const std::function<void(LUnitControl&)>& change)
{
    Main()->SetSendSuppressed(1);
    change(Unit());
    Main()->SetSendSuppressed(0);
    Main()->UpdateAll(&Unit());
    recorder->frames.clear();
}

std::vector<BSTM> ChannelPageTest::Sent() const
{
    std::vector<BSTM> out;
    for (const FrameRecorder::Frame& f : recorder->frames) {
        out.push_back(f.wire);
    }
    return out;
}

std::vector<BSTM> ChannelPageTest::Sent(uint8_t code) const
{
    std::vector<BSTM> out;
    for (const FrameRecorder::Frame& f : recorder->frames) {
        if (f.code == code) {
            out.push_back(f.wire);
        }
    }
    return out;
}
