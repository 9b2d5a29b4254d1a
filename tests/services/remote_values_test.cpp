/*
 * Checks how text from the remote configuration is turned into numbers, lists and pairs, and which
 * keys have a range of allowed numbers. A table of texts runs through one check of the number
 * parser, which gives either the value or nothing. The tests after it look up ranges by key, split
 * text at its bars and read a key with its value, calling the parsers directly without a scene.
 * The last test builds the whole rig instead and sends a bad value through the analytics chain, to
 * see that the refusal is logged.
 */
#include "services/remote_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/log.h"
#include "services_rig.h"

namespace tess {
namespace {

using ::testing::ElementsAre;

struct NumberCase {
    const char* name;
    const char* text;
    RemoteRange range;
    // No value means that the text must be refused.
    std::optional<int32_t> expected;
};

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, AcceptsOnlyPlainDecimalsInRange) {
    const NumberCase& c = GetParam();
    // The quotes in the message make a stray space or an empty text visible when a case fails.
    EXPECT_EQ(parseRemoteWholeNumber(c.text, c.range), c.expected) << "'" << c.text << "'";
}

// Both ends belong to the range: -1 and 3 are accepted, -2 and 4 are not.
constexpr RemoteRange CODES{-1, 3};
// With every 32-bit value allowed, 2147483648 can be refused only for not fitting. It must not
// wrap round to the lowest number.
constexpr RemoteRange WIDE{std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()};

// No sign but a single minus is taken, nor any space, point, exponent or prefix. Leading zeros are
// harmless and don't mean octal: "003" is 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumberTest,
    ::testing::Values(NumberCase{"Plain", "2", CODES, 2}, NumberCase{"MinusOne", "-1", CODES, -1},
                      NumberCase{"HighEdge", "3", CODES, 3},
                      NumberCase{"AboveRange", "4", CODES, std::nullopt},
                      NumberCase{"BelowRange", "-2", CODES, std::nullopt},
                      NumberCase{"Empty", "", CODES, std::nullopt},
                      NumberCase{"LoneMinus", "-", CODES, std::nullopt},
                      NumberCase{"PlusSign", "+2", CODES, std::nullopt},
                      NumberCase{"LeadingSpace", " 2", CODES, std::nullopt},
                      NumberCase{"TrailingSpace", "2 ", CODES, std::nullopt},
                      NumberCase{"TrailingNewline", "2\n", CODES, std::nullopt},
                      NumberCase{"Fraction", "2.0", CODES, std::nullopt},
                      NumberCase{"Exponent", "2e0", CODES, std::nullopt},
                      NumberCase{"Hex", "0x2", CODES, std::nullopt},
                      NumberCase{"Word", "admob", CODES, std::nullopt},
                      NumberCase{"DoubleMinus", "--1", CODES, std::nullopt},
                      NumberCase{"LeadingZeros", "003", CODES, 3},
                      NumberCase{"Int32Max", "2147483647", WIDE, 2147483647},
                      NumberCase{"Int32Min", "-2147483648", WIDE,
                                 std::numeric_limits<int32_t>::min()},
                      NumberCase{"Overflow", "2147483648", WIDE, std::nullopt},
                      NumberCase{"Underflow", "-2147483649", WIDE, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteValues, KnownKeysHaveTheirRangesAndOthersNone) {
    ASSERT_TRUE(remoteKeyRange("banner_type"));
    EXPECT_EQ(remoteKeyRange("aoa_type")->min, -1);
    EXPECT_EQ(remoteKeyRange("aoa_type")->max, 3);
    // Tuning values take any 32-bit whole number.
    for (const char* key : {"inter_interval", "banner_interval"}) {
        EXPECT_EQ(remoteKeyRange(key)->min, std::numeric_limits<int32_t>::min()) << key;
        EXPECT_EQ(remoteKeyRange(key)->max, std::numeric_limits<int32_t>::max()) << key;
    }
    // Any whole number is a setting of the collapsible flag: only 1 enables.
    EXPECT_TRUE(parseRemoteWholeNumber("2", *remoteKeyRange("banner_collap")));
    // Keys are matched with their case, so this spelling is as unknown as level_count.
    EXPECT_FALSE(remoteKeyRange("Banner_Type"));
    EXPECT_FALSE(remoteKeyRange("level_count"));
}

// There is always one part more than there are bars: "a||b|" has three bars and gives four parts,
// two of them empty. Empty text is one empty part, not an empty list.
TEST(RemoteValues, ListsSplitAtEveryBar) {
    EXPECT_THAT(splitRemoteList("inter_interval|20"), ElementsAre("inter_interval", "20"));
    EXPECT_THAT(splitRemoteList("alone"), ElementsAre("alone"));
    EXPECT_THAT(splitRemoteList(""), ElementsAre(""));
    EXPECT_THAT(splitRemoteList("a||b|"), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(splitRemoteList("|"), ElementsAre("", ""));
}

TEST(RemoteValues, APairIsExactlyAKeyAndAValue) {
    const auto pair = parseRemotePair("inter_interval|20");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, "inter_interval");
    EXPECT_EQ(pair->second, "20");
    // An empty value is still a pair; its key's own parser refuses it.
    EXPECT_TRUE(parseRemotePair("inter_interval|"));
    // Refused for having one part, three parts, an empty key, no text, and three empty parts.
    for (const char* text : {"inter_interval", "inter_interval|20|5", "|20", "", "||"}) {
        EXPECT_FALSE(parseRemotePair(text)) << "'" << text << "'";
    }
}

TEST(RemoteValues, ARefusedTuningValueIsLoggedWithItsKey) {
    services_test::ServicesRig rig;
    rig.launch();
    LogCapture log;
    // "thirty" is no decimal number, so the value is refused. The log has to name both the key and
    // the text that came with it.
    rig.analytics().onRemoteConfig("inter_interval", "thirty");
    EXPECT_TRUE(log.contains("inter_interval")) << "no line names the key";
    EXPECT_TRUE(log.contains("thirty"));
}

}  // namespace
}  // namespace tess
