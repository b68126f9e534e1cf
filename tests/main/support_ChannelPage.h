#pragma once
// A main window with its model's frames recorded, for the tests of the
// channel pages' handlers: the recorder stands as the model's host in
// front of the window for the length of a test.

#include <QString>
#include <functional>
#include <memory>

#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "SentFrames.h"
#include "support_MainWindow.h"

class ChannelPageTest : public MainWindowTest {
protected:
    static constexpr uint8_t kAddress = 1;

    void SetUp() override;
    void TearDown() override;

    LUnitControl& Unit() const { return *Main()->GetUnit(); }

    // The control of that name; fails the test when there is none.
    template <class T>
    T* Control(const char* name) const
    {
        T* c = Main()->FindComponent<T>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Changes the model without sending, loads the window from it and
    // forgets what was recorded so far.
    void Load(const std::function<void(LUnitControl&)>& change);

    // The request frame that a command of this code and payload makes.
    static BSTM Frame(uint8_t code, std::initializer_list<uint8_t> payload)
    {
        return RequestFrame(kAddress, code, payload);
    }
    // The wire frames recorded so far, and those of one code.
    std::vector<BSTM> Sent() const;
    std::vector<BSTM> Sent(uint8_t code) const;

    std::unique_ptr<UnitHostRecorder> recorder;
};
