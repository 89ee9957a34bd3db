#pragma once

#include <map>
#include <optional>
#include <string>

namespace tressel {

// The game's read-only data folder (shipped inside the package on the phone).
// Paths are relative, with forward slashes: "Localisation/localisation_en.json".
class StreamingAssets {
public:
    static std::optional<std::string> read(const std::string& relativePath);
    static bool exists(const std::string& relativePath) { return files().count(relativePath) != 0; }
    static void add(const std::string& relativePath, std::string contents) { files()[relativePath] = std::move(contents); }
    static void remove(const std::string& relativePath) { files().erase(relativePath); }

private:
    static std::map<std::string, std::string>& files();
};

} // namespace tressel
