#include "platform/runtime/services.hpp"

#include <cstdio>

namespace rt {

void Services::debugLog(const std::string& line) {
    log_.push_back(line);
    if (sink_)
        sink_(line);
    else
        std::fprintf(stderr, "pushpull: %s\n", line.c_str());
}

std::vector<std::map<std::string, std::string>> Services::takeAsync(int) {
    return {};
}

std::vector<std::map<std::string, std::string>> FakeServices::takeAsync(int frame) {
    std::vector<std::map<std::string, std::string>> out;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->frame <= frame) {
            out.push_back(std::move(it->msg));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

}  // namespace rt
