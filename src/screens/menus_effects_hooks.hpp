#pragma once
// The particle effects and the bolt drawing that the intro, the menus, the pause panel, the end screen
// and the map decorations ask for, by the names of the effect slots and presets. These screens only
// say when and on which instance; the effects decide what each looks like.
#include "effects/drawing.hpp"
#include "effects/presets.hpp"

namespace game::menus_fx {

// The instance's two effect slots.
using game::partEnd;
using game::partEnd2;
using game::partStart;
using game::partStart2;

// Motes over the whole screen: the pause panel, the studio intro, the end screen.
using game::partIntro;
using game::partMapEnd;
using game::partMenu;

// The map decorations while their button is marked.
using game::partBigFire;
using game::partBlueFire;
using game::partElectron;
using game::partEye;
using game::partGravitron;
using game::partLittleFire;
using game::partPortalIn;

// One jagged bolt in the draw colour in force (the electron decoration throws two at its button).
using game::drawLightning;

}  // namespace game::menus_fx
