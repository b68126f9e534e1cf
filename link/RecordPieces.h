#pragma once
// Pieces of the 500-byte parameter record that are passed around by value.
// Each struct has exactly the bytes of its stretch of the record, gaps
// included, so it can be copied to and from the record with memcpy. The
// record keeps its 16- and 32-bit fields little-endian, as these structs do
// on this platform.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "record pieces mirror the little-endian parameter record");

#pragma pack(push, 1)

// One equaliser band.
struct TPeqBand {
    uint8_t gainIndex = 0;  // 0-48, 24 = 0 dB, 0.5 dB steps
    uint8_t unused = 0;     // not carried by commands or the image
    uint16_t freqIndex = 0; // 0-300 on the 1/30-octave grid
    uint8_t qIndex = 0;     // 0-100
    uint8_t type = 0;       // 0 Peak, 1 Low Shelf, 2 High Shelf, 3 Low Cut, 4 High Cut
};

// One output compressor.
struct TCompBlock {
    uint8_t ratio = 0;     // ratio index 0-15
    uint8_t attack = 0;    // 0-199
    uint16_t release = 0;  // 0-998
    uint8_t threshold = 0; // threshold code 100-220
    uint8_t unused = 0;
};

// Record bytes 120-139: the echo settings.
struct TEchoBlock {
    uint8_t mode = 0;       // 120: 0 mono, 1 stereo
    uint8_t gap1[3] = {};   // 121-123
    uint32_t delay = 0;     // 124: 0-400
    uint8_t repeat = 0;     // 128: 0-100
    uint8_t gap2[3] = {};   // 129-131
    uint32_t delay2 = 0;    // 132: second delay 0-400
    uint8_t repeat2 = 0;    // 136: second repeat 0-100
    uint8_t level = 0;      // 137: 0-100
    uint8_t doubling = 0;   // 138: echo double 0-100
    uint8_t polarity = 0;   // 139: 0, 1
};

// Record bytes 160-175: the microphone exciter.
struct TMicExciterBlock {
    uint32_t lowFreq = 0;   // 160: low-band frequency index
    uint8_t lowGain = 0;    // 164
    uint8_t gap1[3] = {};   // 165-167
    uint32_t highFreq = 0;  // 168: high-band frequency index
    uint8_t highGain = 0;   // 172
    uint8_t on = 0;         // 173: 0 off, 1 on
    uint8_t gap2[2] = {};   // 174-175
};

// Record bytes 236-255: the BBE enhancer of the music input.
struct TBbeBlock {
    uint8_t lowFirst = 0;   // 236: low band, first value
    uint8_t gap1[3] = {};   // 237-239
    uint32_t lowFreq = 0;   // 240: low band, frequency index
    uint8_t lowSecond = 0;  // 244: low band, second value
    uint8_t highFirst = 0;  // 245: high band, first value
    uint8_t gap2[2] = {};   // 246-247
    uint32_t highFreq = 0;  // 248: high band, frequency index
    uint8_t highSecond = 0; // 252: high band, second value
    uint8_t mode = 0;       // 253: 0 off, 1 on, 2 auto
    uint8_t gap3[2] = {};   // 254-255
};

// A cut filter as the record holds it: slope type, then frequency index.
struct TCutFilter {
    uint32_t slopeType = 0; // 0 bypass, 1-10 slope; only the low byte counts
    uint32_t freqIndex = 0; // only the low 16 bits count
};

#pragma pack(pop)

static_assert(sizeof(TPeqBand) == 6 && offsetof(TPeqBand, freqIndex) == 2 && offsetof(TPeqBand, type) == 5);
static_assert(sizeof(TCompBlock) == 6 && offsetof(TCompBlock, release) == 2 && offsetof(TCompBlock, threshold) == 4);
static_assert(sizeof(TEchoBlock) == 20);
static_assert(offsetof(TEchoBlock, delay) == 124 - 120 && offsetof(TEchoBlock, repeat) == 128 - 120);
static_assert(offsetof(TEchoBlock, delay2) == 132 - 120 && offsetof(TEchoBlock, repeat2) == 136 - 120);
static_assert(offsetof(TEchoBlock, level) == 137 - 120 && offsetof(TEchoBlock, polarity) == 139 - 120);
static_assert(sizeof(TMicExciterBlock) == 16);
static_assert(offsetof(TMicExciterBlock, lowGain) == 164 - 160 && offsetof(TMicExciterBlock, highFreq) == 168 - 160);
static_assert(offsetof(TMicExciterBlock, highGain) == 172 - 160 && offsetof(TMicExciterBlock, on) == 173 - 160);
static_assert(sizeof(TBbeBlock) == 20);
static_assert(offsetof(TBbeBlock, lowFreq) == 240 - 236 && offsetof(TBbeBlock, lowSecond) == 244 - 236);
static_assert(offsetof(TBbeBlock, highFirst) == 245 - 236 && offsetof(TBbeBlock, highFreq) == 248 - 236);
static_assert(offsetof(TBbeBlock, highSecond) == 252 - 236 && offsetof(TBbeBlock, mode) == 253 - 236);
static_assert(sizeof(TCutFilter) == 8 && offsetof(TCutFilter, freqIndex) == 4);
static_assert(std::is_trivially_copyable_v<TPeqBand> && std::is_trivially_copyable_v<TCompBlock> &&
              std::is_trivially_copyable_v<TEchoBlock> && std::is_trivially_copyable_v<TMicExciterBlock> &&
              std::is_trivially_copyable_v<TBbeBlock> && std::is_trivially_copyable_v<TCutFilter>);
