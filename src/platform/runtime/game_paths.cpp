/*
 * Reads named lists of points from a JSON file into paths_ and moves instances along them as
 * closed loops. An instance holds only a path name and a distance travelled, and followPath looks
 * the points up again on each call. Instance::startPath sets up the state that is advanced here.
 */
#include <cmath>

#include "platform/runtime/game.hpp"
#include "platform/util/files.hpp"

namespace rt {

const Path* Game::path(const std::string& name) const {
    auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second;
}

bool Game::loadPaths(std::string& error) {
    std::string text;
    std::string pathsFile = opts_.dataDir + "/assets/paths.json";
    // A file that cannot be read is no error: no paths are added and the result is still true.
    if (readTextFile(pathsFile, text)) {
        try {
            auto doc = nlohmann::json::parse(text);
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                Path p;
                for (const auto& pt : it.value())
                    p.push_back({pt.at(0).get<double>(), pt.at(1).get<double>()});
                paths_[it.key()] = std::move(p);
            }
        } catch (const std::exception& e) {
            error = pathsFile + ": " + e.what();
            return false;
        }
    }
    return true;
}

// Moves an instance along its path by its speed, wrapping after the last point back to the first.
void Game::followPath(Instance& i) {
    PathFollow& pf = i.path;
    if (pf.active && pf.speed != 0) {
        const Path* p = path(pf.name);
        if (p && p->size() >= 2) {
            double total = 0;
            for (size_t k = 0; k < p->size(); ++k) total += ((*p)[(k + 1) % p->size()] - (*p)[k]).length();
            if (total > 0) {
                // The distance wraps at the loop's length. On a loop of 200, 190 plus speed 20
                // gives 10; 5 plus speed -10 gives -5, which the next line turns into 195.
                pf.position = std::fmod(pf.position + pf.speed, total);
                if (pf.position < 0) pf.position += total;
                double d = pf.position;
                for (size_t k = 0; k < p->size(); ++k) {
                    Vec2 a = (*p)[k], b = (*p)[(k + 1) % p->size()];
                    double len = (b - a).length();
                    // The last segment takes whatever is left, so rounding in the subtractions
                    // cannot leave the instance without a place.
                    if (d <= len || k + 1 == p->size()) {
                        // Two equal points in a row make a segment of length 0, which must not be
                        // divided by.
                        Vec2 at = len > 0 ? a + (b - a) * (d / len) : a;
                        i.x = at.x + (pf.absolute ? 0 : pf.offset.x);
                        i.y = at.y + (pf.absolute ? 0 : pf.offset.y);
                        world_.moved(i);
                        break;
                    }
                    d -= len;
                }
            }
        }
    }
}

}  // namespace rt
