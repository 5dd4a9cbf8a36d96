/*
 * Declares the single entry point that registers the shop's kinds.
 */
#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerShop(rt::Registry& r);

}  // namespace game
