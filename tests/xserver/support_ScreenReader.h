#pragma once
// A screen reader listening to the test's desktop: Debian's Orca on the
// test's X server and accessibility bus, with settings of the test's own
// and no speech server, so it says nothing aloud. It still writes every
// utterance into its debug log ("SPEECH OUTPUT: '...'"), and that log is
// what the tests read: what a blind user would have heard, in order.
// Orca ends when this goes out of scope.
//
// When Orca cannot start, Ready() is false and Error() says why; a test
// that needs it asserts Ready() with Error() as its message.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support_AccessibilityBus.h"
#include "support_ChildProcess.h"

#include <functional>
#include <vector>

// Runs the application's event loop until the condition holds or the time
// is up; returns the condition's last value.
bool WaitInEventLoop(const std::function<bool()>& condition, int milliseconds);

class ScreenReader {
public:
    // Starts Orca for the X display (":N") on that bus and returns once it
    // has said that it is on.
    ScreenReader(const QString& display, const AccessibilityBus& bus);
    ~ScreenReader() { Stop(); }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool Ready() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }

    // Everything said so far, one utterance an entry.
    QStringList Spoken() const;
    // How many utterances have been said so far: a mark to read on from.
    int Said() const { return int(Spoken().size()); }
    // What was said from the mark on, joined by " | ", for a message.
    QString SaidSince(int mark) const;
    // True once an utterance from the mark on contains every one of the
    // words, in any order within that one utterance; waits for it with the
    // application's events running.
    bool Hears(int mark, const QStringList& words, int milliseconds = 60000) const;
    // The first mark at or after `mark` whose utterance contains every one
    // of the words; -1 when none does.
    int FindFrom(int mark, const QStringList& words) const;
    // Orca takes the application's events from a queue of its own, later
    // than they happen when the machine is busy. True once it has taken an
    // event whose log line contains every one of the words (its type, such
    // as "text-changed:insert", and its details, such as "(3,1,0)"): all it
    // said for the events before that one is then in Spoken(). Waits for it
    // with the application's events running.
    bool Handled(const QStringList& words, int milliseconds = 60000) const;

    // Orca's own count of the application's events: each event it takes
    // into its queue is logged as queued, and again as dequeued when it is
    // handled. How many it has queued so far is a mark to count on from;
    // the longest its queue has been since such a mark tells whether it
    // fell behind (past 100 it drops events as a deluge).
    int Queued() const;
    // True once Orca has received an event (queued or not) whose log line
    // contains every one of the words; waits for it with the
    // application's events running.
    bool Received(const QStringList& words, int milliseconds = 60000) const;
    int LongestQueueSince(int queuedMark) const;

    // The debug log's path, for a message.
    QString LogPath() const;
    // Keeps a copy of the debug log as <name>.orca.log in the tests'
    // screenshot folder (SORVANTA_SCREENSHOT_DIR), for a person to read.
    void SaveLog(const QString& name) const;
    void Stop();

private:
    QString FError;
    QTemporaryDir FDir;
    ChildProcess FOrca;
    mutable qint64 FRead = 0;
    mutable QStringList FSpoken;
    mutable QStringList FHandled;
    mutable QStringList FReceived;
    // The length of Orca's queue, and what it was just after each event
    // was queued.
    mutable int FQueueLength = 0;
    mutable std::vector<int> FLengthAtQueued;
};
