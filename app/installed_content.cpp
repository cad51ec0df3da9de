/*
 * Follows Linux's /proc/self/exe to the running binary, so /opt/x/bin/tool tries
 * /opt/x/share/mechshift/content; a failed lookup or absent builds.json falls back to the
 * compiled-in folder.
 */
#include "app/installed_content.h"

#include <filesystem>
#include <system_error>

namespace mechshift {

std::string defaultContentDir() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path installed = binary.parent_path().parent_path() / "share/mechshift/content";
    if (fs::is_regular_file(installed / "builds.json", error)) return installed.string();
  }
  return MECHSHIFT_CONTENT_DIR;
}

}  // namespace mechshift
