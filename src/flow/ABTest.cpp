/*
 * Sets the shared group number from a button label and wipes the stored preferences, keeping one
 * key. The wipe comes first, so it happens even when the label is then rejected.
 */
#include "flow/ABTest.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <charconv>
#include <cstdint>

namespace tressel {

int ABTest::GROUP_NO = 0;

namespace {
constexpr const char* kRenderPipelineKey = "LWRP-material-upgrader";

// A whole number in the signed 16-bit range, blanks around it and a leading sign allowed.
bool parseInt16(std::string_view text, int& out) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int16_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Rejects both trailing text, as in "12a", and values out of range, such as 40000; out is then
    // left untouched.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}
} // namespace

void ABTest::ClearStoredKeys() {
    KeyValueStore& store = Prefs::store();
    // Read before deleteAll, which would remove it. If the key was absent, it is stored afterwards
    // as an empty string.
    const std::string kept = store.getString(kRenderPipelineKey, "");
    store.deleteAll();
    store.setString(kRenderPipelineKey, kept);
}

void ABTest::SelectGroup(const std::string& label) {
    ClearStoredKeys();
    int group = 0;
    if (parseInt16(label, group))
        GROUP_NO = group;
    else
        Log::warning("A/B test: group label '" + label + "' is not a whole number; group stays " +
                     std::to_string(GROUP_NO));
}

} // namespace tressel
