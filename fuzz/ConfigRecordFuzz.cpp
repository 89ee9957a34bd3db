// libFuzzer target: any remote-configuration defaults text reads without crashing or throwing,
// and what it reads writes and reads back the same.
#include "flow/QX_LocalConfig.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tressel::LogCapture quiet;
    quiet.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = tressel::QX_LocalConfigSerialization::FromJson(text);
    const std::string written = first.ToJson();
    if (tressel::QX_LocalConfigSerialization::FromJson(written).ToJson() != written) std::abort();
    return 0;
}
