#include "progression/ProgressData.h"

#include "platform/SafeJson.h"

#include <charconv>

namespace tressel {

namespace {

void AppendInt(std::string& out, int value) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Written by hand rather than through a JSON value: the bytes must match existing saves exactly,
// and this runs on every saving set.
struct Writer {
    std::string& out;
    bool first = true;

    void key(const char* name) {
        out += first ? "\"" : ",\"";
        first = false;
        out += name;
        out += "\":";
    }
    void operator()(const char* name, int value) {
        key(name);
        AppendInt(out, value);
    }
    void operator()(const char* name, bool value) {
        key(name);
        out += value ? "true" : "false";
    }
    void operator()(const char* name, HairCut value) { (*this)(name, static_cast<int>(value)); }
    void operator()(const char* name, const std::vector<int>& values) {
        key(name);
        out += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 0) out += ',';
            AppendInt(out, values[i]);
        }
        out += ']';
    }
};

struct Reader {
    const nlohmann::json& object;
    std::vector<std::string>& problems;

    template <class T>
    void operator()(const char* name, T& field) {
        const auto it = object.find(name);
        if (it == object.end()) return;
        read(name, *it, field);
    }

    void read(const char* name, const nlohmann::json& v, int& field) {
        if (auto i = SafeJson::ToInt32(v)) field = *i;
        else problems.push_back(std::string(name) + ": not a 32-bit integer");
    }
    void read(const char* name, const nlohmann::json& v, bool& field) {
        if (v.is_boolean()) field = v.get<bool>();
        else problems.push_back(std::string(name) + ": not a boolean");
    }
    void read(const char* name, const nlohmann::json& v, HairCut& field) {
        const auto i = SafeJson::ToInt32(v);
        const auto cut = i ? EnumFromValue<HairCut>(*i) : std::nullopt;
        if (cut) field = *cut;
        else problems.push_back(std::string(name) + ": not a hair cut value");
    }
    void read(const char* name, const nlohmann::json& v, std::vector<int>& field) {
        if (!v.is_array()) {
            problems.push_back(std::string(name) + ": not an array");
            return;
        }
        // Keep every readable entry: these are tools the player earned.
        std::vector<int> values;
        values.reserve(v.size());
        std::size_t dropped = 0;
        for (const auto& e : v) {
            if (auto i = SafeJson::ToInt32(e)) values.push_back(*i);
            else ++dropped;
        }
        if (dropped != 0) problems.push_back(std::string(name) + ": " + std::to_string(dropped) + " entries not 32-bit integers");
        field = std::move(values);
    }
};

} // namespace

std::string ProgressData::ToJson() const {
    std::string out;
    out.reserve(768);
    out += '{';
    Writer writer{out};
    ForEachField(*this, writer);
    out += '}';
    return out;
}

ProgressData::LoadResult ProgressData::FromJson(std::string_view text) {
    LoadResult result;
    std::string why;
    const auto parsed = SafeJson::Parse(text, why);
    if (!parsed) {
        result.problems.push_back(why);
        return result;
    }
    if (!parsed->is_object()) {
        result.problems.push_back("not a JSON object");
        return result;
    }
    Reader reader{*parsed, result.problems};
    ForEachField(result.data, reader);
    return result;
}

} // namespace tressel
