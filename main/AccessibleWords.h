#pragma once
// Words that the accessible names of the controls need and the language
// tables lack ("value", "band", ...), in the program's three languages.

#include <QString>

// The word in the language ("English", "ChineseGB", "ChineseBIG5"); a key
// of no word comes back as it stands.
QString AccessibleWord(const QString& language, const char* key);
