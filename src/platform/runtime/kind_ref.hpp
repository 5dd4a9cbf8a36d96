#pragma once
// How code names a kind. `KindName` is a name the game declares once, in its list of kinds, with its
// place in that list; the registry binds every such name to a kind at start-up, so a query never hashes
// a string and a name that is neither registered nor listed as still to come stops the start.
// `KindRef` is what the world's queries take: a kind id, from a `KindName` or from an id.
#include <ostream>
#include <string_view>

namespace rt {

using KindId = int;
inline constexpr KindId kNoKind = -1;

// Not an aggregate on purpose: in a table row, a braced `nullptr` would otherwise fill the name and
// let the next value slip into the slot.
struct KindName {
    const char* name = nullptr;  // nullptr: no kind (a table row without one)
    int slot = -1;               // the place in the game's list of named kinds
    constexpr KindName() = default;
    constexpr KindName(const char* n, int s) : name(n), slot(s) {}
    constexpr explicit operator bool() const { return name != nullptr; }
    constexpr std::string_view view() const { return name; }
    operator std::string_view() const { return name; }  // NOLINT: a checked name reads as text freely
};

inline std::ostream& operator<<(std::ostream& os, KindName n) {
    return os << (n.name ? n.name : "(no kind)");
}

struct KindRef {
    KindId id = kNoKind;
    KindRef() = default;
    KindRef(KindId k) : id(k) {}  // NOLINT
    // A kind listed as still to come binds to no kind: queries find nothing, creating it is an error.
    KindRef(KindName n);  // NOLINT
    // A name made at run time (the numbered level buttons, test fixtures); an unknown name throws.
    static KindRef named(std::string_view name);
    // The same, but an unknown name is no kind at all (room files checked by their own loader).
    static KindRef find(std::string_view name);
};

}  // namespace rt
