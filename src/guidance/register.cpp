/*
 * Registers the kinds of the player guidance in one registry, the shared stop marks and figures
 * first and then each group through its own register function.
 */
#include "guidance/register.hpp"

#include "guidance/banners.hpp"
#include "guidance/legend.hpp"
#include "guidance/mover.hpp"
#include "guidance/story.hpp"
#include "guidance/tutorial_boxes.hpp"
#include "guidance/tutorial_pictures.hpp"
#include "guidance/tutorial_play.hpp"

namespace game {

void registerGuidance(rt::Registry& r) {
    registerGuidanceShared(r);
    registerBanners(r);
    registerLegend(r);
    registerStory(r);
    registerTutorialBoxes(r);
    registerTutorialPictures(r);
    registerTutorialPlay(r);
}

}  // namespace game
