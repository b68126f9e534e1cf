#pragma once
// Request frames for the send-queue tests, with and without a port: edits
// of the same and of other channels, bands and selectors, framed by the
// test processor from the wire layout.

#include "ProcessorRequests.h"
#include "link/BSTM.h"

namespace QueueFrames {

namespace Code = ProcessorRequests::Code;
using Frame = BSTM;

// A request to the unit at address 1.
inline Frame ToUnit1(uint8_t code, std::initializer_list<uint8_t> payload)
{
    return ProcessorRequests::Command(1, code, payload);
}

// Gain index 20 or 30, frequency index 170, Q index 20, peak.
inline Frame Peq(uint8_t band, uint8_t gain)
{
    return ProcessorRequests::Equaliser(1, 0, 0, band, {gain, 170, 20, 0});
}

inline const Frame gain00a = ToUnit1(Code::kGain, {0, 0, 10});
inline const Frame gain00b = ToUnit1(Code::kGain, {0, 0, 11});
inline const Frame gain00c = ToUnit1(Code::kGain, {0, 0, 12});
inline const Frame gain01 = ToUnit1(Code::kGain, {0, 1, 20});
inline const Frame mute00 = ToUnit1(Code::kMute, {0, 0, 1});
// First value, frequency index (low, high), second value, selector.
inline const Frame xover0a = ToUnit1(Code::kBbeCrossover, {24, 100, 0, 5, 0});
inline const Frame xover0b = ToUnit1(Code::kBbeCrossover, {26, 100, 0, 5, 0});
inline const Frame xover1 = ToUnit1(Code::kBbeCrossover, {24, 200, 0, 2, 1});
inline const Frame peq3a = Peq(3, 20);
inline const Frame peq3b = Peq(3, 30);
inline const Frame peq4 = Peq(4, 30);
inline const Frame polarity0 = ToUnit1(Code::kPolarity, {0, 1});
inline const Frame polarity3 = ToUnit1(Code::kPolarity, {3, 1});
inline const Frame reverbA = ToUnit1(Code::kReverb, {10});
inline const Frame reverbB = ToUnit1(Code::kReverb, {20});

} // namespace QueueFrames
