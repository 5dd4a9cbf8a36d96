/*
 * Converts colours between hex text and bytes; parsing writes its results only once every digit
 * has passed.
 */
#include "platform/util/colour.hpp"

#include <cstdio>

namespace rt {

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Colour::fromHex(std::string_view s, Colour& out, uint8_t* alpha) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    uint8_t bytes[4];
    int n = static_cast<int>(s.size() - 1) / 2;
    for (int i = 0; i < n; ++i) {
        int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // With four bytes the first is alpha: "#80FF0000" gives alpha 128 and, from k = 1, red 255.
    // With three, k is 0 and alpha is 255.
    int k = n == 4 ? 1 : 0;
    if (alpha) *alpha = n == 4 ? bytes[0] : 255;
    out = {bytes[k], bytes[k + 1], bytes[k + 2]};
    return true;
}

std::string Colour::toHex() const {
    // Exactly enough for '#', six digits and the terminator.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
    return buf;
}

}  // namespace rt
