#pragma once
// Runs a function on the thread that owns a context object and waits for
// it to return, like a blocking queued Qt invocation, except that Cancel()
// releases the waiting thread at any time. A call not yet started is then
// never started; one already running finishes on its own thread, owning
// everything it was given, while the caller goes on.
//
// The caller's thread must not be the context's thread for the wait to
// make sense; a call made on that thread runs at once.

#include <functional>
#include <memory>
#include <mutex>

class QObject;

class BlockingCall {
public:
    explicit BlockingCall(QObject* context);
    ~BlockingCall();
    BlockingCall(const BlockingCall&) = delete;
    BlockingCall& operator=(const BlockingCall&) = delete;

    // Returns true when `fn` ran to its end while the caller waited; false
    // when the call was cancelled before or while it ran.
    bool Run(std::function<void()> fn);

    // Releases a waiting Run and makes later ones return false at once,
    // until Rearm().
    void Cancel();
    void Rearm();
    bool IsCancelled() const;

    // Whether a Run is waiting now (for tests and diagnostics).
    bool IsWaiting() const;

private:
    struct Pending;

    QObject* FContext;
    mutable std::mutex FLock;
    bool FCancelled = false;
    std::shared_ptr<Pending> FCurrent;
};
