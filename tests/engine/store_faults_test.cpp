// The store against saved values it did not write and files that misbehave under it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/store.h"
#include "tests/engine/store_contents.h"
#include "tests/engine/store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

using Contents = enginetest::StoreContents;
using enginetest::contentsOf;
using enginetest::execSql;
using enginetest::StoreTest;

// The rows kept aside, each as its columns quoted the SQL way, with the reason beside it.
std::vector<std::pair<std::string, std::string>> asideRows(const std::string& path) {
  // Opens a connection of its own, so the store must be closed first. When the file cannot be
  // opened or has no such table the list stays empty, and the caller's expectation fails on that.
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    // quote() keeps the stored type visible: 2.5, 'many', X'0102' and NULL each look different. It
    // also turns null into a word; joined bare, one null column would make the whole text null.
    sqlite3_prepare_v2(db,
                       "SELECT quote(key) || ' ' || quote(kind) || ' ' || quote(ivalue) || ' ' ||"
                       " quote(svalue), reason FROM aside ORDER BY rowid",
                       -1, &select, nullptr);
    // A statement that could not be prepared is left null, hence the check before stepping.
    while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    }
    sqlite3_finalize(select);
  }
  // Needed after a failed open too, since SQLite hands back a connection even then.
  sqlite3_close(db);
  return rows;
}

// One way to spoil the row 'bad', which setInt() wrote with kind 0 and ivalue 1; what a case does
// not change shows up again in keptAside.
struct BadRow {
  const char* name;
  const char* sql;          // run on a store holding coins, name and bad
  const char* warnedAbout;  // what the warning must say of the row
  const char* keptAside;    // the row as asideRows() shows it
};

// In keptAside the second column is the kind, 0 for an int and 1 for a text. 1099511627776 is 2 to
// the 40th: cut to 32 bits it would be 0, a value that looks right, so it has to be refused and
// not shortened.
const BadRow kBadRows[] = {
    {"IntBeyond32Bits", "UPDATE prefs SET ivalue = 1099511627776 WHERE key = 'bad'",
     "beyond a 32-bit int", "'bad' 0 1099511627776 NULL"},
    {"Real", "UPDATE prefs SET ivalue = 2.5 WHERE key = 'bad'", "a real '2.5'", "'bad' 0 2.5 NULL"},
    {"Blob", "UPDATE prefs SET ivalue = x'0102' WHERE key = 'bad'", "a blob of 2 bytes",
     "'bad' 0 X'0102' NULL"},
    {"NullInt", "UPDATE prefs SET ivalue = NULL WHERE key = 'bad'", "null where an int belongs",
     "'bad' 0 NULL NULL"},
    {"WordAsInt", "UPDATE prefs SET ivalue = 'many' WHERE key = 'bad'", "a text 'many'",
     "'bad' 0 'many' NULL"},
    {"NullText", "UPDATE prefs SET kind = 1, ivalue = NULL WHERE key = 'bad'",
     "null where a text belongs", "'bad' 1 NULL NULL"},
    {"UnknownKind", "UPDATE prefs SET kind = 7 WHERE key = 'bad'", "kind 7 is unknown",
     "'bad' 7 1 NULL"},
    {"KindNotANumber", "UPDATE prefs SET kind = 'int' WHERE key = 'bad'", "its kind is a text",
     "'bad' 'int' 1 NULL"},
};

// Lets a failure print the case's name instead of the struct's bytes.
void PrintTo(const BadRow& row, std::ostream* out) {
  *out << row.name;
}

class StoreBadRowTest : public StoreTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(StoreBadRowTest, DropsThatKeyAloneAndKeepsItsRowAside) {
  {
    // The inner block closes the store, so the rows are in the file and the file is free before
    // other SQL touches it.
    auto store = open();
    store->setInt("coins", 5);
    store->setString("name", "Ada");
    store->setInt("bad", 1);
  }
  execSql(file(), GetParam().sql);

  auto store = open();
  // One bad row does not condemn the file: it counts as opened, not as recovered.
  EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::Opened);
  EXPECT_EQ(contentsOf(*store), (Contents{{"coins", 5}, {"name", "Ada"}}));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file()), HasSubstr("'bad' was dropped"),
                                  HasSubstr(GetParam().warnedAbout), HasSubstr("kept aside")));
  store->setInt("bad", 2);  // the game writes the key afresh
  // Closes the store so that asideRows() can read the file.
  store.reset();

  EXPECT_THAT(asideRows(file()), ElementsAre(Pair(GetParam().keptAside, HasSubstr("dropped"))));
  EXPECT_EQ(contentsOf(*open()), (Contents{{"bad", 2}, {"coins", 5}, {"name", "Ada"}}));
  // Still the one warning: a row already put aside is not reported again at the next open.
  EXPECT_EQ(warnings_.size(), 1u);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Store, StoreBadRowTest, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ARowWithAKeyThatIsNoTextIsDroppedAlone) {
  // The store is a temporary, closed at the end of this statement, which frees the file for
  // execSql().
  open()->setInt("coins", 5);
  // SQLite leaves a blob as it is even in a column declared as text, so such a key can really
  // stand in the table.
  execSql(file(), "INSERT INTO prefs VALUES(x'00ff', 0, 1, NULL)");
  auto store = open();
  EXPECT_EQ(contentsOf(*store), (Contents{{"coins", 5}}));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], HasSubstr("the key a blob of 2 bytes was dropped"));
  store.reset();
  EXPECT_THAT(asideRows(file()), ElementsAre(Pair("X'00FF' 0 1 NULL", HasSubstr("dropped"))));
}

// Each of the last three writes changes the type, text to int, int to text, text to int, so each
// puts one row aside and gives one warning.
TEST_F(StoreTest, AValueOfTheOtherTypeIsKeptAsideBeforeItIsWrittenOver) {
  auto store = open();
  store->setString("TotalEarning", "5000");
  store->setInt("TotalEarning", 100);
  store->setString("TotalEarning", std::string(100000, '7'));
  store->setInt("TotalEarning", 200);
  EXPECT_EQ(store->getInt("TotalEarning"), 200);
  ASSERT_EQ(warnings_.size(), 3u);
  EXPECT_THAT(warnings_[0], AllOf(HasSubstr("'TotalEarning' held the text '5000'"),
                                  HasSubstr("written over as an int"), HasSubstr("kept aside")));
  EXPECT_THAT(warnings_[1], HasSubstr("held the int 100"));
  // A long value is cut in the warning, and kept whole aside.
  EXPECT_LT(warnings_[2].size(), 400u);
  EXPECT_THAT(warnings_[2], HasSubstr("(100000 bytes)"));
  store.reset();
  const auto aside = asideRows(file());
  ASSERT_EQ(aside.size(), 3u);
  EXPECT_EQ(aside[0].first, "'TotalEarning' 1 NULL '5000'");
  EXPECT_EQ(aside[1].first, "'TotalEarning' 0 100 NULL");
  // The quoted form without the value is 24 characters; with the 100000 sevens it must be 100024,
  // so nothing was cut.
  EXPECT_EQ(aside[2].first.size(), std::string("'TotalEarning' 1 NULL ''").size() + 100000);
}

TEST_F(StoreTest, APathThatIsNoRegularFileIsRefusedWithoutWaiting) {
  // Opening a FIFO can wait for its other end, so the store has to look at the kind of file first;
  // otherwise this test would hang.
  ASSERT_EQ(mkfifo(file("fifo.db").c_str(), 0600), 0);
  fs::create_directory(file("folder.db"));
  for (const char* name : {"fifo.db", "folder.db"}) {
    SCOPED_TRACE(name);
    warnings_.clear();
    auto store = open(file(name));
    EXPECT_EQ(store->openResult().status, StoreOpenResult::Status::MemoryOnly);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], AllOf(HasSubstr(file(name)), HasSubstr("not a regular file")));
    // Without a file the store still answers from memory.
    store->setInt("coins", 1);
    EXPECT_EQ(store->getInt("coins"), 1);
  }
  // The path was refused, not treated as a damaged store: nothing was moved aside or replaced.
  EXPECT_TRUE(fs::is_fifo(file("fifo.db")));
  EXPECT_TRUE(fs::is_directory(file("folder.db")));
}

// A page of a mapped file that can no longer be written kills the process with SIGBUS.
TEST_F(StoreTest, NoFileOfTheStoreIsMapped) {
  auto store = open();
  for (int i = 0; i < 100; ++i) store->setInt("key-" + std::to_string(i), i);
  store->waitUntilDurable();
  // Linux lists the mappings of this process here, with the path of each mapped file. The store is
  // still open at this point; after closing it the check would prove nothing.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) EXPECT_THAT(line, Not(HasSubstr(file()))) << line;
  // SQLite's shared index of the WAL, which it would map into memory.
  EXPECT_FALSE(fs::exists(file() + "-shm"));
}

bool setImmutable(const std::string& path, bool immutable) {
  // Opening for reading is enough to change the flags, and is the only way in once the file is
  // immutable.
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  // Runs only if the flags were read: written from the initial 0, they would wipe the file's other
  // flags.
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Made immutable during play, the files refuse every write: play goes on, warned, unsaved.
TEST_F(StoreTest, FilesMadeImmutableDuringPlayStopTheSavingNotTheGame) {
  std::vector<std::string> files;
  for (const char* suffix : {"", "-wal", "-shm"}) files.push_back(file() + suffix);
  // A child does the playing, so a signal that kills it becomes a test result and does not end the
  // test program.
  const pid_t child = fork();
  if (child == 0) {
    int warned = 0;
    {
      PersistentStore store(file(), [&](const std::string&) { ++warned; });
      store.setInt("coins", 1);
      store.waitUntilDurable();
      for (const std::string& path : files) {
        // Exit code 2 means the flag could not be set, and the parent turns it into a skip.
        if (fs::exists(path) && !setImmutable(path, true)) _exit(2);
      }
      // 2000 writes over 50 keys: key-49 is last written with i = 1999, the value checked below.
      for (int i = 0; i < 2000; ++i) store.setInt("key-" + std::to_string(i % 50), i);
      // Must return even though the commits fail; a wait for success would never end.
      store.waitUntilDurable();
      if (store.getInt("key-49") != 1999) _exit(3);
    }
    _exit(warned > 0 ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Comes before the skip and the assertions, which may leave the test early: TearDown() cannot
  // remove files that are still immutable.
  for (const std::string& path : files) {
    if (fs::exists(path)) setImmutable(path, false);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
    GTEST_SKIP() << "this file system or user cannot make files immutable";
  }
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Only what was durable before the files were locked is there; none of the 2000 later writes is.
  EXPECT_EQ(contentsOf(*open()), (Contents{{"coins", 1}}));
}

}  // namespace
}  // namespace engine
