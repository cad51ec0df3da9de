/*
 * Checks that the store keeps what it is given, says when it cannot, and never throws away a file
 * it cannot use. The usual path is to write through one store, close it, open another on the same
 * path and compare contentsOf() with what was written. Closing comes first because a store holds
 * its file alone, and a second one would run in memory. Where closing would hide the point, or
 * where rights must be given up, a forked child does the work and reports by exit code or pipe.
 * Warnings collect in the fixture, and their number is part of what is checked.
 */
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
#include "tests/engine/store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Contents = enginetest::StoreContents;
using enginetest::contentsOf;
using enginetest::execSql;
using enginetest::FilesCannotBeWritten;
using enginetest::randomBytes;
using enginetest::readBytes;
using enginetest::StoreTest;
using enginetest::writeBytes;

// No flush or wait stands between writes and reads: the store answers from its own state, not from
// the file. A default is used only for a key that is absent.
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
  // Without a default getString() returns an optional, so an absent key can be told from an empty
  // text; getInt() falls back to 0.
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
  // The text is not converted: asked for as an int, the key gives the default, as if it were
  // absent.
  EXPECT_EQ(store->getInt("slot", -1), -1);
  EXPECT_EQ(store->getString("slot"), "one");

  store->setInt("slot", 2);
  EXPECT_EQ(store->getString("slot"), std::nullopt);
  EXPECT_EQ(store->getString("slot", "none"), "none");
  EXPECT_EQ(store->getInt("slot"), 2);

  // The reset is needed: in a bare assignment open() would run while the old store still held the
  // file, and the new one would get only memory.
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
  // Deleting a key that was never there is allowed and changes nothing.
  store->deleteKey("never-written");
  EXPECT_FALSE(store->hasKey("b"));

  store.reset();
  store = open();
  // Also shows that the delete reached the file, not just the memory of the closed store.
  EXPECT_EQ(contentsOf(*store), (Contents{{"a", 1}, {"c", 3}}));

  // Cleared and written again before the writer runs: the clear must not swallow the write.
  store->clear();
  EXPECT_TRUE(store->keys().empty());
  store->setInt("after", 4);
  store.reset();
  store = open();
  EXPECT_EQ(contentsOf(*store), (Contents{{"after", 4}}));
}

// Takes the edges of each type. Zero and the empty text matter because they look like defaults:
// they must come back as stored keys, not vanish.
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

// A child process that ends without closing its store, as a killed game would.
void writeAndVanish(const std::string& path, const std::function<void(PersistentStore&)>& write) {
  // Only what the store handed to the file while open can survive, as no closing step runs. With
  // no callback given, warnings in the child go unseen.
  const pid_t child = fork();
  if (child == 0) {
    PersistentStore store(path, nullptr);
    write(store);
    _exit(0);  // no destructor runs
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit code to compare. A failure here leaves only this
  // helper; the calling test goes on.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StoreTest, DurableWritesAreInTheFileWhileTheStoreIsOpen) {
  writeAndVanish(file(), [](PersistentStore& store) {
    store.setInt("level", 3);
    // flush() and waitUntilDurable() are used in turn, and the one wait at the end must cover both
    // writes.
    store.flush();
    store.setString("name", "Ada");
    store.waitUntilDurable();
  });
  EXPECT_EQ(contentsOf(*open()), (Contents{{"level", 3}, {"name", "Ada"}}));
  EXPECT_THAT(warnings_, IsEmpty());
}

// Writes in a group reach the file when the outermost group ends, all of them together; reads see
// them at once.
TEST_F(StoreTest, AGroupIsHandedOverWholeWhenItEnds) {
  // Only the write made before the group may reach the file. The inner group's end hands over
  // nothing, since the outer one is still open, and even the delete of 'before' stays unseen.
  writeAndVanish(file(), [](PersistentStore& store) {
    store.setInt("before", 1);
    const PersistentStore::WriteGroup act(store);
    store.setInt("Earning", 100);
    {
      const PersistentStore::WriteGroup inner(store);
      store.setInt("TotalEarning", 600);
    }
    store.deleteKey("before");
    // Must return although the group is open: it waits for what was handed over, not for the
    // group's own writes.
    store.waitUntilDurable();
    if (store.getInt("TotalEarning") != 600 || store.hasKey("before")) _exit(1);
    _exit(0);  // the act never ended
  });
  EXPECT_EQ(contentsOf(*open()), (Contents{{"before", 1}}));

  // This time the group ends before the wait. The clear removes 'Earning' and also 'before', left
  // by the first child, but not the two writes after it: order within a group is kept.
  writeAndVanish(file(), [](PersistentStore& store) {
    {
      const PersistentStore::WriteGroup act(store);
      store.setInt("Earning", 100);
      store.clear();
      store.setInt("TotalEarning", 600);
      store.setString("name", "Ada");
    }
    store.waitUntilDurable();
  });
  EXPECT_EQ(contentsOf(*open()), (Contents{{"TotalEarning", 600}, {"name", "Ada"}}));
}

// The game holds its file alone: a second store on it saves nothing and changes nothing.
TEST_F(StoreTest, ASecondStoreOnAHeldFileRunsInMemory) {
  auto store = open();
  store->setInt("coins", 1);
  // Puts the first value in the file before the second store tries for it.
  store->waitUntilDurable();
  {
    auto second = open();
    EXPECT_EQ(second->openResult().status, StoreOpenResult::Status::MemoryOnly);
    second->setInt("coins", 2);
  }
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file()), HasSubstr("nothing will be saved")));
  // The first store must go on saving after the second has come and gone; the other's 2 appears
  // nowhere.
  store->setInt("gems", 3);
  store.reset();
  EXPECT_EQ(contentsOf(*open()), (Contents{{"coins", 1}, {"gems", 3}}));
}

// Files the store must treat as a new, empty store.
struct GoodStart {
  const char* name;
  const char* relativePath;
  // Whether a file of zero bytes is put there first, which SQLite takes for a new database.
  bool createEmptyFile;
};

// By name: printed byte by byte, the struct's padding would be read uninitialised.
void PrintTo(const GoodStart& start, std::ostream* out) {
  *out << start.name;
}

class StoreOpenTest : public StoreTest, public ::testing::WithParamInterface<GoodStart> {};

// These starts are ordinary, so a warning here would be a false alarm. The value is read by
// another store, which shows that a file was made and kept, together with the folders a/b/c in the
// third case.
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

// The path runs through a plain file, so no folder can be made there, whatever the user's rights.
TEST_F(StoreTest, RunsInMemoryWhenNoFileCanBeMade) {
  writeBytes(file("not-a-directory"), "plain file");
  const std::string path = file("not-a-directory/progress.db");

  auto store = open(path);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], HasSubstr(path));
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::MemoryOnly);
  store->setInt("coins", 3);
  store->flush();
  // Must not wait forever when there is no file to write to.
  store->waitUntilDurable();
  EXPECT_EQ(store->getInt("coins"), 3);
  store.reset();
  EXPECT_EQ(readBytes(file("not-a-directory")), "plain file");
}

// Lowers this process's limit of open files to what is open now and `spare` more, until it goes.
class FileDescriptorsUsedUp {
 public:
  // The limit bounds descriptor numbers, not their count. open() returns the lowest free number,
  // so if that is 10 and spare is 1, the limit becomes 11 and only descriptor 10 can still be
  // opened.
  explicit FileDescriptorsUsedUp(int spare) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ::close(lowestFree);
    rlimit few = saved_;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    few.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
    setrlimit(RLIMIT_NOFILE, &few);
  }
  ~FileDescriptorsUsedUp() { setrlimit(RLIMIT_NOFILE, &saved_); }
  // A copy would restore the limit when it ended, while the first object still counted on it.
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
// GCC announces the address sanitizer by a macro, Clang through __has_feature.
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// A shortage in the process says nothing about the file. It must be read and left in place, not
// taken for damaged, and must open normally once descriptors are free.
TEST_F(StoreTest, OutOfFileDescriptorsAHealthyFileIsNeitherMovedNorHidden) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need free file descriptors of their own";
  open()->setInt("coins", 7);
  {
    // Too few for a store's two files (the file and its WAL).
    const FileDescriptorsUsedUp oneLeft(1);
    // Declared after the limit, so it is also closed before the limit is lifted.
    auto store = open();
    EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::ReadOnly);
    EXPECT_EQ(contentsOf(*store), (Contents{{"coins", 7}}));
    store->setInt("coins", 1);  // played on, not saved
  }
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file()), HasSubstr("progress will not be saved")));
  // The name a damaged file would have been moved to.
  EXPECT_FALSE(fs::exists(file() + ".corrupt-1"));
  auto store = open();
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Opened);
  EXPECT_EQ(contentsOf(*store), (Contents{{"coins", 7}}));
}

// Runs check in a child process, as a user other than root when the tests run as root (for
// whom no file is read-only); returns what the child found wrong, empty when nothing.
std::string asUserWithoutPrivileges(const std::function<std::string()>& check) {
  // The findings travel back through this pipe, because a test failure recorded in the child would
  // be lost with it.
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    ::close(report[0]);
    std::string found = "cannot leave root";
    // The group goes first: after setuid() the process is no longer root and may not change it. A
    // process that is not root runs the check as it is.
    if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) found = check();
    const ssize_t written = write(report[1], found.data(), found.size());
    _exit(written == ssize_t(found.size()) ? 0 : 1);
  }
  ::close(report[1]);
  // The parent's writing end had to be closed first: while it is open, read() would never see the
  // end of the report.
  std::string found;
  char buffer[512];
  // Reads before waiting: a child blocked on a full pipe would never end, and waitpid() would wait
  // for it forever.
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
    found.append(buffer, size_t(n));
  ::close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Makes the result non-empty even when the child died without a word, so the caller cannot take
  // that for success.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child did not end well)";
  return found;
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReadAndPlayedWithoutSaving) {
  const struct {
    const char* name;
    // Each case opens up whatever it is not about, so the other user is stopped by the named
    // obstacle alone. In a read-only folder the file itself may be written, but no WAL can be made
    // beside it.
    fs::perms file;
    fs::perms folder;
  } cases[] = {
      {"read-only file", fs::perms(0444), fs::perms(0777)},
      {"read-only folder", fs::perms(0666), fs::perms(0555)},
      {"both read-only", fs::perms(0444), fs::perms(0555)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets the other user pass through the test's own folder, whatever mode it was created with.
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
    // Runs in the child, so it gathers its complaints as text and asserts nothing.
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
    // Gives the rights back, so the store opens for writing again and TearDown() can delete the
    // folder.
    fs::permissions(dir_ / "saved", fs::perms(0755));
    fs::permissions(path, fs::perms(0644));
    // The 8 written in the child was for that session only; the file still holds 7.
    EXPECT_EQ(contentsOf(*open(path)), (Contents{{"coins", 7}, {"name", "Ada"}}));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  }
}

// Files that are not a usable store, each made at the given path.
struct BadFile {
  const char* name;
  // Puts the file at the path; it must leave no store or connection open on it.
  std::function<void(const std::string& path)> make;
};

// Keeps the first 4096 bytes, and with them the database header, so the file still looks like a
// store and the damage lies deeper.
void makeStoreWithDamagedPage(const std::string& path) {
  {
    PersistentStore store(path, nullptr);
    for (int i = 0; i < 400; ++i) store.setString("key-" + std::to_string(i), "some value");
  }
  std::string bytes = readBytes(path);
  ASSERT_GT(bytes.size(), 8192u);
  // Overwrites bytes 4096 to 8191 and keeps the length. The assertion above makes sure that this
  // block lies wholly inside the file, and the fixed seed gives the same damage on each run.
  bytes.replace(4096, 4096, randomBytes(4096, 3));
  writeBytes(path, bytes);
}

// Every row still reads back; only the integrity check sees the damage.
void makeStoreWithBrokenFreeList(const std::string& path) {
  // Columns, key and version are those the store expects, so only the free list can be at fault.
  // Deleting 399 of the 400 rows empties pages, which SQLite then puts on that list.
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
  // The count is stored with its highest byte first, so this is the lowest: a count of 5 becomes
  // 8. Should the byte wrap, say from 254 to 1, the count is still wrong.
  bytes[39] = static_cast<char>(bytes[39] + 3);
  writeBytes(path, bytes);
}

const BadFile kBadFiles[] = {
    {"RandomBytes", [](const std::string& path) { writeBytes(path, randomBytes(8192, 1)); }},
    {"ShortText", [](const std::string& path) { writeBytes(path, "not a database\n"); }},
    {"OneByte", [](const std::string& path) { writeBytes(path, "x"); }},
    {"OtherProgramsTables",
     [](const std::string& path) {
       // A sound database of another kind: it has no prefs table, and its user_version stays at
       // SQLite's default of 0.
       execSql(path,
               "CREATE TABLE scores(name TEXT, points INTEGER);"
               "INSERT INTO scores VALUES('ada', 10);");
     }},
    {"WrongColumns",
     [](const std::string& path) {
       // The table's name and the version fit, the columns do not.
       execSql(path,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
               "PRAGMA user_version = 1;");
     }},
    {"KeyNotUnique",
     [](const std::string& path) {
       // The columns fit, but without a unique key one name could stand in several rows.
       execSql(path,
               "CREATE TABLE prefs(key TEXT, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT);"
               "PRAGMA user_version = 1;");
     }},
    {"UnknownVersion",
     [](const std::string& path) {
       { PersistentStore(path, nullptr).setInt("coins", 1); }
       // The store was closed at the end of its braces, so the version can be changed; that number
       // alone makes the file unusable.
       execSql(path, "PRAGMA user_version = 99;");
     }},
    {"DamagedPage", makeStoreWithDamagedPage},
    {"BrokenFreeList", makeStoreWithBrokenFreeList},
};

void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

// Runs the recovery test once for each entry of kBadFiles.
class StoreRecoveryTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreRecoveryTest, MovesTheFileAsideAndStartsEmpty) {
  const std::string path = file();
  GetParam().make(path);
  const std::string junkWal = randomBytes(1000, 2);
  // A WAL belongs to its database: it must move along with the file, and not be left for the new
  // store to meet.
  writeBytes(path + "-wal", junkWal);
  // Taken before the store opens, to prove later that the file was moved byte for byte.
  const std::string original = readBytes(path);

  auto store = open(path);
  const std::string aside = path + ".corrupt-1";
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], HasSubstr(path));
  EXPECT_THAT(warnings_[0], HasSubstr(aside));
  EXPECT_THAT(warnings_[0], HasSubstr(store->openResult().reason));
  // Needed beside the check above, since an empty reason would be found in any warning.
  EXPECT_FALSE(store->openResult().reason.empty());
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Recovered);
  EXPECT_EQ(store->openResult().movedAsideTo, aside);
  EXPECT_TRUE(store->keys().empty());
  EXPECT_EQ(readBytes(aside), original);
  EXPECT_EQ(readBytes(aside + "-wal"), junkWal);

  store->setInt("fresh", 1);
  store.reset();
  store = open(path);
  // The file that replaced the bad one opens without a further warning.
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(contentsOf(*store), (Contents{{"fresh", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Store, StoreRecoveryTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The second bad file finds the name ending in 1 taken and gets the next number. The seeds 10 and
// 11 tell the two apart, and randomBytes() makes the same bytes again for the comparison.
TEST_F(StoreTest, FilesMovedAsideAreNeverOverwritten) {
  const std::string path = file();
  writeBytes(path, randomBytes(4096, 10));
  // Closes the store at once; opening it was enough to move the file, and the path must be free
  // for the next bad one.
  open(path).reset();
  writeBytes(path, randomBytes(4096, 11));
  open(path).reset();

  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_EQ(readBytes(path + ".corrupt-1"), randomBytes(4096, 10));
  EXPECT_EQ(readBytes(path + ".corrupt-2"), randomBytes(4096, 11));
}

}  // namespace
}  // namespace engine
