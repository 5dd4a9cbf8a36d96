#include "common/register.hpp"

#include "common/fixture_kinds.hpp"

namespace game {

void registerKinds(rt::Registry& r) { registerFixtureKinds(r); }

void registerRoomScripts(rt::Game&) {}

}  // namespace game
