#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "resources/Languages.h"

#include <array>

// The program's texts by key in each of its languages (Languages.h), and the conversions
// between its texts and the byte strings that files and the processor use.
//
// A table is a list of lines: a key line, then the key's text on the next
// line; lines beginning with "//" separate groups. A lookup takes the first
// line that equals the key, letter case ignored, and returns the line after
// it, so a repeated key keeps its first text.
class LangTable
{
public:
    // Tables are empty and the language is the start language until loaded.
    LangTable();

    // Loads the table of every language, built into the program
    // (:/lang/<language>.txt). False when any of them is missing; the others
    // are loaded all the same.
    bool LoadResources();
    // Loads one table from a file; false for an unknown language or a file
    // that cannot be read, leaving that table as it was.
    bool LoadFile(const QString& language, const QString& path);
    // Replaces one table by the lines of a text; false for an unknown language.
    bool SetTableText(const QString& language, QStringView text);

    // The text of a key in the current language. A key that the table lacks,
    // or a key on the table's last line with no text after it, yields the
    // table's first line; an empty table yields an empty text.
    QString GetLangText(const QString& key) const;
    QString GetLangText(const QString& language, const QString& key) const;

    // One of the names of the language list; nothing else is accepted.
    const QString& Language() const { return FLanguage; }
    bool SetLanguage(const QString& language);
    static bool IsLanguage(const QString& language);

    // The table's lines as loaded, and its key lines in order (repeats kept):
    // a key line is one that follows a text or a separator.
    const QStringList& Lines(const QString& language) const;
    QStringList Keys(const QString& language) const;
    bool HasKey(const QString& language, const QString& key) const;

    // The lines of a table text: a leading byte-order mark is dropped, line
    // ends may be LF or CR LF, and a final line end adds no empty line.
    static QStringList SplitLines(QStringView text);

    // The text in the ANSI code page of a Simplified Chinese system (GBK,
    // code page 936); a character that GBK lacks becomes '?'. The result is
    // zero-terminated past its size, as every QByteArray is.
    static QByteArray WideToAnsi(QStringView text);
    // The same, as a field of exactly `size` bytes: cut after the last whole
    // character that fits, never inside a two-byte character, and filled up
    // with `pad` (a blank for preset names, zero bytes for passwords).
    static QByteArray WideToAnsiField(QStringView text, qsizetype size, char pad);
    // The length of the longest prefix of GBK bytes, at most `limit`, that
    // ends on a character boundary.
    static qsizetype AnsiFit(QByteArrayView bytes, qsizetype limit);
    // GBK bytes (as read from the processor or a file) back into text, up to
    // the first zero byte; a byte sequence that is not GBK becomes '?'.
    static QString AnsiToWide(QByteArrayView bytes);

private:
    std::array<QStringList, LanguageCount> FTables;
    QString FLanguage;
};
