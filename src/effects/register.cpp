#include "effects/register.hpp"
#include "common/kinds.hpp"

#include "effects/dev_kinds.hpp"
#include "effects/presets.hpp"

namespace game {

namespace {

// `part_tester`: opens no slot, and at room end asks for the release of its first one, which
// then does nothing.
struct PartTester : rt::Instance {
    void onRoomEnd() override { partEnd(*this); }
};

}  // namespace

void registerEffects(rt::Registry& r) {
    rt::KindData unseen;
    unseen.visible = false;
    r.kind<PartTester>(kind::part_tester).data(unseen);
    registerEffectsDevKinds(r);
}

void registerEffectsRoomStartCode(rt::Game&) {}

}  // namespace game
