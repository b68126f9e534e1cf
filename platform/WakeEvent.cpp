/*
 * Wraps a non-blocking eventfd counter: Set adds one, and Consume reads and zeroes it, so several
 * Sets before one Consume make a single wake.
 */
#include "platform/WakeEvent.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

WakeEvent::WakeEvent()
    : FFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (FFd < 0)
        throw std::runtime_error("eventfd failed");
}

WakeEvent::~WakeEvent()
{
    ::close(FFd);
}

void WakeEvent::Set()
{
    const uint64_t one = 1;
    while (::write(FFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool WakeEvent::Consume()
{
    uint64_t value = 0;
    for (;;) {
        // The read returns the whole count and zeroes it; EAGAIN, meaning an empty counter, ends
        // in false.
        if (::read(FFd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            return value != 0;
        if (errno != EINTR)
            return false;
    }
}

bool WakeEvent::IsSet() const
{
    pollfd p{FFd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}
