/*
 * Serves file contents from one in-memory map by exact path; a missing entry gives nullopt, an
 * empty file an empty string.
 */
#include "platform/StreamingAssets.h"

namespace tressel {

std::map<std::string, std::string>& StreamingAssets::files() {
    static std::map<std::string, std::string> f;
    return f;
}

std::optional<std::string> StreamingAssets::read(const std::string& relativePath) {
    auto it = files().find(relativePath);
    if (it == files().end()) return std::nullopt;
    return it->second;
}

} // namespace tressel
