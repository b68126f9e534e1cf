#pragma once
// The frames that wait while the link has a request in flight, oldest
// first, and the rule by which a new frame may replace a waiting one. No
// port, no thread and no lock: LCommProc holds it under its queue lock.
//
// A frame handed over without append replaces the frame that the last such
// hand-over queued, while that frame still waits and changes the same thing
// (same code and same channel, band or selector), so that a dragged slider
// leaves at most one waiting frame. Appended frames (bulk loads, templates,
// the connection sequence) are never replaced and never replace.

#include <deque>
#include <optional>
#include <vector>

#include "link/BSTM.h"

class SendQueue {
public:
    void Add(const BSTM& frame, bool append);
    // Removes and returns the oldest waiting frame; nullopt when none waits.
    std::optional<BSTM> TakeFront();
    void Clear();
    bool Empty() const { return FFrames.empty(); }
    std::vector<BSTM> Frames() const { return {FFrames.begin(), FFrames.end()}; }

private:
    std::deque<BSTM> FFrames;
    // The frame that the last hand-over without append queued, while it is
    // still waiting (deque elements keep their address on push and pop).
    BSTM* FReplaceable = nullptr;
};
