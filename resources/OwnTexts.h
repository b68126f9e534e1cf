#pragma once
// The program's own texts that the language tables lack (words of the
// accessible names, the curves' descriptions, the reasons a file or a port
// is refused), in each of the program's languages (Languages.h).

#include <QString>

// The text of `key` in the language of that name; a name that is not in
// the language list reads the fallback language's text. A key of no text
// gives the table's first text in the language, as the language tables do.
QString OwnText(const QString& language, const char* key);

// Why the system refused a file or a port, in the language: the program's
// own words for the common error numbers (no permission, no such file or
// device, busy, no space, a read-only file system, not a terminal), else
// `systemWords`, else the C library's words for `error`.
QString SystemReason(const QString& language, int error, const QString& systemWords = QString());
// Whether the table has a text for the key.
bool HasOwnText(const char* key);
