// Any bytes as a room file: the parser answers with a room or one message, and a room it gives
// holds only values the rest of the game can take.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/runtime/room.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto room = rt::parseRoom(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!room) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    auto sane = [](double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    if (room->width < 1 || room->height < 1 || !sane(room->mpp, 10) || !(room->bgScale > 0)) std::abort();
    if (room->view.r <= room->view.l || room->view.b <= room->view.t) std::abort();
    for (const rt::PlacedInstance& p : room->instances)
        if (!sane(p.x, 1e6) || !sane(p.y, 1e6) || !sane(p.rotation, 3600) || p.kind.empty()) std::abort();
    return 0;
}
