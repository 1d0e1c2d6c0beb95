/*
 * Folds a span through the two-argument overloads, starting from its first element, so a list of
 * only negative values gives its own maximum, not 0.
 */
#include "game/foundation/MathfExtension.h"

namespace Tolvo::Utils {

double MathfExtension::Min(std::span<const double> values) {
    if (values.empty()) return 0;
    double m = values[0];
    for (double v : values.subspan(1)) m = Min(m, v);
    return m;
}

double MathfExtension::Max(std::span<const double> values) {
    if (values.empty()) return 0;
    double m = values[0];
    for (double v : values.subspan(1)) m = Max(m, v);
    return m;
}

}  // namespace Tolvo::Utils
