// The --ads option of the game's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"

namespace {

// Feeds argument lists to the parser and compares the advert mode, or the exact refusal, with a
// table. A null ads marks a line that must be refused, and only then is error compared; otherwise
// the parse has to succeed before its mode is read. Without arguments the mode is fill.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  const char* ads;    // the parsed mode, or nullptr when the line is refused
  const char* error;  // the refusal
};

class AdsOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AdsOption, TakesTheFourModesAndRefusesAnythingElse) {
  const OptionCase& c = GetParam();
  std::string error;
  auto parsed = app::ParseArguments(c.args, error);
  if (!c.ads) {
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, c.error);
    return;
  }
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->ads, c.ads);
}

// Modes are case-sensitive: Fill with a capital is refused, and the message quotes it back.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdsOption,
    ::testing::Values(OptionCase{"DefaultFills", {}, "fill", ""}, OptionCase{"None", {"--ads", "none"}, "none", ""},
                      OptionCase{"Fail", {"--ads", "fail"}, "fail", ""}, OptionCase{"Off", {"--ads", "off"}, "off", ""},
                      OptionCase{
                          "UnknownMode", {"--ads", "Fill"}, nullptr, "--ads takes fill, none, fail or off, not 'Fill'"},
                      OptionCase{"NoMode", {"--ads"}, nullptr, "--ads needs fill, none, fail or off"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
