#pragma once
#include <span>

namespace Tolvo::Utils {

class MathfExtension {
public:
    static double Min(double a, double b) { return a < b ? a : b; }
    static double Max(double a, double b) { return a > b ? a : b; }
    // The smallest / largest value; 0 for an empty array.
    static double Min(std::span<const double> values);
    static double Max(std::span<const double> values);
};

}  // namespace Tolvo::Utils
