/*
 * Forwards a one-shot effect to the current game, with its kind first.
 */
#include "common/services.hpp"
#include "platform/runtime/game.hpp"

namespace game {

void oneShotAt(double x, double y, rt::OneShotKind kind, double size, rt::Colour c, rt::Layer layer) {
    rt::game().effects().effect(kind, x, y, size, c, layer);
}

}  // namespace game
