// Any bytes as an input script: parsed or refused in one message; a parsed script writes out and
// reads back the same, and plays its first frames into the input without trouble.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/runtime/input.hpp"
#include "platform/runtime/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script =
        rt::Script::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!script) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const std::string written = script->toJson();
    auto again = rt::Script::parse(written, "again.json", error);
    if (!again || again->toJson() != written) std::abort();
    rt::Input input;
    for (int f = 1; f <= std::min(script->lastFrame(), 200); ++f) {
        script->apply(f, input);
        input.beginFrame(f, {0, 0}, {1024, 768}, {0, 0, 1024, 768});
    }
    return 0;
}
