/*
 * Starts every service on the unreachable networks, keeps each log line and passes it on.
 */
#include "platform/runtime/services.hpp"

#include <cstdio>

namespace rt {

Services::Services() {
    use(unreachable_);
}

void Services::debugLog(const std::string& line) {
    log_.push_back(line);
    if (sink_)
        sink_(line);
    else
        std::fprintf(stderr, "pushpull: %s\n", line.c_str());
}

}  // namespace rt
