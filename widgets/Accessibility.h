#pragma once
// What assistive technology (a screen reader, through Qt and AT-SPI) learns
// of the controls of our own classes: what Windows told it of the standard
// controls that they stand in for. Qt describes its own widgets by itself;
// ours hold more than their Qt base class knows, so each has an accessible
// interface of its own:
// - a slider tells its value as its value box shows it ("-10.0dB"), with
//   the slider's own range and step, and takes a value as a step of the
//   mouse does, sending what the move sends;
// - a button that stays down, or shows an on/off state, is a check box
//   (one of a group a radio button) that tells whether it is down or on, a
//   page tab whether its page is in front, and each change is announced;
// - a value box tells whether it is read-only, and one that the keys step
//   is a spin box;
// - a drop-down list is named by its accessible name, not by its item;
// - a lamp is a check box the user cannot change, checked while it is lit;
// - a control whose parent offers a table is a cell of that table.

#include <QAccessible>

// What a table's interface adds for its cells: the header of each column
// and row, which screen readers speak as the cell's labels.
class GridHeaders {
public:
    virtual ~GridHeaders() = default;
    virtual QAccessibleInterface* ColumnHeader(int column) const = 0;
    virtual QAccessibleInterface* RowHeader(int row) const = 0;
};

// Installs the interfaces; the program calls it once at start-up, before
// it makes its windows.
void InstallWidgetAccessibility();
