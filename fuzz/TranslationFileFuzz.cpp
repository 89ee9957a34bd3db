// libFuzzer target: any translation file text reads without crashing or throwing, and every
// value it yields formats without throwing.
#include "localization/FormatText.h"
#include "localization/LocalizationData.h"
#include "platform/Log.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tressel::LogCapture quiet; // the reader's diagnostics are expected here
    quiet.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = tressel::LocalizationData::FromJson(text);
    for (const auto& item : result.data.items) (void)tressel::FormatText(item.value, 7, std::string("x"));
    return 0;
}
