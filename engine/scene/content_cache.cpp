/*
 * Remembers checked paths and parsed documents behind one mutex. The lock is held through the disk
 * work too, so of two threads asking for the same new file, the second waits and gets the first
 * one's result.
 */
#include "engine/scene/content_cache.h"

#include "engine/scene/content_document.h"
#include "engine/scene/content_file.h"

namespace engine {

ContentCache::ContentCache() = default;
ContentCache::~ContentCache() = default;

std::string ContentCache::filePath(const std::string& contentDir, const std::string& relative) {
  const std::lock_guard lock(mutex_);
  auto key = std::make_pair(contentDir, relative);
  if (auto it = paths_.find(key); it != paths_.end()) return it->second;
  std::string path = contentFilePath(contentDir, relative);
  paths_.emplace(std::move(key), path);
  return path;
}

std::shared_ptr<const ContentDocument> ContentCache::document(const std::string& path) {
  const std::lock_guard lock(mutex_);
  auto& slot = documents_[path];
  if (!slot) {
    try {
      slot = ContentDocument::read(path);
    } catch (...) {
      // operator[] has already made an empty slot, which must not outlast a failed read.
      documents_.erase(path);
      throw;
    }
  }
  return slot;
}

}  // namespace engine
