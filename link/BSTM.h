#pragma once
// The growable byte vector that carries every frame, payload and reply.

#include <cstdint>
#include <vector>

using BSTM = std::vector<uint8_t>;
