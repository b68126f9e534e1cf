#pragma once
// An auto-reset event that a poll() loop can wait on: Set() from any
// thread makes Fd() readable until the waiting thread calls Consume().

class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void Set();
    // Clears the event; returns whether it was set.
    bool Consume();
    bool IsSet() const;
    int Fd() const { return FFd; }

private:
    int FFd = -1;
};
