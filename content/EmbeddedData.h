#pragma once

#include <cstddef>
#include <span>

namespace tressel {

// A file of content/data carried inside the program.
struct EmbeddedFile {
    const char* path; // relative to content/data, e.g. "resources/localization_en.json"
    const unsigned char* data;
    std::size_t size;
};

std::span<const EmbeddedFile> embeddedFiles();

} // namespace tressel
