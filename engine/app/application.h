#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The application services of a phone, headless: requests are recorded, never carried out.
class Application {
 public:
  // Opens an address in the system's browser: recorded, never handed to a shell.
  void openUrl(std::string url) { openedUrls_.push_back(std::move(url)); }
  [[nodiscard]] const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void quit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  static constexpr int kNeverSleep = -1;
  [[nodiscard]] int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
  [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  int sleepTimeout_ = -2;  // the system's setting
  int targetFrameRate_ = -1;
};

// The touch-input layer's named virtual axes and the back key.
class Input {
 public:
  [[nodiscard]] float axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
  [[nodiscard]] bool backKeyHeld() const { return backHeld_; }
  void setBackKey(bool held) { backHeld_ = held; }

 private:
  std::map<std::string, float, std::less<>> axes_;
  bool backHeld_ = false;
};

}  // namespace engine
