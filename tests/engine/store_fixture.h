#pragma once

// What the store's tests share: a folder of their own, bytes in and out of files, SQL run by
// another connection, and the fixture that collects the store's warnings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/store.h"

namespace enginetest {

namespace fs = std::filesystem;
using engine::PersistentStore;

inline fs::path makeTempDir() {
  std::random_device seed;
  for (;;) {
    fs::path dir = fs::temp_directory_path() / ("mechshift-store-test-" + std::to_string(seed()));
    if (fs::create_directory(dir)) return dir;
  }
}

inline std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
inline void execSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// While it lives no file of this process may be written, as on a disk that has gone bad or full:
// the writer's commits fail, and succeed again once it is released.
class FilesCannotBeWritten {
 public:
  FilesCannotBeWritten() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  FilesCannotBeWritten(const FilesCannotBeWritten&) = delete;
  FilesCannotBeWritten& operator=(const FilesCannotBeWritten&) = delete;
  ~FilesCannotBeWritten() { release(); }

  void release() {
    if (released_) return;
    released_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedSignal_);
  }

 private:
  rlimit saved_{};
  sighandler_t savedSignal_ = SIG_DFL;
  bool released_ = false;
};

class StoreTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  [[nodiscard]] std::string file(const std::string& name = "progress.db") const {
    return (dir_ / name).string();
  }
  [[nodiscard]] std::unique_ptr<PersistentStore> open(const std::string& path) {
    return std::make_unique<PersistentStore>(path, [this](const std::string& message) {
      warnings_.push_back(message);
      warnedFrom_.push_back(std::this_thread::get_id());
    });
  }
  [[nodiscard]] std::unique_ptr<PersistentStore> open() { return open(file()); }

  fs::path dir_ = makeTempDir();
  std::vector<std::string> warnings_;
  std::vector<std::thread::id> warnedFrom_;
};

}  // namespace enginetest
