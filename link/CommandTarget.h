#pragma once
// Which channel, band or selector a request frame changes. The send queue
// lets a new frame replace a waiting one only when both have the same code
// and the same target, so an edit of one channel never swallows a waiting
// edit of another.

#include <cstdint>
#include <optional>
#include <span>

#include "link/BSTM.h"

// The selector bytes of a framed request: empty for a command without a
// selector; nullopt when the bytes are not a whole request frame or are too
// short for their code's selector.
std::optional<BSTM> CommandTarget(std::span<const uint8_t> frame);

// Same code and same target; a frame that CommandTarget cannot read is never
// the same as anything.
bool SameTarget(std::span<const uint8_t> a, std::span<const uint8_t> b);
