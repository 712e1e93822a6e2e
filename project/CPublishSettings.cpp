/*
 * Converts a stored rate to int, settling beforehand the values whose cast would be undefined.
 */
#include "project/CPublishSettings.h"

#include <cmath>
#include <limits>

int CPublishSettings::CompressRateFromFile(double stored) {
    // NaN compares false with both limits, so it is caught first.
    if (std::isnan(stored)) return 0;
    if (stored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (stored <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(stored);
}
