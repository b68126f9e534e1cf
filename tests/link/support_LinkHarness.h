#pragma once
// A link over a real pseudo-terminal against the processor emulator, with
// the test thread as the GUI thread (it must pump Qt events for replies
// and events to arrive) and an owner that records what it is given.

#include "link/BSTM.h"
#include "link/LCommOwner.h"
#include "link/LCommProc.h"
#include "ProcessorEmulator.h"
#include "ProcessorRequests.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

QCoreApplication& LinkTestApp();
// Pumps Qt events until `done` holds or `timeout` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
// Pumps until a precise timer of the test's own, due `time` from now, has
// fired: Qt runs due timers in the order they come due, so every timer of
// the link due before it (the poll timer's ticks) has run by then, however
// late the pump gets to them. For the link's timers only: wait for the
// worker or the emulator with PumpUntil on what they do.
void PumpTimersDueWithin(std::chrono::milliseconds time);

// The name of a table row, for INSTANTIATE_TEST_SUITE_P: the row's `name`.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

class RecordingOwner : public LCommOwner {
public:
    struct Reply {
        BSTM frame;
        uint32_t ms;
        bool onOwnerThread;
    };
    struct Event {
        LinkEvent code;
        uint8_t address;
    };

    void OnReply(const BSTM& frame, uint32_t replyMs) override;
    void OnCommEvent(LinkEvent event, uint8_t address) override;

    std::vector<Reply> replies;
    std::vector<Event> events;
    // Runs inside OnReply, as the main window's reply handler would.
    std::function<void(const BSTM&)> onReply;
};

// A request frame as the wire layout makes it, framed by the test processor.
inline BSTM Request(uint8_t address, uint8_t code, std::initializer_list<uint8_t> payload = {})
{
    return ProcessorRequests::Command(address, code, payload);
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Submits a frame, as the main window's send function does.
    void Submit(const BSTM& frame, bool append = false);
    bool WaitReplies(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    bool WaitEvents(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Waits, pumping, until the emulator has logged `count` frames.
    bool WaitLogged(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    static BSTM Ack(uint8_t address = 1);

    ProcessorEmulator emulator;
    RecordingOwner owner;
    std::unique_ptr<LCommProc> link;
};
