// libFuzzer target: any stored "progress" text loads without crashing or throwing, and what it
// loads saves and loads back to the same record.
#include "progression/ProgressData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = tressel::ProgressData::FromJson(text);
    const std::string saved = first.data.ToJson();
    const auto second = tressel::ProgressData::FromJson(saved);
    if (!second.problems.empty() || !(second.data == first.data) || second.data.ToJson() != saved) std::abort();
    return 0;
}
