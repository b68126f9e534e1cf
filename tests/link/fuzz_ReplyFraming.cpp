// libFuzzer entry: arbitrary received bytes through the link's reply
// framing and every completed frame through the reply parse. Built only by
// tools/fuzz.sh (clang, -fsanitize=fuzzer,address,undefined).

#include "link/BSTM.h"
#include "link/LCmd.h"
#include "link/ReplyFramer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

// Checks what a completed frame may look like, and what the parse makes
// of it.
void CheckFrame(const BSTM& frame)
{
    // The framing hands on only frames that start with the start marker
    // and are exactly as long as their length byte says.
    if (frame.size() < 8 || frame.size() > 263 || frame[0] != 0x10 || frame[1] != 0x02
        || frame.size() != size_t{frame[4]} + 8)
        std::abort();
    const LCmd reply(frame, true);
    const bool markersOk = frame[frame.size() - 3] == 0x10 && frame[frame.size() - 2] == 0x03;
    if (frame[4] == 0 && reply.GetAddress() != 0)
        std::abort(); // a length byte of 0 has no room for a code
    if (!markersOk && reply.GetAddress() != 0)
        std::abort();
    if (reply.GetAddress() != 0) {
        if (reply.GetAddress() != frame[2] || reply.GetCode() != frame[5]
            || reply.GetPayload().size() != size_t{frame[4]} - 1)
            std::abort();
        if (!std::equal(reply.GetPayload().begin(), reply.GetPayload().end(), frame.begin() + 6))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReplyFramer framer;
    size_t held = 0; // the bytes fed since the last frame ended
    for (size_t i = 0; i < size; ++i) {
        ++held;
        if (std::optional<BSTM> frame = framer.Feed(data[i])) {
            CheckFrame(*frame);
            held = 0;
        }
        // An unfinished frame never holds more bytes than were fed, nor
        // more than the longest frame less its last byte.
        if (framer.Pending() > held || framer.Pending() >= 263)
            std::abort();
    }
    // The parse on its own, framed and unframed, with any bytes at all.
    const std::span<const uint8_t> bytes(data, size);
    const LCmd framed(bytes, true);
    const LCmd unframed(bytes, false);
    if (framed.GetAddress() != 0 && (size < 9 || framed.GetPayload().size() + 9 != size))
        std::abort();
    if (unframed.GetPayload().size() != size)
        std::abort();
    return 0;
}
