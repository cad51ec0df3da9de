/*
 * Checks the text a widget shows: style tags are dropped from rich text, and a button without a
 * label gets a caption made from its object name.
 */
#include "viewer/rich_text.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

TEST(ViewerText, StyleTagsAreLeftOutAndOtherAngleBracketsKept) {
  struct Case {
    const char* written;
    const char* shown;
  };
  const Case cases[] = {
      {"<color=red>GOAL</color> 150", "GOAL 150"},
      {"<b>Bold</b> and <i>slanted</i>", "Bold and slanted"},
      {"<size=40>Big</size>", "Big"},
      {"<color=#FFAA00>1</color>/<color=#FFAA00>3</color>", "1/3"},
      {"3 < 4 and 5 > 2", "3 < 4 and 5 > 2"},
      {"<>", "<>"},
      {"unclosed <b", "unclosed <b"},
      {"<1st>", "<1st>"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownText(c.written, true), c.shown) << c.written;
  // With the flag false the text is not rich, so its tags are shown as written.
  EXPECT_EQ(shownText("<b>raw</b>", false), "<b>raw</b>");
}

TEST(ViewerText, ButtonsWithoutLabelsAreCaptionedByTheirNames) {
  EXPECT_EQ(captionOf("WatchVideoButton"), "WATCH VIDEO");
  EXPECT_EQ(captionOf("PlayBtn"), "PLAY");
  // Dropping the suffix here would leave an empty caption, so the word stays.
  EXPECT_EQ(captionOf("Button"), "BUTTON");
  EXPECT_EQ(captionOf("OK"), "OK");
  EXPECT_EQ(captionOf("level_2"), "LEVEL 2");
}

}  // namespace
}  // namespace viewer
