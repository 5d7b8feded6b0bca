#pragma once

#include <QString>

#include <optional>

// A layout value given once for every density class: six entries separated by ",", for
// 120, 160, 240, 320, 480 and 640 dpi in that order.
namespace DensityList {

// The number of the entry for the density class: the entry's leading whole number
// (blanks before it skipped, an optional sign, digits up to the first other character).
// Nothing when the class is not one of the six, the list has no entry at its position,
// or the entry does not start with a number.
std::optional<int> entryFor(const QString& list, int densityClass);

} // namespace DensityList
