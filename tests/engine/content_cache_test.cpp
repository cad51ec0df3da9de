// Worlds that share a content cache read each file once; a file that fails is not kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/content_cache.h"
#include "engine/scene/content_error.h"
#include "tests/engine/content_folder.h"

namespace enginetest {
namespace {

using engine::ContentError;
using engine::World;
using testing::HasSubstr;

engine::WorldConfig sharing(const ContentFolder& content,
                            const std::shared_ptr<engine::ContentCache>& cache) {
  // The config holds another reference to the same cache, so the caller's cache outlives any
  // single world built from it.
  engine::WorldConfig config = content.config();
  config.content = cache;
  return config;
}

TEST(ContentCache, WorldsSharingItReadATemplateOnceAndAFaultEachTime) {
  ContentFolder content;
  content.write("templates/Crate.json", R"({"name": "First"})");
  content.write("templates/Broken.json", R"({"name": )");
  const auto cache = std::make_shared<engine::ContentCache>();
  {
    // This world is gone before the second is built, so what the second finds already read can
    // only have been kept by the cache.
    World first(sharing(content, cache));
    EXPECT_EQ(first.assets().getTemplate("Crate").name(), "First");
    EXPECT_THROW((void)first.assets().getTemplate("Broken"), ContentError);
  }
  // The file now differs from what was read, so getting "First" again shows that the second world
  // did not read it anew.
  content.write("templates/Crate.json", R"({"name": "Second"})");
  World second(sharing(content, cache));
  EXPECT_EQ(second.assets().getTemplate("Crate").name(), "First");
  try {
    (void)second.assets().getTemplate("Broken");
    ADD_FAILURE() << "a file that failed was kept as read";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("templates/Broken.json"));
  }
  // The failure left nothing in the cache, so the same world that just threw reads the mended file
  // without being rebuilt.
  content.write("templates/Broken.json", R"({"name": "Mended"})");
  EXPECT_EQ(second.assets().getTemplate("Broken").name(), "Mended");
  World alone(content.config());  // a world of its own reads the file as it is now
  EXPECT_EQ(alone.assets().getTemplate("Crate").name(), "Second");
}

}  // namespace
}  // namespace enginetest
