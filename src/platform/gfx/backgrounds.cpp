#include "platform/gfx/backgrounds.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rt {

bool BackgroundSet::load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot open the background list");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path, errors);
}

bool BackgroundSet::loadText(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors) {
    using nlohmann::json;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(file + ": not a JSON object of backgrounds by number");
        return false;
    }
    bool ok = true;
    for (auto& [key, e] : doc.items()) {
        std::string where = file + ": " + key;
        size_t before = errors.size();
        BackgroundDef d;
        try {
            size_t used = 0;
            d.number = std::stoi(key, &used);
            if (used != key.size()) throw std::invalid_argument(key);
        } catch (const std::exception&) {
            errors.push_back(where + ": the key must be the background's number");
            ok = false;
            continue;
        }
        if (!e.is_object()) {
            errors.push_back(where + ": must be an object");
            ok = false;
            continue;
        }
        d.name = e.value("name", std::string());
        if (e.contains("size")) {
            const json& s = e["size"];
            if (s.is_array() && s.size() == 2 && s[0].is_number_integer() && s[1].is_number_integer() &&
                s[0].get<int>() > 0 && s[1].get<int>() > 0) {
                d.w = s[0].get<int>();
                d.h = s[1].get<int>();
            } else {
                errors.push_back(where + ": \"size\" must be [w, h]");
            }
        }
        if (e.contains("layers"))
            d.layers = parseLayers(e["layers"], d.w, d.h, where, errors);
        else
            errors.push_back(where + ": needs \"layers\"");
        if (errors.size() != before) {
            ok = false;
            continue;
        }
        defs_.push_back(std::move(d));
    }
    return ok;
}

const BackgroundDef* BackgroundSet::find(int number) const {
    for (const BackgroundDef& d : defs_)
        if (d.number == number) return &d;
    return nullptr;
}

}  // namespace rt
