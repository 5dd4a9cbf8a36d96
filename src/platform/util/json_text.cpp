#include "platform/util/json_text.hpp"

#include <algorithm>

namespace rt {

namespace {

struct TooDeep {};

std::string position(std::string_view text, size_t byte) {
    // nlohmann counts the byte after the one it stopped at, from 1.
    size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    size_t lastBreak = text.substr(0, at).rfind('\n');
    size_t column = lastBreak == std::string_view::npos ? at + 1 : at - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error, int maxDepth) {
    using nlohmann::json;
    // The callback sees each object and array as it opens, at the depth of its parent.
    auto limit = [maxDepth](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const json::parse_error& e) {
        error = "not valid JSON at " + position(text, e.byte);
    } catch (const json::exception& e) {
        // A number too large for a double is the only other thing the parser refuses.
        error = e.id == 406 ? "not valid JSON: a number out of range" : "not valid JSON";
    }
    return std::nullopt;
}

}  // namespace rt
