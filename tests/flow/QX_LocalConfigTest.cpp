/*
 * Takes a config from typed form to text and back: ToSerialization turns each value type into its
 * name, ToJson writes the text, and FromJson and FromSerialization undo the two steps. Damaged
 * input must still give a config holding whatever could be read, with the trouble reported in the
 * log. The tests therefore check results and log lines together, creating a LogCapture before the
 * reads they watch.
 */
#include "flow/QX_LocalConfig.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace tressel {
namespace {

// One parameter of each value type, so a round trip passes through all four type names. The quotes
// inside the greeting make the writer escape them.
QX_LocalConfig Sample() {
    QX_LocalConfig c;
    c.AB_TestName = "price_test";
    c.parameterList = {
        {"greeting", "hello \"salon\"", QX_ConfigType::String},
        {"coins", "250", QX_ConfigType::Int},
        {"vip", "true", QX_ConfigType::Bool},
        {"speed", "1.5", QX_ConfigType::Float},
    };
    return c;
}

TEST(QX_LocalConfig, TypeNamesAndValues) {
    const struct {
        QX_ConfigType type;
        int value;
        const char* name;
    } cases[] = {{QX_ConfigType::String, 0, "String"}, {QX_ConfigType::Int, 1, "Int"}, {QX_ConfigType::Bool, 2, "Bool"}, {QX_ConfigType::Float, 3, "Float"}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(EnumName(c.type), c.name);
        EXPECT_EQ(QX_ConfigTypeFromName(c.name), c.type);
    }
    // 4 is one past Float (3). It has no name here; the fallback to "String" belongs to
    // ToSerialization.
    EXPECT_EQ(EnumName(static_cast<QX_ConfigType>(4)), "");
    EXPECT_EQ(QX_ConfigTypeFromName("int"), std::nullopt) << "names are exact";
}

TEST(QX_LocalConfig, WritesFieldsInOrderAndReadsBackTheSameConfig) {
    const QX_LocalConfigSerialization s = ToSerialization(Sample());
    ASSERT_EQ(s.parameterList.size(), 4u);
    EXPECT_EQ(s.parameterList[3].parameterValueType, "Float");

    const std::string text = s.ToJson();
    // rfind from position 0 can match only at the start, so this is a prefix check: it pins key
    // order, spacing and escaping without spelling out the whole text.
    EXPECT_EQ(text.rfind(R"({"AB_TestName":"price_test","parameterList":[{"parameterName":"greeting",)"
                         R"("parameterValue":"hello \"salon\"","parameterValueType":"String"},)", 0),
              0u)
        << text;

    LogCapture log;
    const auto back = QX_LocalConfigSerialization::FromJson(text);
    EXPECT_EQ(back, s);
    EXPECT_EQ(FromSerialization(back), Sample());
    EXPECT_EQ(back.ToJson(), text);
    EXPECT_TRUE(log.lines().empty());

    const QX_ConfigItemSerialization item{"coins", "250", "Int"};
    EXPECT_EQ(item.ToJson(), R"({"parameterName":"coins","parameterValue":"250","parameterValueType":"Int"})");
    EXPECT_EQ(QX_ConfigItemSerialization::FromJson(item.ToJson()), item);
    // An empty config still writes both keys, the list as [] instead of leaving it out.
    EXPECT_EQ(QX_LocalConfigSerialization{}.ToJson(), R"({"AB_TestName":"","parameterList":[]})");
}

TEST(QX_LocalConfig, BadRecordsKeepWhatReadsAndLogTheRest) {
    // Each bad part costs only itself: a numeric name reads as empty while its list survives, and
    // the 3 in the list is dropped while the entry after it stays.
    const struct {
        const char* name;
        std::string text;
        QX_LocalConfigSerialization want;
    } cases[] = {
        {"not JSON", "{\"AB_TestName\":", {}},
        {"not an object", "[\"x\"]", {}},
        {"deep", std::string(5000, '[') + std::string(5000, ']'), {}},
        {"name not text", R"({"AB_TestName":5,"parameterList":[{"parameterName":"a"}]})", {"", {{"a", "", ""}}}},
        {"list not an array", R"({"AB_TestName":"t","parameterList":{"a":1}})", {"t", {}}},
        {"entry not an object", R"({"parameterList":[3,{"parameterName":"b","parameterValue":"1","parameterValueType":"Int"}]})",
         {"", {{"b", "1", "Int"}}}},
        {"entry field not text", R"({"parameterList":[{"parameterName":"c","parameterValue":7,"parameterValueType":"Bool"}]})",
         {"", {{"c", "", "Bool"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(QX_LocalConfigSerialization::FromJson(c.text), c.want);
        EXPECT_FALSE(log.lines().empty());
    }

    LogCapture log;
    EXPECT_EQ(QX_ConfigItemSerialization::FromJson("nope"), QX_ConfigItemSerialization{});
    EXPECT_EQ(QX_ConfigItemSerialization::FromJson(R"({"parameterName":["x"],"parameterValue":"v"})"),
              (QX_ConfigItemSerialization{"", "v", ""}));
    // One bad record per call and two lines in total, so the absent parameterValueType in the
    // second adds none.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(QX_LocalConfig, UnknownValueTypesReadAsStringWithADiagnostic) {
    QX_LocalConfigSerialization s{"t", {{"a", "1", "Integer"}, {"b", "2", ""}, {"c", "3", "Bool"}}};
    LogCapture log;
    const QX_LocalConfig c = FromSerialization(s);
    ASSERT_EQ(c.parameterList.size(), 3u);
    EXPECT_EQ(c.parameterList[0].parameterValueType, QX_ConfigType::String);
    EXPECT_EQ(c.parameterList[1].parameterValueType, QX_ConfigType::String);
    EXPECT_EQ(c.parameterList[2].parameterValueType, QX_ConfigType::Bool);
    // "Integer" and the empty name are reported; "Bool" is known and adds no line.
    EXPECT_EQ(log.lines().size(), 2u);

    QX_LocalConfig odd{"t", {{"x", "1", static_cast<QX_ConfigType>(9)}}};
    EXPECT_EQ(ToSerialization(odd).parameterList[0].parameterValueType, "String");
}

TEST(QX_LocalConfig, TextThatIsNotUtf8IsStillWritten) {
    // \xff cannot occur in UTF-8, and \xc3 opens a two-byte character that never finishes.
    QX_LocalConfigSerialization s{"bad\xff", {{"n\xc3", "v", "String"}}};
    const std::string text = s.ToJson();
    EXPECT_NE(text.find("parameterList"), std::string::npos);
    LogCapture log;
    // Only the entry count is compared, so the bad bytes need not come back unchanged.
    EXPECT_EQ(QX_LocalConfigSerialization::FromJson(text).parameterList.size(), 1u);
}

} // namespace
} // namespace tressel
