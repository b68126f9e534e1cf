#pragma once
// Runs a function later on the thread that owns a context object, as a
// queued Qt invocation. The call is dropped when the context is destroyed
// before its thread gets to it.

#include <functional>

class QObject;

class QueuedCall {
public:
    static void Post(QObject* context, std::function<void()> fn);
};
