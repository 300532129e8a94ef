#include "platform/text_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ostil {
namespace {

// The two number rules differ where a text is long but small, or short but large.
TEST(TextRules, NumberRulesByLimitAndByDigits) {
    struct Case {
        const char* text;
        std::optional<int> withinBillion, upToNineDigits;
    };
    const Case cases[] = {
        {"7", 7, 7},
        {"-123456789", -123456789, -123456789},
        {"+0", 0, 0},
        {"0000000001", 1, std::nullopt},           // ten digits, small value
        {"1000000000", 1000000000, std::nullopt},  // the limit itself
        {"1000000001", std::nullopt, std::nullopt},
        {"-1000000001", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signedDecimalWithin(c.text, 1'000'000'000), c.withinBillion) << c.text;
        EXPECT_EQ(signedDecimalOfDigits(c.text, 9), c.upToNineDigits) << c.text;
    }
}

}  // namespace
}  // namespace ostil
