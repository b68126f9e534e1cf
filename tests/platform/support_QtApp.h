#pragma once
// One QCoreApplication for the whole test program: the test thread is the
// "GUI thread" that runs queued calls.

#include <QCoreApplication>

#include <chrono>
#include <functional>

QCoreApplication& TestApp();

// Runs the event loop until `done` holds or `timeout` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
