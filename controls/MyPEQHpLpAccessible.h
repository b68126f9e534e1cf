#pragma once
// The band table as assistive technology reads it: a table of the bands'
// rows, with the band buttons as row headers and the table's title labels
// as column headers (see TMyPEQHpLp).

// Installs the band table's interface; the program calls it once at
// start-up, before it makes its windows.
void InstallBandTableAccessibility();
