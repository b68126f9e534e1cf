#pragma once
// Byte offsets of the processor's 500-byte parameter record. The record is
// the processor's own layout: every window, the image and the templates name
// a parameter by its offset here. 16- and 32-bit fields are little-endian;
// only the low 16 bits of a 32-bit field carry a value, and only the low byte
// of a 32-bit slope type.

#include <cstddef>
#include <cstdint>

namespace ParamLayout {

inline constexpr std::size_t RecordSize = 500;
inline constexpr std::size_t ImageSize = 346;
inline constexpr std::size_t PresetNameSize = 7;
inline constexpr std::size_t PeqBandSize = 6;
inline constexpr std::size_t CompBlockSize = 6;
inline constexpr std::size_t EchoBlockSize = 20;
inline constexpr std::size_t MicExciterBlockSize = 16;
inline constexpr std::size_t BbeBlockSize = 20;
inline constexpr std::size_t CutFilterSize = 8;

// Highest values the tables behind the indexes hold: the one place of the
// index scales' extents, which the curve controls' index scales and the
// controls' spans read.
inline constexpr int MaxFreqIndex = 300;
inline constexpr int MaxGainIndex = 48;
inline constexpr int MaxQIndex = 100;
inline constexpr int MaxFilterType = 4;
inline constexpr int MaxSlopeType = 10;

enum Offset : uint16_t {
    PresetName = 1,           // 7 characters, no terminator
    InAPolarity = 8,
    FbtLevel = 9,
    InALowCutSlope = 12,      // 32 bits
    InALowCutFreq = 16,       // 32 bits
    InALevel = 20,
    InAEq = 22,               // 11 bands
    Out5Eq = 88,              // 5 bands
    EffectLevel = 118,
    Out5Limit = 119,
    EchoMode = 120,           // start of the echo block
    EchoDelay = 124,          // 32 bits
    EchoRepeat = 128,
    EchoDelay2 = 132,         // 32 bits
    EchoRepeat2 = 136,
    EchoLevel = 137,
    EchoDouble = 138,
    EchoPolarity = 139,
    RvbPreDelay = 140,
    RvbTime = 141,
    RvbLevel = 142,
    RvbExciter = 143,
    RvbPolarity = 144,
    RvbHighCut = 148,         // 32 bits
    RvbLowCut = 152,          // 32 bits
    InALimit = 156,
    ExciterLowFreq = 160,     // 32 bits; start of the mic exciter block
    ExciterLowGain = 164,
    ExciterHighFreq = 168,    // 32 bits
    ExciterHighGain = 172,
    ExciterOn = 173,
    InAGate = 176,
    InBLowCutSlope = 180,     // 32 bits
    InBLowCutFreq = 184,      // 32 bits
    InBLevel = 188,
    InBEq = 190,              // 7 bands
    InBLimit = 232,
    BbeLowFirst = 236,        // start of the BBE block
    BbeLowFreq = 240,         // 32 bits
    BbeLowSecond = 244,
    BbeHighFirst = 245,
    BbeHighFreq = 248,        // 32 bits
    BbeHighSecond = 252,
    BbeMode = 253,
    InBGate = 256,
    Out1Balance = 260,
    Out1Eq = 262,             // 8 bands
    Out1Level = 310,
    Out1DelayL = 312,         // 32 bits
    Out1DelayR = 316,         // 32 bits
    Out1Polarity = 320,
    Out1Comp = 322,
    Out2Balance = 328,
    Out2Effect = 329,
    Out2Eq = 330,             // 5 bands
    Out2Level = 360,
    Out2Delay = 364,          // 32 bits
    Out2Polarity = 368,
    Out2Comp = 370,
    Out3Eq = 376,             // 5 bands
    Out3LowCutSlope = 408,    // 32 bits
    Out3LowCutFreq = 412,     // 32 bits
    Out3HighCutSlope = 416,   // 32 bits
    Out3HighCutFreq = 420,    // 32 bits
    Out3Agc = 424,
    Out3Level = 425,
    Out3Balance = 426,
    Out3Effect = 427,
    Out3Delay = 428,          // 32 bits
    Out3Polarity = 432,
    Out3Comp = 434,
    Out4Balance = 440,
    Out4Effect = 441,
    Out4Eq = 442,             // 5 bands
    Out4Level = 472,
    Out4DelayL = 476,         // 32 bits
    Out4DelayR = 480,         // 32 bits
    Out4Polarity = 484,
    Out4Comp = 486,
    MusicInput = 492,
    MuteBits = 493,           // bit 0 all outputs, 1 InA, 2 InB, 3-6 Out1-Out4
    DvdPreGain = 494,
    BgmPreGain = 495,
    WorkStatus = 496,
};

// The stretch of the record that an effect template overwrites.
inline constexpr std::size_t TemplateFirst = Out5Eq;
inline constexpr std::size_t TemplateSize = 68;

// Channel index (side * 2 + channel) of the accessors.
enum Channel : int {
    ChInA = 0, ChInB = 1, ChOut1 = 2, ChOut2 = 3, ChOut3 = 4, ChOut4 = 5, ChOut5 = 6,
    ChOut1DelayL = 7, ChOut1DelayR = 8, ChOut4DelayL = 9, ChOut4DelayR = 10,
    ChAllOutputs = 11,
};
inline constexpr int ChannelCount = 12;

// Equaliser of each audio channel 0-6: first band's offset and band count.
struct EqArray {
    uint16_t offset;
    uint8_t bands;
};
inline constexpr EqArray EqArrays[7] = {
    {InAEq, 11}, {InBEq, 7}, {Out1Eq, 8}, {Out2Eq, 5}, {Out3Eq, 5}, {Out4Eq, 5}, {Out5Eq, 5},
};

} // namespace ParamLayout
