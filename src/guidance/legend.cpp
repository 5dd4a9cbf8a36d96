/*
 * Runs the rows of the bonus help through one piece type driven by a table. Registration hands
 * each kind a pointer to its row, and the piece takes its texts, name offset and particle routine
 * from there. The texts start empty, fill at the stop mark and stay filled on the way out.
 */
#include "guidance/legend.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"

namespace game {

const std::vector<LegendRow>& legendRows() {
    // Static because each piece keeps a pointer into this table; a temporary vector would leave
    // those pointers dangling.
    static const std::vector<LegendRow> rows = {
        {kind::tut_galaxy, "GALAXY", -100, "GIVES 10 BONUS POINTS", &partGalaxy},
        {kind::tut_stinky, "STINKY", -100, "STEALS 20 POINTS", &partStinky},
        {kind::tut_grav_star, "GRAV STAR", -160, "TURN OFF GRAVITY-USE ON TRIANGLE BASE", &partStars},
        {kind::tut_builder, "BUILDER", -100, "CONNECT AND USE ON SQUARE BASE", nullptr},
        {kind::tut_suprise_box, "SUPRISE", -100, "TOUCH WITH ANY BLOCK TO GET RANDOM THINGS", &partMystery},
        {kind::tut_crystal, "CRISTAL", -100, "KEEP IN AIR TO GAIN POINTS", &partCristal},
    };
    return rows;
}

void LegendPiece::onCreate() {
    stop = kind::help_stoper;
    if (row->particles) partStart(*this);
    text.clear();
    text2.clear();
    znikacz = 0;
}

void LegendPiece::onStep() {
    if (row->particles) row->particles(*this);
    // enter() holds the row while a mark overlaps it; with the marks gone the same call carries it
    // on, 16 px a step.
    if (znikacz == 0 && enter({kLegendStep, 0})) {
        text = row->description;
        text2 = row->name;
    }
    // Past the right edge with its mark gone it would only travel on: it goes, with its particles.
    if (x > kLegendGoneX) {
        if (row->particles) partEnd(*this);
        destroy();
    }
}

void LegendPiece::onDraw() {
    const AdviceText look{.wrap = 420};
    drawAdvice(text, x + kLegendTextX, y + kLegendTextY, look, alpha, rt::Colour::Black);
    drawAdvice(text2, x + row->nameOffset, y + kLegendTextY, look, alpha, colours::red);
    rt::draw().self(*this);
}

void LegendPiece::onRoomEnd() {
    if (row->particles) partEnd(*this);
}

void registerLegend(rt::Registry& r) {
    for (const LegendRow& row : legendRows())
        r.kind<LegendPiece>(row.kind, "", &row)
            .field("text", &LegendPiece::text)
            .field("text2", &LegendPiece::text2);
}

}  // namespace game
