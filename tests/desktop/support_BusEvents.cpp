/*
 * Lets a test wait until every accessibility event sent so far has reached both the bus reader and
 * the screen reader, and tallies event kinds after a mark. Settle renames a hidden static widget
 * to a new name on each call and waits until that name change shows up in both places. It then
 * moves FSettled past everything seen, so the next call searches only newer events. It also adds
 * one to FMarkers, which Since subtracts.
 */
#include "support_BusEvents.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <map>

#include "support_ScreenReader.h"

bool BusEvents::Settle(const ScreenReader& orca)
{
    static QWidget marker;
    static int round = 0;
    // The counter makes each name new ("settled 1", "settled 2", ...), so one call's marker is
    // never mistaken for another's.
    marker.setAccessibleName(QStringLiteral("settled %1").arg(++round));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&marker);
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(face));
    const bool came = WaitInEventLoop(
        [&] {
            const auto events = FReader.Events();
            // The search starts at FSettled, clamped by min so that a shorter event list gives an
            // empty range instead of running past the end.
            return std::any_of(events.begin() + std::ptrdiff_t(std::min(FSettled, events.size())), events.end(),
                               [&](const AtSpiReader::Event& e) { return e.path == path && e.detail == QStringLiteral("accessible-name"); });
        },
        30000);
    const bool heard = orca.Received({QStringLiteral("accessible-name"), marker.accessibleName()}, 30000);
    FSettled = FReader.Events().size();
    ++FMarkers;
    return came && heard;
}

std::string BusEvents::KindsSince(size_t mark) const
{
    const auto events = FReader.Events();
    std::map<std::string, int> kinds;
    for (size_t i = mark; i < events.size(); ++i)
        ++kinds[(events[i].member + u':' + events[i].detail).toStdString()];
    std::string counts;
    for (const auto& [kind, count] : kinds)
        counts += kind + " " + std::to_string(count) + "; ";
    return counts;
}
