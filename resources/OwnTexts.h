#pragma once
// The program's own texts that the language tables lack (words of the
// accessible names, the curves' descriptions, the reasons a file is
// refused), in the program's three languages.

#include <QString>

// The text of `key` in the language ("English", "ChineseGB",
// "ChineseBIG5"; another language reads English); a key of no text comes
// back as it stands.
QString OwnText(const QString& language, const char* key);
