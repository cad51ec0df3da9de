/*
 * Checks that settings are read by key from a JSON file of the content folder, and that each
 * mistake tried here ends in a ContentError saying where it lies. The fixture gives a test its own
 * temporary folder; world() writes accounts.json there and returns a World whose contentDir is
 * that folder, through which SettingsFile::read finds the file by its bare name. The text must
 * therefore be on disk before the read. Tests that want no accounts.json, or something else in its
 * place, set up the World themselves.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/content_error.h"
#include "engine/scene/settings_file.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::SettingsFile;

// A content folder of its own with one settings file.
struct SettingsTest : testing::Test {
  // The test's name is part of the folder's, so tests run side by side in separate processes do
  // not share one. The running test is already known when the fixture is built, so an initialiser
  // may ask for it.
  fs::path dir =
      fs::temp_directory_path() /
      ("settings_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir / "settings"); }
  void TearDown() override { fs::remove_all(dir); }

  engine::World world(const std::string& text) {
    // The stream is a temporary: it is closed, and the text written out, at the end of this
    // statement, before the World is made. Opening it also empties what an earlier call wrote.
    std::ofstream(dir / "settings" / "accounts.json") << text;
    engine::WorldConfig config;
    config.contentDir = dir.string();
    return engine::World(config);
  }
  std::string file() const { return (dir / "settings" / "accounts.json").string(); }
};

TEST_F(SettingsTest, ReadsTextsAndListsOfTexts) {
  engine::World w = world(R"({"appId": "abc", "units": ["u1", "u2"]})");
  const SettingsFile settings = SettingsFile::read(w, "accounts");
  settings.allowOnly({"appId", "units"});
  EXPECT_EQ(settings.text("appId"), "abc");
  EXPECT_THAT(settings.texts("units"), testing::ElementsAre("u1", "u2"));
}

// Some settings are secrets: a message names the file and the key, never the value.
TEST_F(SettingsTest, MistakesNameTheFileAndTheKeyButNeverTheValue) {
  const struct {
    const char* text;
    // Which call must fail; when empty, read() itself must throw.
    const char* ask;
    // What follows the file's path in the message. List places count from 0, so /units/1 is the
    // second unit. The unclosed object is 16 characters long, so its error stands at column 17,
    // just past the end.
    std::string message;
  } cases[] = {
      {R"({"key": 12345})", "key", ": /key: expected a text"},
      {R"({"units": ["u1", 777]})", "units", ": /units/1: expected a text"},
      {R"({"units": "sekrit"})", "units", ": /units: expected a list of texts"},
      {R"({"other": "sekrit"})", "key", ": /key: missing"},
      {R"({"key": "sekrit", "stray": "sekrit"})", "allowOnly", ": /stray: no such setting"},
      {R"(["sekrit"])", "", ": expected an object of settings"},
      {R"({"key": "sekrit")", "", ": line 1 column 17: not valid JSON"},
  };
  for (const auto& c : cases) {
    engine::World w = world(c.text);
    try {
      const SettingsFile settings = SettingsFile::read(w, "accounts");
      const std::string ask = c.ask;
      if (ask == "allowOnly") settings.allowOnly({"key"});
      if (ask == "key") (void)settings.text("key");
      if (ask == "units") (void)settings.texts("units");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), file() + c.message) << c.text;
      // Guards the quoted secrets; the numbers 12345 and 777 are covered by the exact comparison
      // above.
      EXPECT_EQ(std::string(e.what()).find("sekrit"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SettingsTest, AMissingFileIsAContentError) {
  engine::WorldConfig config;
  config.contentDir = dir.string();
  engine::World w(config);
  EXPECT_THROW((void)SettingsFile::read(w, "nothing"), engine::ContentError);
}

TEST_F(SettingsTest, AFolderOrAFifoInPlaceOfTheFileIsCalledSo) {
  engine::WorldConfig config;
  config.contentDir = dir.string();
  engine::World w(config);
  fs::create_directory(dir / "settings" / "folder.json");
  // Opening a FIFO for reading waits for a writer, and none comes here: a reader that opened it
  // like a plain file would hang the test.
  ASSERT_EQ(mkfifo((dir / "settings" / "fifo.json").c_str(), 0600), 0);
  for (const auto& [name, message] : {std::pair("folder", "is a folder, not a file"),
                                      std::pair("fifo", "is not a regular file")}) {
    try {
      (void)SettingsFile::read(w, name);
      ADD_FAILURE() << name << " was read";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()),
                (dir / "settings" / (std::string(name) + ".json")).string() + ": " + message);
    }
  }
}

}  // namespace
}  // namespace enginetest
