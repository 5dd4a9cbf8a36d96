/*
 * Turns the JSON list of room backgrounds into definitions that are looked up by number. load
 * reads the file and passes its text to loadText, which checks the entries one by one and appends
 * the good ones to the list that find searches. A bad entry adds its messages and makes the result
 * false, but the good entries around it are kept, so false does not mean an empty set.
 */
#include "platform/gfx/backgrounds.hpp"

#include <nlohmann/json.hpp>

#include "platform/util/files.hpp"
#include "platform/util/json_text.hpp"

namespace rt {

bool BackgroundSet::load(const std::string& path, std::vector<std::string>& errors) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        errors.push_back(path + ": cannot open the background list (" + why + ")");
        return false;
    }
    return loadText(text, path, errors);
}

bool BackgroundSet::loadText(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors) {
    using nlohmann::json;
    std::string why;
    std::optional<json> parsed = parseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        errors.push_back(file + ": " + (parsed ? "not a JSON object of backgrounds by number" : why));
        return false;
    }
    const json& doc = *parsed;
    bool ok = true;
    for (auto& [key, e] : doc.items()) {
        std::string where = file + ": " + key;
        // Problems inside an entry are noticed by the growth of this count, which also covers
        // those that parseLayers appends.
        size_t before = errors.size();
        BackgroundDef d;
        try {
            size_t used = 0;
            // stoi stops at the first character that is not a digit: "12a" gives 12 with used at
            // 2, so the length check turns it down. A key without a number, or too large for an
            // int, throws by itself.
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
        if (e.contains("name") && !e["name"].is_string())
            errors.push_back(where + ": \"name\" must be a text");
        else
            d.name = e.value("name", std::string());
        if (e.contains("size")) {
            const json& s = e["size"];
            // The picture is tiled over the view: a tiny one would take millions of tiles.
            auto side = [](const json& n) { return n.is_number_integer() && n >= 64 && n <= 4096; };
            if (s.is_array() && s.size() == 2 && side(s[0]) && side(s[1])) {
                d.w = s[0].get<int>();
                d.h = s[1].get<int>();
            } else {
                errors.push_back(where + ": \"size\" must be [w, h], each from 64 to 4096");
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

// With two entries of one number the earlier wins. The pointer leads into the vector, so a later
// load can invalidate it.
const BackgroundDef* BackgroundSet::find(int number) const {
    for (const BackgroundDef& d : defs_)
        if (d.number == number) return &d;
    return nullptr;
}

}  // namespace rt
