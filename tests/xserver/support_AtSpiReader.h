#pragma once
// Reads the accessibility tree as a screen reader reads it: over the
// accessibility bus (AT-SPI), from the registry down to each object's name,
// role, states, value, text and actions, and listens for the events that a
// screen reader asks the registry for.
//
// An application in the test process itself answers on its own event loop:
// the reader then runs on another thread (see RunBesideEventLoop), its
// calls block that thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One object of the tree: its application's bus name and its object path.
struct AtSpiObject {
    QString bus;
    QString path;
    bool operator==(const AtSpiObject&) const = default;
};

// AT-SPI states (AtspiStateType) that the tests look at.
enum class AtSpiState : int {
    Checked = 4,
    Focusable = 11,
    Focused = 12,
    Selected = 23,
    Showing = 25,
    ReadOnly = 43,
};

class AtSpiReader {
public:
    // Finds the accessibility bus through the session bus at that address.
    explicit AtSpiReader(const QString& sessionAddress);
    ~AtSpiReader();
    AtSpiReader(const AtSpiReader&) = delete;
    AtSpiReader& operator=(const AtSpiReader&) = delete;

    bool Ready() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }

    // The applications that the registry knows.
    std::vector<AtSpiObject> Applications() const;
    QString Name(const AtSpiObject& o) const;
    QString Description(const AtSpiObject& o) const;
    QString RoleName(const AtSpiObject& o) const;
    uint64_t States(const AtSpiObject& o) const;
    static bool Has(uint64_t states, AtSpiState state) { return (states >> int(state)) & 1u; }
    std::vector<AtSpiObject> Children(const AtSpiObject& o) const;
    // A property of the Value interface ("CurrentValue", "MinimumValue", ...).
    double Value(const AtSpiObject& o, const char* property) const;
    // The whole text of the Text interface.
    QString Text(const AtSpiObject& o) const;
    QStringList ActionNames(const AtSpiObject& o) const;
    bool DoAction(const AtSpiObject& o, int index) const;
    // The Table interface: its row and column counts and descriptions.
    int TableCount(const AtSpiObject& o, const char* property) const;
    QString ColumnDescription(const AtSpiObject& o, int column) const;
    QString RowDescription(const AtSpiObject& o, int row) const;

    // Asks the registry to pass on events of a kind ("object:state-changed")
    // and records those that arrive: the member ("StateChanged"), the
    // detail ("checked") and the object's path.
    void ListenFor(const QString& kind);
    struct Event {
        QString member;
        QString detail;
        int value;
        QString path;
    };
    std::vector<Event> Events() const;

    // Runs `read` on a thread of its own while the calling thread runs its
    // event loop (an application of this process answers on it); returns
    // false when `read` has not ended within the time.
    static bool RunBesideEventLoop(const std::function<void()>& read, int milliseconds);

private:
    class Listener;
    QString FError;
    QString FConnectionName;
    std::unique_ptr<Listener> FListener;
};
