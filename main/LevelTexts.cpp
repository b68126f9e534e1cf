/*
 * Turns control positions into the value texts of the channel pages, and reads a typed AGC entry
 * back into a position. The level-style texts count half decibels per position down to -60 and
 * whole decibels below it, so -60 reads -30 dB and -61 reads -31 dB. The functions keep no state
 * between calls.
 */
#include "main/LevelTexts.h"

#include "main/FMain.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace LevelTexts {

// A position of -1 gives "-0.5dB" and -60 gives "-30.0dB"; below -60 the offset of 30 gives whole
// steps, so -90 gives "-60.0dB".
QString LevelText(int position)
{
    if (position >= 0) {
        return QString::asprintf("+%3.1fdB", position * 0.5);
    }
    if (position >= -60) {
        return QString::asprintf("-%3.1fdB", -position * 0.5);
    }
    return QString::asprintf("-%3.1fdB", double(-position - 30));
}

QString InputLimiterText(int position)
{
    // Both branches give -30 dB at -60. A position of 24 gives "+12.0dB", and 0 gives "+ 0.0dB"
    // because the field is 4 wide.
    const double db = position <= -60 ? double(position + 30) : position * 0.5;
    return db >= 0 ? QString::asprintf("+%4.1fdB", db) : QString::asprintf("%4.1fdB", db);
}

QString Out5LimiterText(int position)
{
    return QString::asprintf("%3d", position);
}

QString Out5LimiterRefreshText(int position)
{
    return QString::asprintf(" %4d", position);
}

QString PreGainText(int position)
{
    if (position < -60) {
        return QString::asprintf(" %3.1fdB", double(position + 30));
    }
    // Only zero gets a '+'; every other position prints just the number's own sign, so 4 gives "
    // 2.0dB".
    if (position == 0) {
        return QString::asprintf("+%3.1fdB", 0.0);
    }
    return QString::asprintf(" %3.1fdB", position * 0.5);
}

QString DelayTimeText(int samples)
{
    // At 48 samples per millisecond, 2400 samples give "50.00ms".
    return QString::asprintf("%4.2f", samples / 48.0) + QStringLiteral("ms");
}

QString DelayDistanceText(int samples)
{
    return QString::asprintf("%4.2f", samples * MetresPerDelaySample) + QStringLiteral("M");
}

QString BalanceText(int position)
{
    // The position is mirrored so that -100 is the centre, " +000"; 0 gives " -100" and -200 gives
    // " +100".
    const int b = -position;
    return b < 100 ? QString::asprintf(" -%03d", 100 - b) : QString::asprintf(" +%03d", b - 100);
}

QString AgcText(int position)
{
    return QString::asprintf(" %+5.1fdB", position * 0.5);
}

namespace {

// A whole number with an optional leading '-' ("-0" reads as 0).
std::optional<int> WholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    if (!whole.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    // At most 12 characters reach toLongLong, and the result is held within plus or minus
    // 1,000,000.
    const long long v = text.left(12).toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return int(std::clamp<long long>(v, -1000000, 1000000));
}

} // namespace

std::optional<int> ParseAgcEntry(const QString& entry)
{
    QString s = entry;
    // For each of the four spellings found anywhere in the entry, the last two characters are
    // dropped, so "-3dB" becomes "-3".
    for (const char* unit : {"dB", "DB", "db", "Db"}) {
        if (s.contains(QLatin1String(unit))) {
            s.chop(2);
        }
    }
    if (s.isEmpty() || s == QLatin1String("-") || s == QLatin1String(".")) {
        return std::nullopt;
    }
    // Dots and minus signs are only counted here; the pattern further down checks where the '-'
    // stands.
    int dots = 0;
    int minuses = 0;
    for (const QChar ch : s) {
        if (ch == QLatin1Char('.')) {
            ++dots;
        } else if (ch == QLatin1Char('-')) {
            ++minuses;
        } else if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    if (dots > 1 || minuses > 1) {
        return std::nullopt;
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (dot + 1 >= s.size()) {
            return std::nullopt;
        }
        const QChar d = s.at(dot + 1);
        if (!d.isDigit()) {
            return std::nullopt;
        }
        // The first decimal decides: "-3.75" becomes "-3.7", "-3.55" stays as it is, and "-3.4"
        // becomes "-3"; ".4" has no whole part and is refused.
        if (d > QLatin1Char('5')) {
            s.truncate(dot + 2);
        } else if (d < QLatin1Char('5')) {
            const std::optional<int> whole = WholeNumber(s.left(dot));
            if (!whole) {
                return std::nullopt;
            }
            s = QString::number(*whole);
        }
    }
    // What is left must be a plain decimal number: a '-' only in front, and
    // at least one digit (".7" and "-.7" are numbers, "5-" and ".-" are not).
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+(\\.[0-9]+)?|\\.[0-9]+)$"));
    if (!number.match(s).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    double value = s.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    value = std::clamp(value, -60.0, 0.0);
    // There are two positions per decibel, truncated toward zero: "-3.7" gives -7.4 and so -7, and
    // anything above 0 dB gives 0.
    return int(std::trunc(value * 2.0));
}

} // namespace LevelTexts
