#pragma once
// The events that the serial link reports to its owner. The values are the
// link's event codes.

enum class LinkEvent : int {
    NoAnswer = 0,   // no answer with the retries used up; the worker goes on
    PortFailed = 1, // the port cannot be waited on; the worker has ended
    NotStopped = 5, // the worker did not end within 5000 ms of Close
    WaitFailed = 6, // the wait failed or the line hung up; the worker has ended
};
