#include "resources/LangTable.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

// The tables are compiled in from lang.qrc; naming its initialiser here also
// makes the linker keep them when they come from a static library.
static void InitLangResources()
{
    Q_INIT_RESOURCE(lang);
}

namespace {

// The code page that a Simplified Chinese system uses for "ANSI" byte strings.
constexpr const char* kAnsiCodePage = "CP936";

const QStringList& EmptyLines()
{
    static const QStringList empty;
    return empty;
}

// One iconv conversion, closed when it goes out of scope.
class Converter
{
public:
    Converter(const char* to, const char* from) : FHandle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(FHandle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of [in, in + inLeft) as it can into [out, out + outLeft);
    // false with errno set when it stopped early.
    bool Run(char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        return iconv(FHandle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    }
    void Reset() { iconv(FHandle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t FHandle;
};

// The number of bytes of the UTF-8 sequence that starts with `lead`.
size_t Utf8Length(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// A GBK lead byte starts a two-byte character; 0x80 (the euro sign) and 0xFF
// stand alone.
bool IsAnsiLeadByte(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}

} // namespace

LangTable::LangTable() : FLanguage(QString::fromLatin1(Languages[StartLanguage].name)) {}

bool LangTable::IsLanguage(const QString& language)
{
    return LanguageIndex(language) >= 0;
}

bool LangTable::LoadResources()
{
    InitLangResources();
    bool all = true;
    // ::Language: the list's type, not this class's Language().
    for (const ::Language& language : Languages) {
        const QString name = QString::fromLatin1(language.name);
        all = LoadFile(name, QStringLiteral(":/lang/%1.txt").arg(name)) && all;
    }
    return all;
}

bool LangTable::LoadFile(const QString& language, const QString& path)
{
    if (!IsLanguage(language))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return SetTableText(language, QString::fromUtf8(bytes));
}

bool LangTable::SetTableText(const QString& language, QStringView text)
{
    const int index = LanguageIndex(language);
    if (index < 0)
        return false;
    FTables[static_cast<size_t>(index)] = SplitLines(text);
    return true;
}

QStringList LangTable::SplitLines(QStringView text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line.toString());
        start = end + 1;
    }
    return lines;
}

const QStringList& LangTable::Lines(const QString& language) const
{
    const int index = LanguageIndex(language);
    return index < 0 ? EmptyLines() : FTables[static_cast<size_t>(index)];
}

QString LangTable::GetLangText(const QString& key) const
{
    return GetLangText(FLanguage, key);
}

QString LangTable::GetLangText(const QString& language, const QString& key) const
{
    const QStringList& lines = Lines(language);
    // Letter-case folding keeps the length, so lines of another length are
    // passed over without comparing them.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.size() == key.size() && line.compare(key, Qt::CaseInsensitive) == 0)
            return lines[i + 1];
    }
    return lines.isEmpty() ? QString() : lines.front();
}

bool LangTable::SetLanguage(const QString& language)
{
    if (!IsLanguage(language))
        return false;
    FLanguage = language;
    return true;
}

QStringList LangTable::Keys(const QString& language) const
{
    const QStringList& lines = Lines(language);
    QStringList keys;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.startsWith(QLatin1String("//"))) {
            ++i;
            continue;
        }
        keys.append(line);
        i += 2;
    }
    return keys;
}

bool LangTable::HasKey(const QString& language, const QString& key) const
{
    const QStringList keys = Keys(language);
    for (const QString& k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray LangTable::WideToAnsi(QStringView text)
{
    QByteArray utf8 = text.toUtf8();
    QByteArray out;
    if (utf8.isEmpty())
        return out;
    // No character takes more bytes in GBK (or as '?') than in UTF-8.
    out.resize(utf8.size());

    char* in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* o = out.data();
    size_t outLeft = static_cast<size_t>(out.size());

    Converter converter(kAnsiCodePage, "UTF-8");
    while (inLeft > 0) {
        if (converter.Valid() && converter.Run(in, inLeft, o, outLeft))
            break;
        // A character that the code page lacks (or no converter at all:
        // then only ASCII passes) takes one '?' in place of all its bytes.
        const unsigned char lead = static_cast<unsigned char>(*in);
        if (!converter.Valid() && lead < 0x80) {
            *o++ = static_cast<char>(lead);
        } else if (converter.Valid() && errno == E2BIG) {
            break; // cannot happen with the size above; keep what fits
        } else {
            *o++ = '?';
        }
        --outLeft;
        const size_t n = std::min(Utf8Length(lead), inLeft);
        in += n;
        inLeft -= n;
        if (converter.Valid())
            converter.Reset();
    }
    out.resize(o - out.data());
    return out;
}

qsizetype LangTable::AnsiFit(QByteArrayView bytes, qsizetype limit)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype n = IsAnsiLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + n > limit)
            break;
        i += n;
    }
    return std::min(i, bytes.size());
}

QByteArray LangTable::WideToAnsiField(QStringView text, qsizetype size, char pad)
{
    if (size <= 0)
        return QByteArray();
    QByteArray bytes = WideToAnsi(text);
    bytes.truncate(AnsiFit(bytes, size));
    bytes.append(size - bytes.size(), pad);
    return bytes;
}

QString LangTable::AnsiToWide(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes = bytes.first(zero);
    if (bytes.isEmpty())
        return QString();

    QByteArray in(bytes.data(), bytes.size());
    // One GBK byte never becomes more than three UTF-8 bytes.
    QByteArray out(in.size() * 3, Qt::Uninitialized);

    char* src = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* o = out.data();
    size_t outLeft = static_cast<size_t>(out.size());

    Converter converter("UTF-8", kAnsiCodePage);
    while (inLeft > 0) {
        if (converter.Valid() && converter.Run(src, inLeft, o, outLeft))
            break;
        const unsigned char b = static_cast<unsigned char>(*src);
        if (converter.Valid() && errno == E2BIG)
            break; // cannot happen with the size above
        // A byte that starts no GBK character, or a lead byte cut off at the
        // end, shows as '?'; the byte after a bad lead byte is read afresh.
        *o++ = (!converter.Valid() && b < 0x80) ? static_cast<char>(b) : '?';
        --outLeft;
        ++src;
        --inLeft;
        if (converter.Valid())
            converter.Reset();
    }
    out.resize(o - out.data());
    return QString::fromUtf8(out);
}
