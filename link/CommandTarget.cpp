#include "link/CommandTarget.h"

#include <algorithm>
#include <iterator>
#include <cstddef>

#include "link/FrameLayout.h"
#include "link/QvtCodes.h"

namespace {

namespace FL = FrameLayout;

// The selector bytes of a code: `count` payload bytes from `first`.
struct TargetRow {
    uint8_t code;
    uint8_t first;
    uint8_t count;
};

constexpr TargetRow kTargets[] = {
    {QVT_COMP, 0, 2},       // side, channel
    {QVT_LOW_PASS, 0, 2},   // side, channel
    {QVT_HIGH_PASS, 0, 2},  // side, channel
    {QVT_PEQ, 0, 3},        // side, channel, band
    {QVT_GAIN, 0, 2},       // side, channel
    {QVT_MUTE, 0, 2},       // side, channel
    {QVT_POLARITY, 0, 1},   // index
    {QVT_LIMIT, 0, 2},      // side, channel
    {QVT_DELAY, 0, 2},      // side, channel
    {QVT_BAL, 0, 2},        // side, channel
    {QVT_AUTO_MUTE, 0, 1},  // input
    {QVT_MIC_EFFECT, 0, 2}, // side, channel
    {QVT_PRE_GAIN, 0, 1},   // input
    {QVT_BBE_XOVER, 4, 1},  // band selector, the last byte
};

const TargetRow* FindRow(uint8_t code)
{
    const auto* it = std::find_if(std::begin(kTargets), std::end(kTargets),
                                 [code](const TargetRow& r) { return r.code == code; });
    return it == std::end(kTargets) ? nullptr : it;
}

} // namespace

std::optional<BSTM> CommandTarget(std::span<const uint8_t> frame)
{
    // Only a whole request frame, whose length byte (code plus payload)
    // matches its size, is read.
    if (!FL::LengthFits(frame))
        return std::nullopt;
    const std::size_t payloadSize = frame[FL::LengthOffset] - 1u;
    const TargetRow* row = FindRow(frame[FL::CodeOffset]);
    if (row == nullptr)
        return BSTM{};
    if (std::size_t(row->first) + row->count > payloadSize)
        return std::nullopt;
    auto begin = frame.begin() + FL::PayloadOffset + row->first;
    return BSTM(begin, begin + row->count);
}

bool SameTarget(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    const auto ta = CommandTarget(a);
    const auto tb = CommandTarget(b);
    return ta && tb && a[FL::CodeOffset] == b[FL::CodeOffset] && *ta == *tb;
}
