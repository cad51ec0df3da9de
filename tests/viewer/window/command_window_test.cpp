// `mechshift view` itself: a screenshot and the layout of the first screen, then it closes.
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "window_fixture.h"

namespace viewer {
namespace {

std::string output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

// The rectangle a "PATH KIND X Y W H" line of the dump gives the path.
Rect rectOf(const std::string& dump, const std::string& path) {
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, kind;
    Rect r;
    if (words >> name >> kind >> r.x >> r.y >> r.w >> r.h && name == path) return r;
  }
  throw std::runtime_error(path + " is not in the dump:\n" + dump);
}

TEST(ViewCommand, TheScreenshotShowsTheButtonsTheLayoutNames) {
  const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                     ("view_command_" + std::to_string(getpid()) + ".png");
  const std::string dump = output(std::string(MECHSHIFT_COMMAND) + " view --screenshot " +
                                  shot.string() + " --at 0.5 --quit --dump-layout 2>/dev/null");
  const Rect accept = rectOf(dump, "/AdService/Canvas/ConsentDialog/AcceptButton");
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(shot.c_str(), &width, &height, &channels, 4), stbi_image_free);
  std::filesystem::remove(shot);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(width, 1280);
  const std::vector<uint8_t> rgba(pixels.get(), pixels.get() + width * height * 4);
  const auto blue = [](Pixel p) { return p.b > 0.6f && p.b > p.r + 0.4f; };
  EXPECT_GT(countPixels(rgba, {width, height}, accept, blue), accept.w * accept.h * 0.5f);
  const Rect corner{0, 0, 100, 100};
  EXPECT_EQ(countPixels(rgba, {width, height}, corner, blue), 0);
}

}  // namespace
}  // namespace viewer
