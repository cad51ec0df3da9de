// The autopilot sees the game as a person does: its sources include the engine's and the
// platform's headers only, never a game module's.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

bool allowed(const std::string& include) {
  for (const char* root : {"\"autopilot/", "\"engine/", "\"platform/", "<"}) {
    if (include.starts_with(root)) return true;
  }
  return false;
}

TEST(Layering, AutopilotIncludesNoGameModule) {
  const std::filesystem::path folder =
      std::filesystem::path(MECHSHIFT_TEST_DIR) / ".." / "autopilot";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("#include ")) continue;
      EXPECT_TRUE(allowed(line.substr(9))) << entry.path().filename() << ": " << line;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
