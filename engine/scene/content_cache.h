#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class ContentDocument;

// What worlds read of their content folder: each file's path checked, and each scene and
// template file parsed, once. Worlds made one after another in a process (a relaunch, a
// simulated population) share one through WorldConfig::content, so the files are read once
// for all of them; a world without one keeps its own. Documents are only read once parsed,
// so worlds on other threads may share them too. A file that fails is tried again each time,
// so every world tells its fault.
class ContentCache {
 public:
  ContentCache();
  ~ContentCache();
  ContentCache(const ContentCache&) = delete;
  ContentCache& operator=(const ContentCache&) = delete;

  // contentFilePath(contentDir, relative), throwing as it does.
  [[nodiscard]] std::string filePath(const std::string& contentDir, const std::string& relative);
  // The parsed file at a path filePath gave, throwing as ContentDocument::read does.
  [[nodiscard]] std::shared_ptr<const ContentDocument> document(const std::string& path);

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> paths_;
  std::map<std::string, std::shared_ptr<const ContentDocument>> documents_;
};

}  // namespace engine
