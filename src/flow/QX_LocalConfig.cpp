/*
 * Converts a local configuration between its typed form, a record that holds type names as text,
 * and JSON. Writing goes through ToSerialization and then ToJson; reading goes through FromJson
 * and then FromSerialization. Bad input is logged and replaced or skipped in the smallest unit
 * that holds it, so one bad parameter does not cost the others. Parameter values stay text
 * throughout: no step checks that a value fits its declared type.
 */
#include "flow/QX_LocalConfig.h"

#include "platform/Log.h"
#include "platform/SafeJson.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <iterator>
#include <optional>

namespace tressel {

namespace {

using ojson = nlohmann::ordered_json;

// Indexed by the enum's numeric value, so the order must match QX_ConfigType. The names are also
// what gets written to JSON: after a rename, records saved with the old name read as String.
constexpr std::string_view kTypeNames[] = {"String", "Int", "Bool", "Float"};

// Text fields may hold anything the editor let through; invalid UTF-8 is replaced rather than
// failing the whole record.
std::string Dump(const ojson& value) {
    try {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::error(std::string("QX_LocalConfig: could not write the record: ") + e.what());
        // Still a valid object, so reading it back gives a record of defaults rather than a parse
        // failure.
        return "{}";
    }
}

ojson ItemJson(const QX_ConfigItemSerialization& item) {
    // The ordered type writes keys in the order they are added here.
    ojson j = ojson::object();
    j["parameterName"] = item.parameterName;
    j["parameterValue"] = item.parameterValue;
    j["parameterValueType"] = item.parameterValueType;
    return j;
}

void ReadString(const nlohmann::json& object, const char* name, std::string& field, std::string_view record) {
    const auto it = object.find(name);
    // A missing name is accepted silently and leaves the field as it was; only a value of the
    // wrong kind is logged. The number 5 in place of "5" therefore leaves the field empty, with a
    // warning.
    if (it == object.end()) return;
    if (it->is_string()) field = it->get<std::string>();
    else Log::warning(std::string(record) + ": \"" + name + "\" is not a text; left empty");
}

QX_ConfigItemSerialization ReadItem(const nlohmann::json& object) {
    QX_ConfigItemSerialization item;
    ReadString(object, "parameterName", item.parameterName, "QX_ConfigItemSerialization");
    ReadString(object, "parameterValue", item.parameterValue, "QX_ConfigItemSerialization");
    ReadString(object, "parameterValueType", item.parameterValueType, "QX_ConfigItemSerialization");
    return item;
}

// The parsed object, or none (already logged) when the text is not a JSON object.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view record) {
    std::string why;
    auto parsed = SafeJson::Parse(text, why);
    // Text such as [1,2] parses well but has no named fields, so it is turned into a failure here
    // and shares the warning below.
    if (parsed && !parsed->is_object()) {
        why = "not a JSON object";
        parsed.reset();
    }
    if (!parsed) Log::warning(std::string(record) + ": the text is " + why + "; using defaults");
    return parsed;
}

} // namespace

std::string_view EnumName(QX_ConfigType type) {
    // Widened to a signed type so that both ends can be checked: -1 and 4 each give an empty name,
    // as the list covers 0 to 3.
    const auto v = static_cast<std::int64_t>(type);
    return (v >= 0 && v < static_cast<std::int64_t>(std::size(kTypeNames))) ? kTypeNames[v] : std::string_view{};
}

std::optional<QX_ConfigType> QX_ConfigTypeFromName(std::string_view name) {
    // The match is exact, including case: "Int" is found, "int" is not.
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i)
        if (kTypeNames[i] == name) return static_cast<QX_ConfigType>(i);
    return std::nullopt;
}

std::string QX_ConfigItemSerialization::ToJson() const { return Dump(ItemJson(*this)); }

QX_ConfigItemSerialization QX_ConfigItemSerialization::FromJson(std::string_view text) {
    const auto parsed = ParseObject(text, "QX_ConfigItemSerialization");
    return parsed ? ReadItem(*parsed) : QX_ConfigItemSerialization{};
}

std::string QX_LocalConfigSerialization::ToJson() const {
    ojson j = ojson::object();
    j["AB_TestName"] = AB_TestName;
    ojson list = ojson::array();
    for (const auto& item : parameterList) list.push_back(ItemJson(item));
    j["parameterList"] = std::move(list);
    return Dump(j);
}

QX_LocalConfigSerialization QX_LocalConfigSerialization::FromJson(std::string_view text) {
    QX_LocalConfigSerialization config;
    const auto parsed = ParseObject(text, "QX_LocalConfigSerialization");
    if (!parsed) return config;
    ReadString(*parsed, "AB_TestName", config.AB_TestName, "QX_LocalConfigSerialization");
    const auto it = parsed->find("parameterList");
    // No list at all is taken as an empty one without a warning, and the test name already read is
    // kept.
    if (it == parsed->end()) return config;
    if (!it->is_array()) {
        Log::warning("QX_LocalConfigSerialization: \"parameterList\" is not an array; left empty");
        return config;
    }
    for (const auto& entry : *it) {
        // Skipping keeps the order of the rest: an object, the number 7 and another object give
        // two parameters.
        if (entry.is_object()) config.parameterList.push_back(ReadItem(entry));
        else Log::warning("QX_LocalConfigSerialization: an entry of \"parameterList\" is not an object; skipped");
    }
    return config;
}

QX_LocalConfigSerialization ToSerialization(const QX_LocalConfig& config) {
    QX_LocalConfigSerialization out;
    out.AB_TestName = config.AB_TestName;
    out.parameterList.reserve(config.parameterList.size());
    for (const auto& item : config.parameterList) {
        std::string_view type = EnumName(item.parameterValueType);
        // An empty name marks an enum value outside the list. Writing it as String keeps the
        // parameter and its text, and gives the reader a name it knows.
        if (type.empty()) {
            Log::warning("QX_LocalConfig: parameter \"" + item.parameterName + "\" has an unknown value type; written as String");
            type = EnumName(QX_ConfigType::String);
        }
        out.parameterList.push_back({item.parameterName, item.parameterValue, std::string(type)});
    }
    return out;
}

QX_LocalConfig FromSerialization(const QX_LocalConfigSerialization& serialized) {
    QX_LocalConfig out;
    out.AB_TestName = serialized.AB_TestName;
    out.parameterList.reserve(serialized.parameterList.size());
    for (const auto& item : serialized.parameterList) {
        auto type = QX_ConfigTypeFromName(item.parameterValueType);
        // A type field that was missing or not a text arrives here empty, matches no name and is
        // read as String too. The name is cut to 32 characters to keep the log line short.
        if (!type) {
            Log::warning("QX_LocalConfig: parameter \"" + item.parameterName + "\" has the value type \"" +
                         item.parameterValueType.substr(0, 32) + "\", which names no type; read as String");
        }
        out.parameterList.push_back({item.parameterName, item.parameterValue, type.value_or(QX_ConfigType::String)});
    }
    return out;
}

} // namespace tressel
