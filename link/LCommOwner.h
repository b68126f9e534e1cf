#pragma once
// What the serial link needs of the window that owns it: somewhere to hand
// each reply frame and each link event. The main window implements it;
// tests implement it with a recorder.
//
// Both calls arrive on the thread that created the owner (the GUI thread).
// OnReply is synchronous: the link's worker waits until it returns, and
// frames submitted from inside it are queued and written right after it.
// OnCommEvent is queued: it arrives later, and never after the owner is
// destroyed.

#include <QObject>

#include <cstdint>

#include "link/BSTM.h"
#include "link/LinkEvent.h"

class LCommOwner {
public:
    LCommOwner() = default;
    virtual ~LCommOwner() = default;
    LCommOwner(const LCommOwner&) = delete;
    LCommOwner& operator=(const LCommOwner&) = delete;

    // One complete reply frame (valid during the call) and the time from
    // writing its request to its last byte, in ms (capped at 2^32 - 1).
    virtual void OnReply(const BSTM& frame, uint32_t replyMs) = 0;

    // A link event with the address byte of the frame last handed to the
    // port; 0 for a worker that did not stop.
    virtual void OnCommEvent(LinkEvent event, uint8_t address) = 0;

    // The object whose thread receives the calls; queued events die with it.
    QObject* CallContext() { return &FCallContext; }

private:
    QObject FCallContext;
};
