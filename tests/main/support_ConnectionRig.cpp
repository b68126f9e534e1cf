#include "support_ConnectionRig.h"

#include "dialogs/FNetWorkScan.h"
#include "main/FMain.h"

void ConnectionTest::SetUp()
{
    MainWindowTest::SetUp();
    ASSERT_NE(fmNetwork, nullptr);
    FPorts = std::make_unique<PortFolder>();
    ASSERT_FALSE(FPorts->Dev().empty());
    FPorts->UseForScan();
}

void ConnectionTest::TearDown()
{
    // Close the link while the emulators still answer, then let the
    // window's own events settle before it is deleted.
    if (fmMain != nullptr)
        fmMain->Disconnect();
    RunFor(std::chrono::milliseconds(20));
    MainWindowTest::TearDown();
    FPorts.reset();
}

bool ConnectionTest::ConnectAndRead(std::chrono::milliseconds timeout)
{
    StartConnect();
    return RunUntil(ReadDone, timeout);
}
