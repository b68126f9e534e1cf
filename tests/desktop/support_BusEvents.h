#pragma once
// The accessibility events that the program sends, counted on the bus as
// a screen reader receives them: every kind of event that Orca asks the
// registry for, from a mark on.

#include <QString>

#include <cstddef>
#include <string>

#include "support_AtSpiReader.h"

class ScreenReader;

// The events a screen reader asks the registry for, counted on the bus
// from a mark on, by kind for a message.
class BusEvents {
public:
    explicit BusEvents(const QString& sessionAddress)
        : FReader(sessionAddress)
    {
        for (const char* kind : {"object:property-change", "object:state-changed", "object:children-changed",
                 "object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
                 "object:selection-changed", "object:active-descendant-changed", "object:bounds-changed",
                 "object:visible-data-changed", "window:activate", "window:deactivate", "window:create",
                 "window:destroy"}) {
            FReader.ListenFor(QString::fromLatin1(kind));
        }
    }
    bool Ready() const { return FReader.Ready(); }
    QString Error() const { return FReader.Error(); }
    size_t Mark() const { return FReader.Events().size(); }
    // Waits until every event sent so far has come through, to this
    // listener and to Orca: the bus keeps the order of one sender's
    // messages, so once a name change sent now is in, all before it are.
    // Returns false when it never comes.
    bool Settle(const ScreenReader& orca);
    // The events from the mark on, less the markers of Settle.
    size_t Since(size_t mark) const { return FReader.Events().size() - mark - FMarkers; }
    void ResetMarkers() { FMarkers = 0; }
    std::string KindsSince(size_t mark) const;

private:
    AtSpiReader FReader;
    size_t FSettled = 0;
    size_t FMarkers = 0;
};

