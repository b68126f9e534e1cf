#pragma once
// The colours the small dialogs share: a dark background behind their
// controls and a light text colour that reads on it and on a group box.

#include <QColor>

inline const QColor kDialogColour(0x1C, 0x21, 0x29);
inline const QColor kDialogTextColour(0xE0, 0xE6, 0xF0);
