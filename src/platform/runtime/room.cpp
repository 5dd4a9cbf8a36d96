#include "platform/runtime/room.hpp"

#include <filesystem>

#include "platform/util/files.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace rt {

using nlohmann::json;

static bool parseNumbers(const std::string& s, std::vector<double>& out) {
    out.clear();
    std::string cur;
    std::stringstream ss(s);
    while (std::getline(ss, cur, ',')) {
        try {
            size_t used = 0;
            out.push_back(std::stod(cur, &used));
        } catch (...) {
            return false;
        }
    }
    return true;
}

std::optional<RoomDef> parseRoom(const std::string& text, const std::string& file, std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const std::exception& e) {
        error = file + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    RoomDef r;
    r.file = file;
    try {
        if (!doc.is_object() || doc.value("type", "") != "map") {
            error = file + ": not a room (expected a Tiled map object)";
            return std::nullopt;
        }
        r.width = doc.value("width", 32) * doc.value("tilewidth", 32);
        r.height = doc.value("height", 24) * doc.value("tileheight", 32);
        for (const auto& p : doc.value("properties", json::array())) {
            std::string n = p.at("name").get<std::string>();
            const json& v = p.at("value");
            std::vector<double> nums;
            auto twoNums = [&](Vec2& out) {
                if (!parseNumbers(v.get<std::string>(), nums) || nums.size() != 2)
                    throw std::runtime_error("room property '" + n + "' needs two numbers \"a,b\"");
                out = {nums[0], nums[1]};
            };
            if (n == "room") r.name = v.get<std::string>();
            else if (n == "speed") r.speed = v.get<int>();
            else if (n == "gravity") twoNums(r.gravity);
            else if (n == "mpp") r.mpp = v.get<double>();
            else if (n == "bgColour") {
                if (!Colour::fromHex(v.get<std::string>(), r.bgColour))
                    throw std::runtime_error("room property 'bgColour' is not a #RRGGBB colour");
            } else if (n == "bgFill") r.bgFill = v.get<bool>();
            else if (n == "bgPicture") {
                std::string s = v.is_string() ? v.get<std::string>() : std::to_string(v.get<int>());
                r.bgPicture = s.empty() ? -1 : std::stoi(s);
            } else if (n == "bgScale") r.bgScale = v.get<double>();
            else if (n == "view") {
                if (!parseNumbers(v.get<std::string>(), nums) || nums.size() != 4)
                    throw std::runtime_error("room property 'view' needs \"x,y,w,h\"");
                r.view = {nums[0], nums[1], nums[0] + nums[2], nums[1] + nums[3]};
            } else if (n == "viewFollow") r.viewFollow = v.get<std::string>();
            else if (n == "viewBorder") twoNums(r.viewBorder);
            else if (n == "viewSpeed") twoNums(r.viewSpeed);
            else throw std::runtime_error("unknown room property '" + n + "'");
        }
        if (r.speed <= 0 || r.speed > 240) throw std::runtime_error("room speed must be 1 to 240");
        for (const auto& layer : doc.value("layers", json::array())) {
            if (layer.value("type", "") != "objectgroup") continue;
            for (const auto& o : layer.value("objects", json::array())) {
                PlacedInstance pi;
                pi.id = o.value("id", 0);
                pi.kind = o.contains("type") ? o["type"].get<std::string>() : o.value("class", std::string());
                if (pi.kind.empty()) pi.kind = o.value("class", std::string());
                if (pi.kind.empty())
                    throw std::runtime_error("object " + std::to_string(pi.id) + " has no kind (type)");
                pi.x = o.value("x", 0.0);
                pi.y = o.value("y", 0.0);
                pi.rotation = o.value("rotation", 0.0);
                pi.visible = o.value("visible", true);
                for (const auto& p : o.value("properties", json::array()))
                    pi.properties.emplace_back(p.at("name").get<std::string>(), p.at("value"));
                r.instances.push_back(std::move(pi));
            }
        }
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
    return r;
}

bool RoomSet::loadOrder(std::string& error) {
    std::string path = dataDir_ + "/rooms/order.json", text;
    if (!readTextFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    try {
        json doc = json::parse(text);
        order_.clear();
        for (const auto& n : doc.at("order")) order_.push_back(n.get<std::string>());
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    if (order_.empty()) {
        error = path + ": the room order is empty";
        return false;
    }
    return true;
}

int RoomSet::indexOf(const std::string& name) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == name) return static_cast<int>(i);
    return -1;
}

void RoomSet::add(RoomDef def) {
    std::string n = def.name;
    added_[n] = std::move(def);
}

bool RoomSet::known(const std::string& name) const { return added_.count(name) || indexOf(name) >= 0; }

std::optional<RoomDef> RoomSet::loadFile(const std::string& path, std::string& error) const {
    std::string text;
    if (!readTextFile(path, text)) {
        error = "cannot read room file " + path;
        return std::nullopt;
    }
    auto r = parseRoom(text, path, error);
    if (r && r->name.empty()) {
        // A room without a name property takes its file name.
        std::string base = path.substr(path.find_last_of('/') + 1);
        r->name = base.substr(0, base.rfind('.'));
    }
    return r;
}

std::optional<RoomDef> RoomSet::get(const std::string& name, std::string& error) const {
    if (auto it = added_.find(name); it != added_.end()) return it->second;
    auto r = loadFile(dataDir_ + "/rooms/" + name + ".json", error);
    if (r) r->name = name;
    return r;
}

std::string RoomSet::checkAll(const std::function<bool(const std::string&)>& isKind) const {
    for (const std::string& name : order_) {
        if (added_.count(name)) continue;
        std::string path = dataDir_ + "/rooms/" + name + ".json";
        if (!std::filesystem::is_regular_file(path)) continue;  // a room without a file fails on its visit
        std::string error;
        std::optional<RoomDef> def = loadFile(path, error);
        if (!def) return error;
        for (const PlacedInstance& pi : def->instances)
            if (!isKind(pi.kind))
                return def->file + ": object " + std::to_string(pi.id) + " has an unknown kind '" + pi.kind + "'";
    }
    return {};
}

}  // namespace rt
