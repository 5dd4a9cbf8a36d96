/*
 * Holds statuses handed back by the game until the next take, which returns them all, whatever the
 * frame.
 */
#include "platform/services/null_networks.hpp"

namespace rt {

std::vector<StatusMessage> UnreachableNetworks::takeStatuses(int) {
    std::vector<StatusMessage> out(waiting_.begin(), waiting_.end());
    waiting_.clear();
    return out;
}

void UnreachableNetworks::putBack(std::vector<StatusMessage> statuses) {
    // Pushed last to first, so a, b put back before a waiting c come out as a, b, c.
    for (auto it = statuses.rbegin(); it != statuses.rend(); ++it) waiting_.push_front(std::move(*it));
}

}  // namespace rt
