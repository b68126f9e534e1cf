#pragma once
// The colour the small dialogs share behind their controls.

#include <QColor>

inline const QColor kDialogColour(0x1C, 0x21, 0x29);
