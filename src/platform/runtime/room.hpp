#pragma once
// Room data: Tiled-compatible JSON files, one per room, and rooms/order.json.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/util/colour.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

struct PlacedInstance {
    int id = 0;  // the object's id in the file, for messages
    std::string kind;
    double x = 0, y = 0, rotation = 0;
    bool visible = true;
    std::vector<std::pair<std::string, nlohmann::json>> properties;  // start values, in file order
};

struct RoomDef {
    std::string name;
    std::string file;  // where it came from, for messages
    int width = 1024, height = 768;
    int speed = 60;
    Vec2 gravity{0, 10};
    double mpp = 0.1;
    Colour bgColour{240, 230, 246};
    bool bgFill = true;
    int bgPicture = -1;
    double bgScale = 2;
    Box view{0, 0, 1024, 768};  // x, y, w, h in l, t, r, b
    std::string viewFollow;
    Vec2 viewBorder{300, 200};
    Vec2 viewSpeed{-1, -1};
    std::vector<PlacedInstance> instances;
};

// Parses a room file's text. On failure returns nothing and sets `error` to a message naming the file.
std::optional<RoomDef> parseRoom(const std::string& text, const std::string& file, std::string& error);

// The rooms of the game: the room order from rooms/order.json, files loaded on demand, and rooms
// made in code (tests) or from a file outside the data folder (a room being authored).
class RoomSet {
public:
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }
    const std::string& dataDir() const { return dataDir_; }
    bool loadOrder(std::string& error);
    const std::vector<std::string>& order() const { return order_; }
    int indexOf(const std::string& name) const;
    void add(RoomDef def);  // a room made in code or loaded from elsewhere; replaces one of that name
    bool known(const std::string& name) const;
    // The room by name: an added room, else rooms/<name>.json. Errors name the file.
    std::optional<RoomDef> get(const std::string& name, std::string& error) const;
    std::optional<RoomDef> loadFile(const std::string& path, std::string& error) const;
    // Reads every room of the order that has a file and checks that each placed kind is one that
    // `isKind` knows, so a misspelt kind in any room stops the start instead of the room's first
    // visit. Returns the first problem, naming the file and the object; empty when all is well.
    std::string checkAll(const std::function<bool(const std::string&)>& isKind) const;

private:
    std::string dataDir_ = ".";
    std::vector<std::string> order_;
    std::map<std::string, RoomDef> added_;
};

}  // namespace rt
