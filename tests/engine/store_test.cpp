#include "engine/store/store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "tests/engine/store_contents.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Contents = enginetest::StoreContents;
using enginetest::contentsOf;

fs::path makeTempDir() {
  std::random_device seed;
  for (;;) {
    fs::path dir = fs::temp_directory_path() / ("mechshift-store-test-" + std::to_string(seed()));
    if (fs::create_directory(dir)) return dir;
  }
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void execSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Another program holding the file's write lock until released: the writer's commits wait for
// it, then fail.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock() { release(); }

  void release() {
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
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

TEST_F(StoreTest, ReadsSeeWritesAtOnceAndFallBackToDefaults) {
  auto store = open();
  store->setInt("coins", 42);
  store->setString("name", "Ada");
  store->setInt("coins", -5);

  EXPECT_EQ(store->getInt("coins"), -5);
  EXPECT_EQ(store->getString("name"), "Ada");
  EXPECT_EQ(store->getString("name", "nobody"), "Ada");
  EXPECT_TRUE(store->hasKey("coins"));
  EXPECT_FALSE(store->hasKey("missing"));
  EXPECT_EQ(store->getInt("missing"), 0);
  EXPECT_EQ(store->getInt("missing", 7), 7);
  EXPECT_EQ(store->getString("missing"), std::nullopt);
  EXPECT_EQ(store->getString("missing", "nobody"), "nobody");
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"coins", "name"}));
  EXPECT_EQ(store->path(), file());
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Opened);
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(StoreTest, AKeyHoldsOneTypeAtATime) {
  auto store = open();
  store->setInt("slot", 1);
  store->setString("slot", "one");
  EXPECT_EQ(store->getInt("slot", -1), -1);
  EXPECT_EQ(store->getString("slot"), "one");

  store->setInt("slot", 2);
  EXPECT_EQ(store->getString("slot"), std::nullopt);
  EXPECT_EQ(store->getString("slot", "none"), "none");
  EXPECT_EQ(store->getInt("slot"), 2);

  store.reset();
  store = open();
  EXPECT_EQ(store->getString("slot"), std::nullopt);
  EXPECT_EQ(store->getInt("slot"), 2);
}

TEST_F(StoreTest, DeleteAndClearAlsoReachTheFile) {
  auto store = open();
  store->setInt("a", 1);
  store->setString("b", "two");
  store->setInt("c", 3);
  store->deleteKey("b");
  store->deleteKey("never-written");
  EXPECT_FALSE(store->hasKey("b"));

  store.reset();
  store = open();
  EXPECT_EQ(contentsOf(*store), (Contents{{"a", 1}, {"c", 3}}));

  // Cleared and written again before the writer runs: the clear must not swallow the write.
  store->clear();
  EXPECT_TRUE(store->keys().empty());
  store->setInt("after", 4);
  store.reset();
  store = open();
  EXPECT_EQ(contentsOf(*store), (Contents{{"after", 4}}));
}

TEST_F(StoreTest, ValuesSurviveReopen) {
  const Contents written = {{"min", INT_MIN},
                            {"max", INT_MAX},
                            {"zero", 0},
                            {"empty", std::string()},
                            {"long", std::string(100000, 'z')},
                            {"name", "Ada"}};
  auto store = open();
  for (const auto& [key, value] : written) {
    if (const int* number = std::get_if<int>(&value)) {
      store->setInt(key, *number);
    } else {
      store->setString(key, std::get<std::string>(value));
    }
  }
  // A default view has no data at all; it still stands for the empty string.
  store->setString("no-data", std::string_view());

  store.reset();
  store = open();
  Contents expected = written;
  expected["no-data"] = std::string();
  EXPECT_EQ(contentsOf(*store), expected);
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(StoreTest, DurableWritesAreInTheFileWhileTheStoreIsOpen) {
  auto store = open();
  store->setInt("level", 3);
  store->flush();
  store->setString("name", "Ada");
  store->waitUntilDurable();

  // A second connection reads only what the writer committed to the file.
  auto reader = open();
  EXPECT_EQ(contentsOf(*reader), (Contents{{"level", 3}, {"name", "Ada"}}));
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(StoreTest, TwoStoresAreIndependent) {
  auto first = open(file("first.db"));
  auto second = open(file("second.db"));
  first->setInt("shared-name", 1);
  second->setInt("shared-name", 2);
  first.reset();
  second.reset();
  EXPECT_EQ(open(file("first.db"))->getInt("shared-name"), 1);
  EXPECT_EQ(open(file("second.db"))->getInt("shared-name"), 2);
}

TEST_F(StoreTest, KeysAndValuesAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "it's",
      "\"double\"",
      "'; DROP TABLE prefs; --",
      "x') ON CONFLICT DO NOTHING; DELETE FROM prefs WHERE ('1'='1",
      "?1 :key @key $key",
      "%s %d %%",
      "a key with spaces",
      "  padded  ",
      "ключ 🎮 キー",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "",
      std::string(5000, 'k'),
  };
  auto store = open();
  for (size_t i = 0; i < texts.size(); ++i) {
    store->setString(texts[i], "value of " + texts[i]);
    store->setInt("number " + texts[i], static_cast<int>(i));
  }
  Contents expected;
  for (size_t i = 0; i < texts.size(); ++i) {
    expected[texts[i]] = "value of " + texts[i];
    expected["number " + texts[i]] = static_cast<int>(i);
  }
  EXPECT_EQ(contentsOf(*store), expected);

  store.reset();
  store = open();
  EXPECT_EQ(contentsOf(*store), expected);
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(StoreTest, ManyWritesThenReopenKeepTheLastValueOfEachKey) {
  std::mt19937 random(7);
  Contents model;
  auto store = open();
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "key-" + std::to_string(random() % 200);
    const unsigned action = random() % 100;
    if (action < 45) {
      store->setInt(key, step);
      model[key] = step;
    } else if (action < 80) {
      store->setString(key, "text-" + std::to_string(step));
      model[key] = "text-" + std::to_string(step);
    } else if (action < 97) {
      store->deleteKey(key);
      model.erase(key);
    } else if (action < 99) {
      store->flush();
    } else if (step % 7 == 0) {
      store->clear();
      model.clear();
    } else {
      store->waitUntilDurable();
    }
  }
  EXPECT_EQ(contentsOf(*store), model);

  store.reset();
  store = open();
  EXPECT_EQ(contentsOf(*store), model);
  EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(StoreTest, AFailedWriteIsReportedOnTheOwnerThreadAndRetried) {
  auto store = open();
  store->setInt("coins", 1);
  store->waitUntilDurable();

  // Another program holding the write lock makes the writer's commit fail.
  WriteLock other(file());
  store->setInt("coins", 2);
  store->setInt("gems", 5);
  store->waitUntilDurable();
  // The first failure of the writer's streak, then the wait's own: it saved nothing.
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file()), HasSubstr("locked"), HasSubstr("retry")));
  EXPECT_THAT(warnings_[1],
              AllOf(HasSubstr(file()), HasSubstr("not saved to disk yet"), HasSubstr("locked")));
  EXPECT_THAT(warnedFrom_, Each(std::this_thread::get_id()));
  EXPECT_EQ(store->getInt("coins"), 2);

  // Changes made while the failed ones wait for a retry are folded in after them. The writer
  // warns once per streak; every wait that leaves something unsaved says so.
  store->clear();
  store->setInt("keys", 1);
  store->waitUntilDurable();
  ASSERT_EQ(warnings_.size(), 3u);
  EXPECT_THAT(warnings_[2], HasSubstr("not saved to disk yet"));

  other.release();
  store->waitUntilDurable();
  EXPECT_EQ(warnings_.size(), 3u);
  store.reset();
  EXPECT_EQ(contentsOf(*open()), (Contents{{"keys", 1}}));
}

// While the writer is stuck on a locked file, far more changes arrive than its queue holds: the
// overflow waits on the owner's side, folded by key, and reaches the file in order after the rest.
TEST_F(StoreTest, ChangesBeyondAStuckWritersQueueKeepTheirOrder) {
  auto store = open();
  store->setInt("coins", 1);
  store->waitUntilDurable();
  WriteLock other(file());
  Contents model = {{"coins", 1}};
  for (int step = 0; step < 30000; ++step) {
    const std::string key = "key-" + std::to_string(step % 500);
    if (step == 20000) {
      store->clear();
      model.clear();
    } else if (step % 1000 == 999) {
      store->flush();
    } else if (step % 7 == 3) {
      store->deleteKey(key);
      model.erase(key);
    } else if (step % 2 == 0) {
      store->setInt(key, step);
      model[key] = step;
    } else {
      store->setString(key, "text-" + std::to_string(step));
      model[key] = "text-" + std::to_string(step);
    }
    store->deliverWarnings();
  }
  EXPECT_EQ(contentsOf(*store), model);
  other.release();

  store->waitUntilDurable();
  EXPECT_EQ(contentsOf(*open()), model);
  store.reset();
  EXPECT_EQ(contentsOf(*open()), model);
  // The writer's wait for the lock may outlast it; if not, it warned once and retried.
  EXPECT_THAT(warnings_, Each(AllOf(HasSubstr("locked"), HasSubstr("retry"))));
}

TEST_F(StoreTest, AWaitSaysSoWhileAReaderKeepsCommitsFromBeingSynced) {
  auto store = open();
  store->setInt("coins", 1);
  store->waitUntilDurable();
  // Another program in a read transaction pins the journal: the checkpoint cannot copy past it.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  store->setInt("coins", 2);
  store->waitUntilDurable();
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file()), HasSubstr("another connection is reading")));

  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  store->waitUntilDurable();
  EXPECT_EQ(warnings_.size(), 1u);
}

// Files the store must treat as a new, empty store.
struct GoodStart {
  const char* name;
  const char* relativePath;
  bool createEmptyFile;
};

// By name: printed byte by byte, the struct's padding would be read uninitialised.
void PrintTo(const GoodStart& start, std::ostream* out) {
  *out << start.name;
}

class StoreOpenTest : public StoreTest, public ::testing::WithParamInterface<GoodStart> {};

TEST_P(StoreOpenTest, StartsEmptyWithoutWarningAndPersists) {
  const std::string path = file(GetParam().relativePath);
  if (GetParam().createEmptyFile) writeBytes(path, "");

  auto store = open(path);
  EXPECT_TRUE(store->keys().empty());
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Opened);
  store->setInt("saved", 1);
  store.reset();
  EXPECT_EQ(open(path)->getInt("saved"), 1);
  EXPECT_THAT(warnings_, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Store, StoreOpenTest,
                         ::testing::Values(GoodStart{"MissingFile", "progress.db", false},
                                           GoodStart{"EmptyFile", "progress.db", true},
                                           GoodStart{"MissingDirectories", "a/b/c/progress.db",
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, RunsInMemoryWhenNoFileCanBeMade) {
  writeBytes(file("not-a-directory"), "plain file");
  const std::string path = file("not-a-directory/progress.db");

  auto store = open(path);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], HasSubstr(path));
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::MemoryOnly);
  store->setInt("coins", 3);
  store->flush();
  store->waitUntilDurable();
  EXPECT_EQ(store->getInt("coins"), 3);
  store.reset();
  EXPECT_EQ(readBytes(file("not-a-directory")), "plain file");
}

// Lowers this process's limit of open files to what is open now and `spare` more, until it goes.
class FileDescriptorsUsedUp {
 public:
  explicit FileDescriptorsUsedUp(int spare) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ::close(lowestFree);
    rlimit few = saved_;
    few.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
    setrlimit(RLIMIT_NOFILE, &few);
  }
  ~FileDescriptorsUsedUp() { setrlimit(RLIMIT_NOFILE, &saved_); }
  FileDescriptorsUsedUp(const FileDescriptorsUsedUp&) = delete;
  FileDescriptorsUsedUp& operator=(const FileDescriptorsUsedUp&) = delete;

 private:
  rlimit saved_{};
};

// The sanitizers check memory through a pipe, and find none while SQLite holds the last
// descriptors: under them this test would only report the sanitizers' own trouble.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST_F(StoreTest, OutOfFileDescriptorsAHealthyFileIsNeitherMovedNorHidden) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need free file descriptors of their own";
  open()->setInt("coins", 7);
  {
    // Too few for a store's three files (the file, its WAL and its shared memory).
    const FileDescriptorsUsedUp twoLeft(2);
    auto store = open();
    EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::ReadOnly);
    EXPECT_EQ(contentsOf(*store), (Contents{{"coins", 7}}));
    store->setInt("coins", 1);  // played on, not saved
  }
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file()), HasSubstr("progress will not be saved")));
  EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
  auto store = open();
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Opened);
  EXPECT_EQ(contentsOf(*store), (Contents{{"coins", 7}}));
}

// Runs check in a child process, as a user other than root when the tests run as root (for
// whom no file is read-only); returns what the child found wrong, empty when nothing.
std::string asUserWithoutPrivileges(const std::function<std::string()>& check) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    ::close(report[0]);
    std::string found = "cannot leave root";
    if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) found = check();
    const ssize_t written = write(report[1], found.data(), found.size());
    _exit(written == ssize_t(found.size()) ? 0 : 1);
  }
  ::close(report[1]);
  std::string found;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
    found.append(buffer, size_t(n));
  ::close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child did not end well)";
  return found;
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReadAndPlayedWithoutSaving) {
  const struct {
    const char* name;
    fs::perms file;
    fs::perms folder;
  } cases[] = {
      {"read-only file", fs::perms(0444), fs::perms(0777)},
      {"read-only folder", fs::perms(0666), fs::perms(0555)},
      {"both read-only", fs::perms(0444), fs::perms(0555)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir_, fs::perms(0755));
    fs::remove_all(dir_ / "saved");
    fs::create_directory(dir_ / "saved");
    const std::string path = (dir_ / "saved" / "progress.db").string();
    {
      auto store = open(path);
      store->setInt("coins", 7);
      store->setString("name", "Ada");
    }
    fs::permissions(path, c.file);
    fs::permissions(dir_ / "saved", c.folder);
    const std::string found = asUserWithoutPrivileges([&] {
      std::vector<std::string> warned;
      PersistentStore store(path, [&](const std::string& w) { warned.push_back(w); });
      std::string wrong;
      if (store.openResult().status != StoreOpenResult::Status::ReadOnly)
        wrong += "not read-only; ";
      if (contentsOf(store) != Contents{{"coins", 7}, {"name", "Ada"}}) wrong += "values lost; ";
      if (warned.size() != 1 || warned[0].find("progress will not be saved") == std::string::npos ||
          warned[0].find(path) == std::string::npos) {
        wrong += "warned: " + (warned.empty() ? std::string("nothing") : warned[0]) + "; ";
      }
      store.setInt("coins", 8);
      if (store.getInt("coins") != 8) wrong += "a write was not kept in memory; ";
      return wrong;
    });
    EXPECT_EQ(found, "");
    fs::permissions(dir_ / "saved", fs::perms(0755));
    fs::permissions(path, fs::perms(0644));
    EXPECT_EQ(contentsOf(*open(path)), (Contents{{"coins", 7}, {"name", "Ada"}}));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  }
}

// Files that are not a usable store, each made at the given path.
struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

void makeStoreWithDamagedPage(const std::string& path) {
  {
    PersistentStore store(path, nullptr);
    for (int i = 0; i < 400; ++i) store.setString("key-" + std::to_string(i), "some value");
  }
  std::string bytes = readBytes(path);
  ASSERT_GT(bytes.size(), 8192u);
  bytes.replace(4096, 4096, randomBytes(4096, 3));
  writeBytes(path, bytes);
}

// Every row still reads back; only the integrity check sees the damage.
void makeStoreWithBrokenFreeList(const std::string& path) {
  execSql(path,
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
          " ivalue INTEGER, svalue TEXT) WITHOUT ROWID;"
          "PRAGMA user_version = 1;"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
          " INSERT INTO prefs SELECT 'key-' || i, 1, NULL, hex(zeroblob(50)) FROM n;"
          "DELETE FROM prefs WHERE key != 'key-1';");
  std::string bytes = readBytes(path);
  // Bytes 36-39 of the header count the free pages; the last one is enough to make it wrong.
  ASSERT_GT(bytes.size(), 40u);
  bytes[39] = static_cast<char>(bytes[39] + 3);
  writeBytes(path, bytes);
}

const BadFile kBadFiles[] = {
    {"RandomBytes", [](const std::string& path) { writeBytes(path, randomBytes(8192, 1)); }},
    {"ShortText", [](const std::string& path) { writeBytes(path, "not a database\n"); }},
    {"OtherProgramsTables",
     [](const std::string& path) {
       execSql(path,
               "CREATE TABLE scores(name TEXT, points INTEGER);"
               "INSERT INTO scores VALUES('ada', 10);");
     }},
    {"WrongColumns",
     [](const std::string& path) {
       execSql(path,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
               "PRAGMA user_version = 1;");
     }},
    {"KeyNotUnique",
     [](const std::string& path) {
       execSql(path,
               "CREATE TABLE prefs(key TEXT, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT);"
               "PRAGMA user_version = 1;");
     }},
    {"UnknownVersion",
     [](const std::string& path) {
       { PersistentStore(path, nullptr).setInt("coins", 1); }
       execSql(path, "PRAGMA user_version = 99;");
     }},
    {"RowOfUnknownKind",
     [](const std::string& path) {
       { PersistentStore(path, nullptr).setInt("coins", 1); }
       execSql(path, "UPDATE prefs SET kind = 7;");
     }},
    {"IntOutOfRange",
     [](const std::string& path) {
       execSql(path,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
               " ivalue INTEGER, svalue TEXT) WITHOUT ROWID;"
               "PRAGMA user_version = 1;"
               "INSERT INTO prefs VALUES('coins', 0, 1099511627776, NULL);");
     }},
    {"DamagedPage", makeStoreWithDamagedPage},
    {"BrokenFreeList", makeStoreWithBrokenFreeList},
};

void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

class StoreRecoveryTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreRecoveryTest, MovesTheFileAsideAndStartsEmpty) {
  const std::string path = file();
  GetParam().make(path);
  const std::string junkWal = randomBytes(1000, 2);
  writeBytes(path + "-wal", junkWal);
  const std::string original = readBytes(path);

  auto store = open(path);
  const std::string aside = path + ".corrupt-1";
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], HasSubstr(path));
  EXPECT_THAT(warnings_[0], HasSubstr(aside));
  EXPECT_THAT(warnings_[0], HasSubstr(store->openResult().reason));
  EXPECT_FALSE(store->openResult().reason.empty());
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Recovered);
  EXPECT_EQ(store->openResult().movedAsideTo, aside);
  EXPECT_TRUE(store->keys().empty());
  EXPECT_EQ(readBytes(aside), original);
  EXPECT_EQ(readBytes(aside + "-wal"), junkWal);

  store->setInt("fresh", 1);
  store.reset();
  store = open(path);
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(contentsOf(*store), (Contents{{"fresh", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Store, StoreRecoveryTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, FilesMovedAsideAreNeverOverwritten) {
  const std::string path = file();
  writeBytes(path, randomBytes(4096, 10));
  open(path).reset();
  writeBytes(path, randomBytes(4096, 11));
  open(path).reset();

  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_EQ(readBytes(path + ".corrupt-1"), randomBytes(4096, 10));
  EXPECT_EQ(readBytes(path + ".corrupt-2"), randomBytes(4096, 11));
}

}  // namespace
}  // namespace engine
