// Any bytes as a save file: damaged, or read; what was read writes out as a file that reads back
// to the very same document, with no line skipped.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ini/ini_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::IniFile ini;
    rt::IniParseResult r = ini.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.damaged) {
        if (!ini.empty() || r.reason.empty()) std::abort();
        return 0;
    }
    const std::string written = ini.serialise();
    rt::IniFile back;
    rt::IniParseResult again = back.parse(written);
    if (again.damaged || !again.warnings.empty() || back.serialise() != written) std::abort();
    return 0;
}
