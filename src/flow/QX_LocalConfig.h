#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tressel {

// Local defaults of the services kit's remote configuration. No game logic reads them; they are
// content records that are written and read as JSON.

enum class QX_ConfigType : std::int32_t {
    String = 0,
    Int = 1,
    Bool = 2,
    Float = 3,
};

// "String", "Int", "Bool", "Float"; empty for a value outside the enumeration.
std::string_view EnumName(QX_ConfigType type);
// The type named by its exact text; none for anything else.
std::optional<QX_ConfigType> QX_ConfigTypeFromName(std::string_view name);

struct QX_ConfigItem {
    std::string parameterName;
    std::string parameterValue;
    QX_ConfigType parameterValueType = QX_ConfigType::String;

    bool operator==(const QX_ConfigItem&) const = default;
};

struct QX_LocalConfig {
    std::string AB_TestName;
    std::vector<QX_ConfigItem> parameterList;

    bool operator==(const QX_LocalConfig&) const = default;
};

// The same content with the value type as text.
struct QX_ConfigItemSerialization {
    std::string parameterName;
    std::string parameterValue;
    std::string parameterValueType;

    // {"parameterName":…,"parameterValue":…,"parameterValueType":…}
    std::string ToJson() const;
    // Never throws. Fields that do not read (absent, wrong type) keep their defaults; anything
    // wrong is logged.
    static QX_ConfigItemSerialization FromJson(std::string_view text);

    bool operator==(const QX_ConfigItemSerialization&) const = default;
};

struct QX_LocalConfigSerialization {
    std::string AB_TestName;
    std::vector<QX_ConfigItemSerialization> parameterList;

    // {"AB_TestName":…,"parameterList":[…]}
    std::string ToJson() const;
    // Never throws. As for the item; an entry of the list that is not an object is skipped.
    static QX_LocalConfigSerialization FromJson(std::string_view text);

    bool operator==(const QX_LocalConfigSerialization&) const = default;
};

QX_LocalConfigSerialization ToSerialization(const QX_LocalConfig& config);
// A value type text that names no type reads as String, with a logged diagnostic.
QX_LocalConfig FromSerialization(const QX_LocalConfigSerialization& serialized);

} // namespace tressel
