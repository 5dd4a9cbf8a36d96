/*
 * Loads the game's data files in a fixed order and stops at the first failure, with its message in
 * error. dataLoaded_ is set only at the end, so a later call returns at once after a success but
 * runs every step again after a failure.
 */
#include "platform/audio/sound_bank.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/files.hpp"

namespace rt {

bool Game::loadData(std::string& error) {
    if (dataLoaded_) return true;
    const std::string& dir = opts_.dataDir;
    std::vector<std::string> problems;
    std::string text;
    if (!sprites_.load(dir + "/assets/sprites.json", problems)) {
        error = problems.empty() ? "cannot read " + dir + "/assets/sprites.json" : problems.front();
        return false;
    }
    // Problems that did not make the sprite load fail are only logged; the same goes for the fonts
    // and backgrounds below.
    for (const auto& p : problems) log(p);
    problems.clear();
    if (!draw_->loadAssets(dir, problems)) {
        error = problems.empty() ? "cannot read the fonts and backgrounds in " + dir + "/assets"
                                 : problems.front();
        return false;
    }
    for (const auto& p : problems) log(p);
    std::string kindsFile = dir + "/assets/kinds.json";
    if (!readTextFile(kindsFile, text)) {
        error = "cannot read " + kindsFile;
        return false;
    }
    // Kinds are finalized before the file's data is applied to them, and a problem from either
    // step is fatal.
    auto fin = kinds_.finalize();
    if (!fin.empty()) {
        error = fin.front();
        return false;
    }
    auto kp = kinds_.applyKindData(text, kindsFile);
    if (!kp.empty()) {
        error = kp.front();
        return false;
    }
    sounds_ = std::make_unique<SoundBank>();
    problems.clear();
    // Unlike with sprites, a single reported problem fails the load here.
    if (!sounds_->load(dir + "/assets/sounds.json", problems) || !problems.empty()) {
        error = problems.empty() ? "cannot read " + dir + "/assets/sounds.json" : problems.front();
        return false;
    }
    audio_->load(*sounds_);
    if (!loadPaths(error)) return false;
    if (!rooms_.loadOrder(error)) return false;
    dataLoaded_ = true;
    return true;
}

}  // namespace rt
