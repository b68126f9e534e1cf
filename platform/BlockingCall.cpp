/*
 * Run hands the function to the context's thread as a queued lambda, then sleeps on that call's
 * Pending record. It wakes when the lambda marks the record Done or Cancel marks it Cancelled. The
 * state goes from Waiting to Running to Done, or to Cancelled from Waiting or Running, and Done is
 * never overwritten. FCurrent, guarded by FLock, is how Cancel finds the record of the call being
 * waited for.
 */
#include "platform/BlockingCall.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>

// State shared by the waiting thread and the queued call; the queued call
// keeps it alive, so a released waiter may leave at once.
struct BlockingCall::Pending {
    enum class State { Waiting, Running, Done, Cancelled };
    std::mutex lock;
    std::condition_variable changed;
    State state = State::Waiting;
};

namespace {

// Travels with the queued call: when the call is dropped unrun (its
// context died first), the waiter is released instead of waiting forever.
template <class P>
struct DropGuard {
    explicit DropGuard(std::shared_ptr<P> p)
        : pending(std::move(p))
    {
    }
    DropGuard(const DropGuard&) = delete;
    DropGuard& operator=(const DropGuard&) = delete;
    ~DropGuard()
    {
        std::lock_guard guard(pending->lock);
        if (pending->state == P::State::Waiting) {
            pending->state = P::State::Cancelled;
            pending->changed.notify_all();
        }
    }

    std::shared_ptr<P> pending;
};

} // namespace

BlockingCall::BlockingCall(QObject* context)
    : FContext(context)
{
}

BlockingCall::~BlockingCall()
{
    Cancel();
}

bool BlockingCall::Run(std::function<void()> fn)
{
    // On the context's own thread a queued call could not run while this thread waits for it, so
    // fn runs here directly.
    if (QThread::currentThread() == FContext->thread()) {
        if (IsCancelled())
            return false;
        fn();
        return true;
    }

    auto pending = std::make_shared<Pending>();
    if (IsCancelled())
        return false;
    // Once reset below, the lambda is this guard's only owner. The guard's destructor therefore
    // runs when Qt destroys the lambda, whether it ran or was dropped, and it cancels only a call
    // that never started.
    auto dropGuard = std::make_shared<DropGuard<Pending>>(pending);
    QMetaObject::invokeMethod(
        FContext,
        [pending, dropGuard, fn = std::move(fn)] {
            {
                std::lock_guard guard(pending->lock);
                // A call cancelled before its turn never starts fn.
                if (pending->state != Pending::State::Waiting)
                    return;
                pending->state = Pending::State::Running;
            }
            fn();
            std::lock_guard guard(pending->lock);
            // A Cancel during fn leaves the state Cancelled, and the waiter has already returned
            // false.
            if (pending->state == Pending::State::Running)
                pending->state = Pending::State::Done;
            pending->changed.notify_all();
        },
        Qt::QueuedConnection);
    dropGuard.reset();

    {
        // A Cancel() between the check above and here must still count.
        std::lock_guard guard(FLock);
        FCurrent = pending;
        if (FCancelled) {
            std::lock_guard p(pending->lock);
            if (pending->state != Pending::State::Done)
                pending->state = Pending::State::Cancelled;
        }
    }

    bool done = false;
    {
        std::unique_lock wait(pending->lock);
        pending->changed.wait(wait, [&] {
            return pending->state == Pending::State::Done || pending->state == Pending::State::Cancelled;
        });
        done = pending->state == Pending::State::Done;
    }
    std::lock_guard guard(FLock);
    // FCurrent is cleared only while it still holds this call's record, since another Run may have
    // replaced it meanwhile.
    if (FCurrent == pending)
        FCurrent.reset();
    return done;
}

void BlockingCall::Cancel()
{
    std::shared_ptr<Pending> pending;
    {
        std::lock_guard guard(FLock);
        // This is set even with no call waiting, so the next Run returns false at once.
        FCancelled = true;
        pending = FCurrent;
    }
    if (!pending)
        return;
    std::lock_guard guard(pending->lock);
    // A call that is already Done keeps its result.
    if (pending->state != Pending::State::Done)
        pending->state = Pending::State::Cancelled;
    pending->changed.notify_all();
}

void BlockingCall::Rearm()
{
    std::lock_guard guard(FLock);
    FCancelled = false;
}

bool BlockingCall::IsCancelled() const
{
    std::lock_guard guard(FLock);
    return FCancelled;
}

bool BlockingCall::IsWaiting() const
{
    std::lock_guard guard(FLock);
    return FCurrent != nullptr;
}
