#include "link/SendQueue.h"

#include "link/CommandTarget.h"

#include <utility>

void SendQueue::Add(const BSTM& frame, bool append)
{
    if (append) {
        FFrames.push_back(frame);
        return;
    }
    // Replace the waiting frame only when it changes the same thing: the
    // same code alone could be another channel's or band's edit, which
    // would then never reach the processor.
    if (FReplaceable != nullptr && SameTarget(*FReplaceable, frame)) {
        *FReplaceable = frame;
        return;
    }
    FFrames.push_back(frame);
    FReplaceable = &FFrames.back();
}

std::optional<BSTM> SendQueue::TakeFront()
{
    if (FFrames.empty())
        return std::nullopt;
    if (FReplaceable == &FFrames.front())
        FReplaceable = nullptr;
    std::optional<BSTM> front(std::move(FFrames.front()));
    FFrames.pop_front();
    return front;
}

void SendQueue::Clear()
{
    FFrames.clear();
    FReplaceable = nullptr;
}
