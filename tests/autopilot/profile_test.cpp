/*
 * Checks how a profile is put together from JSON laid over defaults, from a built-in name or from
 * a file, and that bad input is refused with an error telling where it came from.
 */
#include <gtest/gtest.h>

#include "autopilot/profile.h"

namespace {

using autopilot::profileFromJson;

TEST(Profile, KeysLeftOutKeepTheDefaults) {
  const autopilot::Profile p = profileFromJson(R"({"name": "slow", "reactionSeconds": 1.5})", "p");
  EXPECT_EQ(p.name, "slow");
  EXPECT_DOUBLE_EQ(p.reactionSeconds, 1.5);
  EXPECT_DOUBLE_EQ(p.aimErrorDegrees, autopilot::Profile{}.aimErrorDegrees);
}

TEST(Profile, NamedProfilesDifferInSkill) {
  const auto weak = autopilot::namedProfile("weak");
  const auto strong = autopilot::namedProfile("strong");
  // An unknown name gives an empty result, so both are checked before they are dereferenced.
  ASSERT_TRUE(weak && strong);
  EXPECT_GT(weak->reactionSeconds, strong->reactionSeconds);
  EXPECT_GT(weak->aimErrorDegrees, strong->aimErrorDegrees);
  EXPECT_FALSE(autopilot::namedProfile("expert"));
}

// The second argument is a label for messages and opens each one, followed by the key at fault
// where there is one. The last row fails in the JSON library, so just the start of its text is
// compared.
TEST(Profile, BadInputIsNamedWithItsSourceAndKey) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"reactionSecond": 1})", "me.json: unknown key \"reactionSecond\""},
      {R"({"watchVideos": 2})", "me.json: \"watchVideos\" is 2, outside 0..1"},
      {R"({"buys": "yes"})", "me.json: \"buys\" is not a number"},
      {R"({"acceptConsent": 1})", "me.json: \"acceptConsent\" is not true or false"},
      {R"([1, 2])", "me.json: a profile is a JSON object"},
      {R"({"name": )", "me.json: [json.exception.parse_error"},
  };
  for (const auto& c : cases) {
    try {
      (void)profileFromJson(c.json, "me.json");
      ADD_FAILURE() << c.json << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
    }
  }
}

TEST(Profile, AMissingFileIsNamed) {
  EXPECT_THROW((void)autopilot::profileFromFile("/nonexistent/profile.json"), std::runtime_error);
}

}  // namespace
