#pragma once
// Reading the game's JSON files: rooms, input scripts and asset lists.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Deeper than any file of ours (rooms nest six levels); a value nested deeper would be copied,
// compared and destroyed recursively, so a hostile file could overflow the stack.
constexpr int kMaxJsonDepth = 32;

// The parsed text, or nothing with a short reason in error: "not valid JSON at line 3, column 7",
// "nested deeper than 32 levels". Nesting is checked while parsing, before any deep value exists.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error,
                                        int maxDepth = kMaxJsonDepth);

}  // namespace rt
