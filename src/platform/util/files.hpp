#pragma once
#include <string>

namespace rt {

// The whole file as bytes; false if it cannot be read.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace rt
