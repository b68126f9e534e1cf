#pragma once
// Assembles received bytes into reply frames, byte by byte, with no port
// and no thread: the link's worker feeds it every byte it reads.
//
// Bytes before the start marker are dropped; after the first marker byte,
// bytes up to the second one are dropped (so a doubled first byte is one).
// From then on every byte belongs to the frame, which is complete when it
// is as long as its length byte says (length + 8). Nothing else is checked:
// the end markers are read by whoever parses the frame, and a frame that
// lost bytes takes the start of the next one.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "link/BSTM.h"

class ReplyFramer {
public:
    // Takes one received byte; returns the frame that it completes.
    std::optional<BSTM> Feed(uint8_t byte);
    // How many bytes of an unfinished frame are held.
    std::size_t Pending() const { return FFrame.size(); }

private:
    BSTM FFrame;
};
