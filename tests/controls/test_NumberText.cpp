// Numbers read from text: the whole text must spell one finite number in
// plain decimal notation.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/NumberText.h"

namespace {

// One row of the parameter table: name becomes the test's suffix, text goes to NumberText::Parse,
// and value is the expected result, nullopt where the text must be refused.
struct ParseCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

// Googletest finds this printer by argument-dependent lookup, so a failing case shows its input
// text in quotes instead of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class NumberTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(NumberTextParse, GivesTheNumberOrNothing)
{
    // Both sides are optionals, so a refused text must give nullopt and an accepted one must equal
    // the expected double exactly.
    EXPECT_EQ(NumberText::Parse(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextParse,
    testing::Values(ParseCase{"Whole", "12", 12.0}, ParseCase{"Decimal", "1.5", 1.5},
                    ParseCase{"LeadingPoint", ".5", 0.5}, ParseCase{"Negative", "-3", -3.0},
                    ParseCase{"Empty", "", std::nullopt}, ParseCase{"Comma", "1,5", std::nullopt},
                    ParseCase{"TrailingText", "12dB", std::nullopt}, ParseCase{"Exponent", "1e3", std::nullopt},
                    ParseCase{"Infinity", "inf", std::nullopt}, ParseCase{"NegativeInfinity", "-inf", std::nullopt},
                    ParseCase{"InfinitySpelledOut", "infinity", std::nullopt},
                    ParseCase{"NotANumber", "nan", std::nullopt}),
    [](const testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.name); });

} // namespace
