#include "progression/ProgressData.h"

#include "platform/SafeJson.h"
#include "progression/Config.h"

#include <charconv>
#include <limits>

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

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view t, std::size_t i) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    return i;
}

// End of the string starting at the quote at i, or npos when it does not end.
std::size_t SkipString(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// End of the JSON value starting at i as far as its shape goes (brackets matched, strings
// closed), or npos when the text ends first. Whether it is valid is for the parser to say.
// A loop, not recursion: damaged text may nest without end.
std::size_t SkipValue(std::string_view t, std::size_t i) {
    if (i >= t.size()) return std::string_view::npos;
    if (t[i] == '"') return SkipString(t, i);
    if (t[i] == '{' || t[i] == '[') {
        std::size_t depth = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                i = SkipString(t, i);
                if (i == std::string_view::npos) return i;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            else if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
            ++i;
        }
        return std::string_view::npos;
    }
    const std::size_t start = i;
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !IsSpace(t[i])) ++i;
    if (i == start) return std::string_view::npos;
    // A number cut by the end of the text may have lost digits; a word that ends there is whole.
    if (i == t.size()) {
        const std::string_view word = t.substr(start);
        if (word != "true" && word != "false" && word != "null") return std::string_view::npos;
    }
    return i;
}

// The members of a record that is not valid JSON as a whole, as far as they are whole: each
// "name":value whose name and value are complete and read on their own is kept, up to the
// first place the text stops making sense.
nlohmann::json SalvageMembers(std::string_view t, std::vector<std::string>& problems) {
    nlohmann::json object = nlohmann::json::object();
    std::size_t i = SkipSpace(t, 0);
    if (i >= t.size() || t[i] != '{') {
        problems.push_back("not a JSON object");
        return object;
    }
    i = SkipSpace(t, i + 1);
    for (;;) {
        if (i < t.size() && t[i] == '}') {
            if (SkipSpace(t, i + 1) != t.size()) problems.push_back("bytes after the record");
            return object;
        }
        if (i >= t.size() || t[i] != '"') break;
        const std::size_t nameEnd = SkipString(t, i);
        if (nameEnd == std::string_view::npos) break;
        std::string why;
        const auto name = SafeJson::Parse(t.substr(i, nameEnd - i), why);
        if (!name || !name->is_string()) break;
        i = SkipSpace(t, nameEnd);
        if (i >= t.size() || t[i] != ':') break;
        i = SkipSpace(t, i + 1);
        const std::size_t valueEnd = SkipValue(t, i);
        if (valueEnd == std::string_view::npos) break;
        const std::string key = name->get<std::string>();
        if (auto value = SafeJson::Parse(t.substr(i, valueEnd - i), why)) object[key] = std::move(*value);
        else problems.push_back(key + ": " + why);
        i = SkipSpace(t, valueEnd);
        if (i < t.size() && t[i] == ',') {
            i = SkipSpace(t, i + 1);
            continue;
        }
        if (i < t.size() && t[i] == '}') continue;
        break;
    }
    problems.push_back("the record is cut or damaged at byte " + std::to_string(i) + "; the fields before it are kept");
    return object;
}

// Values that read as numbers but would break the game load at their nearest sound value.
void MakeSound(ProgressData& d, std::vector<std::string>& problems) {
    auto fix = [&](const char* name, int& field, int sound) {
        problems.push_back(std::string(name) + ": " + std::to_string(field) + " cannot be played; using " + std::to_string(sound));
        field = sound;
    };
    if (d.currentLevel < 1) fix("currentLevel", d.currentLevel, 1);
    if (d.currentLevel > Config::TOTAL_LEVELS) fix("currentLevel", d.currentLevel, Config::TOTAL_LEVELS);
    if (d.level_multiplier < 0) fix("level_multiplier", d.level_multiplier, 0);
    // The most passes whose running levels (up to 105 more) are still 32-bit numbers.
    constexpr int kMostPasses = (std::numeric_limits<int>::max() - Config::TOTAL_LEVELS) / Config::TOTAL_LEVELS;
    if (d.level_multiplier > kMostPasses) fix("level_multiplier", d.level_multiplier, kMostPasses);
    // The hub lowers the mark by one at each start, so restarts on a VIP level leave -2, -3, ...;
    // one below a million such starts comes only from damage and would run past the smallest int.
    // Every mark below the first level means none yet: it loads as the -1 of none.
    if (d.last_levelof_character_spawn < -1'000'000)
        fix("last_levelof_character_spawn", d.last_levelof_character_spawn, -1);
    // A mark at the level is what a run stopped during that level leaves (the hub lowers it by one
    // at the next start, and the customer comes again). A mark above it comes only from damage,
    // and would keep every customer away for as many starts.
    if (d.last_levelof_character_spawn > d.currentLevel)
        fix("last_levelof_character_spawn", d.last_levelof_character_spawn, d.currentLevel - 1);
    for (auto [name, field] : {std::pair<const char*, int*>{"interiorLevel", &d.interiorLevel},
                               {"wallLevel", &d.wallLevel},
                               {"floorLevel", &d.floorLevel},
                               {"handGloveLevel", &d.handGloveLevel},
                               {"apronLevel", &d.apronLevel},
                               {"sprinklerLevel", &d.sprinklerLevel}})
        if (*field < 1) fix(name, *field, 1);
    auto tools = [&](const char* selectedName, int& selected, const char* listName, std::vector<int>& list, int count) {
        if (selected < 1 || selected > count) fix(selectedName, selected, 1);
        const auto before = list.size();
        std::erase_if(list, [count](int n) { return n < 1 || n > count; });
        if (list.size() != before)
            problems.push_back(std::string(listName) + ": " + std::to_string(before - list.size()) + " tool numbers out of range dropped");
    };
    tools("selectedHandGlove", d.selectedHandGlove, "unlocked_handGlove", d.unlocked_handGlove, EnumCount<HandGlove>);
    tools("selectedApron", d.selectedApron, "unlocked_apron", d.unlocked_apron, EnumCount<Apron>);
    tools("selectedSprinkler", d.selectedSprinkler, "unlocked_sprinkler", d.unlocked_sprinkler, EnumCount<Sprinker>);
}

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
    auto parsed = SafeJson::Parse(text, why);
    if (!parsed) {
        result.problems.push_back(why);
        parsed = SalvageMembers(text, result.problems);
    } else if (!parsed->is_object()) {
        result.problems.push_back("not a JSON object");
        parsed = nlohmann::json::object();
    }
    Reader reader{*parsed, result.problems};
    ForEachField(result.data, reader);
    MakeSound(result.data, result.problems);
    return result;
}

} // namespace tressel
