// Scene and template files are read by a fast reader and, when it refuses one, by the JSON
// library; a file must mean the same whichever of them read it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/scene/content_document.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_file.h"
#include "tests/engine/content_folder.h"

namespace enginetest {
namespace {

using engine::ContentValue;
using testing::HasSubstr;

// Everything the builder can ask of a value, written out.
std::string describe(const ContentValue& v) {
  // Equal descriptions mean equal kinds, values and member order. Containers recurse, so [0.5]
  // becomes "[1:0=float:0.5,]".
  if (v.isObject()) {
    std::string out = "{";
    for (const auto& [key, value] : v.members()) {
      out += fmt::format("{:?}:{},", key, describe(value));
      // Looking a key up must give the same value as walking the members. A member is described
      // three times here, so cost triples with each nested object; the deep sample therefore nests
      // arrays.
      if (!v.find(key) || describe(*v.find(key)) != describe(value)) out += "(find differs)";
    }
    return out + "}";
  }
  if (v.isArray()) {
    std::string out = fmt::format("[{}:", v.size());
    v.forEachElement(
        [&](size_t i, const ContentValue& e) { out += fmt::format("{}={},", i, describe(e)); });
    return out + "]";
  }
  if (v.isString()) return fmt::format("{:?}", v.text());
  if (v.isBool()) return v.boolean() ? "true" : "false";
  // The order of these number tests matters: the most specific comes first, and a value that
  // reaches the last one is described as a float. Integers show both their integer and their
  // floating reading.
  if (v.isBeyondInt64()) return fmt::format("beyond:{}", v.number());
  if (v.isInteger()) return fmt::format("int:{}/{}", v.integer(), v.number());
  if (v.isNumber()) return fmt::format("float:{}", v.number());
  return std::string(v.kindName());
}

TEST(ContentDocument, ReadsEveryFileAsTheJsonLibraryDoes) {
  // One sample has a zero byte in its middle; its explicit length keeps the bytes after it, where
  // a string built from the plain literal would stop.
  const std::string texts[] = {
      R"({"name": "A", "components": [{"type": "T", "b": 1, "a": 2}], "children": []})",
      R"({"b": 1, "a": 2, "b": 3, "a": {"z": [1, 2], "y": null}})",  // repeated: the last wins
      R"({"k": "x", "K": "y", "k2": "z", "": 0, "\u00e9": 1, "\u0000": 2})",
      R"([0, -0, -1, 9223372036854775807, 9223372036854775808, 18446744073709551615])",
      R"([18446744073709551616, -9223372036854775809, 1e-400, 0.5, -2.5e3, 1E2])",
      R"(["\ud83d\ude00", "tab\t", "line\nfeed", "quote\"", true, false, null])",
      "\xEF\xBB\xBF{\"bom\": true}",
      std::string("{\"ends\": 1}\0{garbage", 21),
      R"({"deep": )" + std::string(1500, '[') + std::string(1500, ']') + "}",
  };
  ContentFolder content;
  for (size_t i = 0; i < std::size(texts); ++i) {
    const std::string file = content.write(fmt::format("f{}.json", i), texts[i]);
    const auto doc = engine::ContentDocument::read(file);
    // The reference is parsed from the text in memory, so the file reader is compared with the
    // library itself.
    const nlohmann::json slow = nlohmann::json::parse(texts[i]);
    EXPECT_EQ(describe(doc->root()), describe(ContentValue(slow))) << texts[i];
  }
}

// The message of the ContentError a read throws.
template <class Read>
std::string errorOf(Read read) {
  // Only a ContentError becomes text. A read that succeeds gives "read", which matches no expected
  // message, and any other exception escapes and fails the test.
  try {
    (void)read();
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return "read";
}

TEST(ContentDocument, AFileNeitherReaderTakesNamesItsLineAndColumnAsOtherContentFiles) {
  // Columns count from 1 and point at where reading stopped. In the second row that is column 14,
  // the closing quote, where the other half of the surrogate pair should begin.
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"{\"a\": [1,\n 2,]}", ": line 2 column 4: not valid JSON"},
      {"{\"a\": \"\\ud800\"}", ": line 1 column 14: not valid JSON"},
      {"{\"a\":\n\n  1e999}", ": line 3 column 3: the number 1e999 is too large to hold"},
      {"", ": line 1 column 1: not valid JSON"},
  };
  ContentFolder content;
  const auto bothReaders = [](const std::string& file) {
    const std::string fast = errorOf([&] { return engine::ContentDocument::read(file); });
    // Both readers must give the same message; it is returned so that the caller can also check
    // its wording.
    EXPECT_EQ(fast, errorOf([&] { return engine::readContentFile(file); }));
    return fast;
  };
  for (const auto& c : cases) {
    const std::string file = content.write("bad.json", c.text);
    EXPECT_EQ(bothReaders(file), file + c.expected);
  }
  // With no text to point into, the message has neither line nor column.
  const std::string missing = content.dir() + "/missing.json";
  EXPECT_EQ(bothReaders(missing), missing + ": cannot be read");
}

TEST(ContentDocument, ARepeatedObjectKeyKeepsItsLastValueInAScene) {
  ContentFolder content;
  // The repeated name takes its last value, while the tag written between the two names is still
  // kept.
  const std::string file = content.write(
      "scene.json", R"({"objects": [{"name": "First", "tag": "One", "name": "Last"}]})");
  engine::World world(content.config());
  world.scenes().loadFile(file);
  const auto objects = world.objectsInOrder();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->name(), "Last");
  EXPECT_EQ(objects[0]->tag(), "One");
}

}  // namespace
}  // namespace enginetest
