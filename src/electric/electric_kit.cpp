/*
 * Draws lightning from one point to each target that still exists, then shows the mark chosen for
 * it.
 */
#include "electric/electric_kit.hpp"

#include "common/colours.hpp"
#include "common/services.hpp"

namespace game::electric {

void throwBolts(rt::Instance& self, double x, double y, const std::vector<Bolt>& targets, rt::Colour c,
                const BoltLook& look) {
    rt::Draw& d = rt::draw();
    rt::Colour before = d.colour();
    d.setColour(c);
    for (const Bolt& b : targets) {
        rt::Instance* t = b.at.get();
        // A reference that yields no instance is skipped, since t->x below would dereference null.
        if (!t) continue;
        for (int i = 0; i < look.bolts; ++i)
            drawLightning(x, y, t->x, t->y, look.stepMin, look.stepMax, look.offsetMin, look.offsetMax);
        switch (b.mark) {
            case Bolt::Mark::Flare:
                effectAt(rt::OneShotKind::Flare, *t, 1, c);
                break;
            case Bolt::Mark::SmallFlare:
                effectAt(rt::OneShotKind::Flare, *t, 0.1, c);
                break;
            case Bolt::Mark::Smoke:
                effectAt(rt::OneShotKind::Smoke, *t, 0.4, colours::grey);
                break;
            case Bolt::Mark::Sparks:
                partWtyczkaExt(self, t->x, t->y);
                break;
        }
    }
    // Targets share one colour, so restoring it once after the loop is enough, even when some were
    // skipped.
    d.setColour(before);
}

}  // namespace game::electric
