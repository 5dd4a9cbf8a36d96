#pragma once
// The particle effects that level play asks for, by the names of the effect slots and presets.
// Level play only says when and on which instance; the effects decide what each looks like.
#include "effects/presets.hpp"

namespace game::fx {

using game::partEnd;
using game::partEnd2;
using game::partStart;
using game::partStart2;

using game::partArch;
using game::partFlyingSquares;
using game::partMapNumber;
using game::partTap;

using game::partBonus1;
using game::partBonus10;
using game::partBonus2;
using game::partBonus5;
using game::partBonusBuilder;
using game::partBonusCombo;
using game::partBonusGalaxy;
using game::partBonusStinky;

using game::partBigSquare;
using game::partBigSquareEnd;
using game::partCircle;
using game::partCircleBig;
using game::partCircleBigEnd;
using game::partCircleEnd;
using game::partCircleGreen;
using game::partCircleMad;
using game::partCircleMadEnd;
using game::partDiamond;
using game::partDiamondEnd;
using game::partSquare;
using game::partSquareEnd;
using game::partTriangle;
using game::partTriangleBig;
using game::partTriangleBigEnd;
using game::partTriangleEnd;

// A preset as a value, for the tables of bases and pop-ups (nullptr: none).
using Preset = void (*)(rt::Instance&);

}  // namespace game::fx
