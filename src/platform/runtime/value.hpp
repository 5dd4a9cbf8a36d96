#pragma once
#include <string>
#include <variant>

namespace rt {

// A game-wide variable or a field set by name: a number or a text. A value never set is the number 0.
struct Value {
    std::variant<double, std::string> v{0.0};

    Value() = default;
    Value(double d) : v(d) {}
    Value(int i) : v(static_cast<double>(i)) {}
    Value(bool b) : v(b ? 1.0 : 0.0) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}

    bool isNumber() const { return v.index() == 0; }
    bool isText() const { return v.index() == 1; }
    // A text reads as 0 where a number is wanted, and a number as "" where a text is wanted.
    double number() const { return isNumber() ? std::get<0>(v) : 0.0; }
    const std::string& text() const {
        static const std::string empty;
        return isText() ? std::get<1>(v) : empty;
    }
    // Comparing a text with a number is simply false, never an error.
    bool operator==(const Value& o) const { return v == o.v; }
};

}  // namespace rt
