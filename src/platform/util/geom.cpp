/*
 * Formats a number as text, treating anything within 1e-9 of a whole number as whole.
 */
#include "platform/util/geom.hpp"

#include <cstdio>

namespace rt {

std::string fmtNum(double v) {
    char buf[64];
    // Rounding -1e-10 gives negative zero; the 0.0 below makes it print "0", not "-0".
    if (std::isfinite(v) && std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", std::round(v) == 0 ? 0.0 : std::round(v));
    else
        std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace rt
