#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tressel::testing {

// A file's bytes as they are on disk; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace tressel::testing
