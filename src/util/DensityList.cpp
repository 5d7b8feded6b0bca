/*
 * Picks a number from a comma-separated list by the position of a density class in a fixed table.
 * For 240, the third class, "36,48,72" gives 72; for 320 it has no entry and the result is empty.
 */
#include "util/DensityList.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace DensityList {
namespace {

// The order is the order of the list's entries, so it must not change.
constexpr int classes[] = { 120, 160, 240, 320, 480, 640 };

// Skips leading white space, takes an optional sign and ignores whatever follows the digits: "
// 48px" gives 48.
std::optional<int> leadingWholeNumber(const QString& entry)
{
    qsizetype i = 0;
    while (i < entry.size() && entry.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < entry.size() && (entry.at(i) == QLatin1Char('-') || entry.at(i) == QLatin1Char('+')))
        negative = entry.at(i++) == QLatin1Char('-');
    const qsizetype digitsStart = i;
    qint64 value = 0;
    // One above the largest int, so that the smallest int is still reachable after negation;
    // capping at each digit keeps long numbers from overflowing.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < entry.size() && entry.at(i) >= QLatin1Char('0') && entry.at(i) <= QLatin1Char('9');
         ++i)
        value = std::min(limit, value * 10 + (entry.at(i).unicode() - '0'));
    if (i == digitsStart)
        return std::nullopt;
    // Beyond what an int holds the nearest int is written.
    const qint64 signedValue = negative ? -value : value;
    return int(std::clamp<qint64>(
        signedValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::optional<int> entryFor(const QString& list, int densityClass)
{
    const auto* found = std::find(std::begin(classes), std::end(classes), densityClass);
    if (found == std::end(classes))
        return std::nullopt;
    const QStringList entries = list.split(QLatin1Char(','));
    const qsizetype position = found - std::begin(classes);
    if (position >= entries.size())
        return std::nullopt;
    return leadingWholeNumber(entries.at(position));
}

} // namespace DensityList
