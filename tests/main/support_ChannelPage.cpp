#include "support_ChannelPage.h"

void ChannelPageTest::SetUp()
{
    MainWindowTest::SetUp();
    Main()->SetDeviceAddress(kAddress);
    recorder = std::make_unique<UnitHostRecorder>(Main());
    Unit().SetHost(recorder.get());
}

void ChannelPageTest::TearDown()
{
    Unit().SetHost(Main());
    recorder.reset();
    MainWindowTest::TearDown();
}

void ChannelPageTest::Load(const std::function<void(LUnitControl&)>& change)
{
    Main()->SetSendSuppressed(1);
    change(Unit());
    Main()->SetSendSuppressed(0);
    Main()->UpdateAll(&Unit());
    recorder->sent.clear();
}

std::vector<BSTM> ChannelPageTest::Sent() const
{
    std::vector<BSTM> out;
    for (const SentFrame& f : recorder->sent) {
        out.push_back(f.frame);
    }
    return out;
}

std::vector<BSTM> ChannelPageTest::Sent(uint8_t code) const
{
    std::vector<BSTM> out;
    for (const SentFrame& f : recorder->sent) {
        if (f.code == code) {
            out.push_back(f.frame);
        }
    }
    return out;
}
