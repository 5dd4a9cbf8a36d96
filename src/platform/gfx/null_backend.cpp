/*
 * Stands in for a renderer by keeping only counters and a liveness flag per texture. A texture id
 * is an index into the flag list, which only grows, so a destroyed id is not handed out again.
 * Targets share that list with plain textures.
 */
#include "platform/gfx/null_backend.hpp"

#include <algorithm>

namespace rt {

TextureId NullBackend::createTexture(int, int, const uint8_t*) {
    ++counts_.texturesCreated;
    live_.push_back(true);
    return static_cast<TextureId>(live_.size() - 1);
}

void NullBackend::updateTexture(TextureId, int, int, int, int, const uint8_t*) {
    ++counts_.textureUpdates;
}

// A target also counts as a created texture, since it takes its id from createTexture.
TextureId NullBackend::createTarget(int w, int h) {
    ++counts_.targetsCreated;
    return createTexture(w, h, nullptr);
}

// The switch is counted even when the id is dead and the call returns false.
bool NullBackend::setTarget(TextureId t) {
    ++counts_.targetSwitches;
    return t == kNoTexture || isLive(t);
}

void NullBackend::destroyTexture(TextureId t) {
    // A repeated or unknown destroy is ignored and stays out of the count.
    if (!isLive(t)) return;
    live_[static_cast<size_t>(t)] = false;
    ++counts_.texturesDestroyed;
}

void NullBackend::drawTriangles(TextureId, const RenderVertex*, int count, Blend) {
    if (count < 3) return;
    ++counts_.drawCalls;
    // Leftover vertices are dropped: 7 vertices count as 2 triangles.
    counts_.triangles += count / 3;
}

void NullBackend::clear(Colour, double) {
    ++counts_.clears;
}

bool NullBackend::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    rgba.clear();
    w = h = 0;
    return false;
}

int NullBackend::liveTextures() const {
    return static_cast<int>(std::count(live_.begin(), live_.end(), true));
}

bool NullBackend::isLive(TextureId t) const {
    return t >= 0 && static_cast<size_t>(t) < live_.size() && live_[static_cast<size_t>(t)];
}

}  // namespace rt
