#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// An RGB colour. The game's own colour numbers keep blue in the high byte (255 is red,
// 16711680 is blue); asset files spell colours as #RRGGBB. Both convert here and only here.
struct Colour {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Colour&) const = default;

    static constexpr Colour fromBgr(int v) {
        return {static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>((v >> 8) & 0xff),
                static_cast<uint8_t>((v >> 16) & 0xff)};
    }
    constexpr int toBgr() const { return r | (g << 8) | (b << 16); }
    // "#RRGGBB" or "#AARRGGBB" (Tiled writes the alpha first); false on anything else.
    static bool fromHex(std::string_view s, Colour& out, uint8_t* alpha = nullptr);
    std::string toHex() const;

    static const Colour White, Black;
};

inline constexpr Colour Colour::White{255, 255, 255};
inline constexpr Colour Colour::Black{0, 0, 0};

}  // namespace rt
