// `mechshift view` itself: a screenshot and the layout of the first screen, the autopilot
// watched, a script watched and its exit status.
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "window_fixture.h"

namespace viewer {
namespace {

struct Ran {
  std::string out;
  int status = -1;
};

// environment: assignments before the command, such as "XDG_DATA_HOME=/tmp/x".
Ran runWith(const std::string& environment, const std::string& arguments) {
  const std::string command =
      environment + " " + std::string(MECHSHIFT_COMMAND) + " view " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  Ran ran;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.out.append(buffer, n);
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// On a new save each time: the user's kept one is never touched.
Ran run(const std::string& arguments) {
  return runWith("", "--fresh " + arguments);
}

std::filesystem::path scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("view_command_" + std::to_string(getpid()) + "_" + name);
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

struct Picture {
  std::vector<uint8_t> rgba;
  glm::ivec2 size{0};
};

// Reads the PNG and removes it.
Picture takePicture(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
  std::filesystem::remove(file);
  if (!pixels) return {};
  return {{pixels.get(), pixels.get() + width * height * 4}, {width, height}};
}

bool isBlue(Pixel p) {
  return p.b > 0.6f && p.b > p.r + 0.4f;
}
bool isWhite(Pixel p) {
  return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
}

TEST(ViewCommand, TheScreenshotShowsTheButtonsTheLayoutNames) {
  const std::filesystem::path shot = scratch("menu.png");
  const Ran ran = run("--screenshot " + shot.string() + " --at 0.5 --quit --dump-layout");
  const Rect accept = rectOf(ran.out, "/AdService/Canvas/ConsentDialog/AcceptButton");
  const Picture picture = takePicture(shot);
  EXPECT_EQ(ran.status, 0);
  ASSERT_EQ(picture.size, glm::ivec2(1280, 720));
  EXPECT_GT(countPixels(picture.rgba, picture.size, accept, isBlue), accept.w * accept.h * 0.5f);
  EXPECT_EQ(countPixels(picture.rgba, picture.size, {0, 0, 100, 100}, isBlue), 0);
}

TEST(ViewCommand, TheAutopilotPlaysUntoALevelWhileWatched) {
  const std::filesystem::path shot = scratch("bot.png");
  const Ran ran = run("--bot --screenshot " + shot.string() + " --at 22 --quit --dump-layout");
  const Picture picture = takePicture(shot);
  EXPECT_EQ(ran.status, 0) << ran.out;
  const Rect points = rectOf(ran.out, "/GameManager/Canvas/GeneralCanvas/PointsText");
  ASSERT_EQ(picture.size, glm::ivec2(1280, 720));
  EXPECT_GT(countPixels(picture.rgba, picture.size, points, isWhite), 50) << "the points shown";
}

TEST(ViewCommand, KeepsTheBuildsSaveWherePlayKeepsIt) {
  const std::filesystem::path data = scratch("data");
  const std::string environment = "XDG_DATA_HOME=" + data.string();
  const Ran first = runWith(environment, "--at 0.5 --quit --dump-layout");
  const Ran second = runWith(environment, "--at 0.5 --quit --dump-layout");
  const std::string save = (data / "mechshift" / "main.save").string();
  EXPECT_EQ(first.status, 0);
  EXPECT_NE(first.out.find("save: " + save + " (new)"), std::string::npos) << first.out;
  EXPECT_NE(second.out.find("save: " + save + " (continued)"), std::string::npos) << second.out;
  EXPECT_TRUE(std::filesystem::exists(save));
  std::filesystem::remove_all(data);
}

TEST(ViewCommand, AProfileIsOnlyForTheAutopilot) {
  EXPECT_NE(run("--profile weak --quit 2>&1").status, 0);
  const Ran unknown = run("--bot --profile nobody 2>&1");
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.out.find("nobody"), std::string::npos) << unknown.out;
}

// A script watched to its end exits with its own result, a screenshot taken on the way or
// not; a window closed before its end, or a screenshot it ended too soon for, is a failure.
TEST(ViewCommand, AWatchedScriptEndsWithItsOwnResult) {
  const std::filesystem::path script = scratch("watched.scn");
  const std::filesystem::path shot = scratch("watched.png");
  const struct {
    const char* lines;
    const char* options;
    int status;
  } cases[] = {
      {"start\nadvance 1.5\n", "--quit", 0},
      {"start\nadvance 1.5\n", "--screenshot SHOT --at 0.3 --quit", 0},
      {"start\nadvance 1.5\nexpect /NoSuchObject.active == true\n",
       "--screenshot SHOT --at 0.3 --quit", 1},
      {"start\nadvance 0.2\n", "--screenshot SHOT --at 30 --quit", 1},  // ended first
  };
  for (const auto& c : cases) {
    std::ofstream(script) << c.lines;
    std::string options = c.options;
    if (const size_t at = options.find("SHOT"); at != std::string::npos)
      options.replace(at, 4, shot.string());
    const Ran ran = run("--script " + script.string() + " --speed 3 " + options);
    EXPECT_EQ(ran.status, c.status) << c.lines << c.options << '\n' << ran.out;
    std::filesystem::remove(shot);
  }
  std::filesystem::remove(script);
}

TEST(ViewCommand, AWindowClosedBeforeTheScriptEndsFailsIt) {
  const std::filesystem::path script = scratch("closed.scn");
  std::ofstream(script) << "start\nadvance 120\n";
  // SDL turns the polite kill into the window's close.
  const Ran ran =
      run("--script " + script.string() + " & sleep 4; kill -TERM $!; wait $!; echo status $?");
  std::filesystem::remove(script);
  EXPECT_NE(ran.out.find("the window was closed"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("status 1"), std::string::npos) << ran.out;
}

}  // namespace
}  // namespace viewer
