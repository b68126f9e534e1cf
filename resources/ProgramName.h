#pragma once
// The program's names.

// The application's title: the caption of the message boxes that are the
// program's rather than one window's (the error box that start-up shows
// when something escapes it, the unlock dialog's messages).
inline constexpr const char* ApplicationTitle = "Sorvanta Karaoke Editor V3.0M";
// The program's one id: its executable, its window class, its desktop entry
// and its icon's name. It carries no version, so that the desktop matches
// the windows of every version to the installed entry.
inline constexpr const char* ProgramId = "sorvanta-editor";
