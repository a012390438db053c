#include "platform/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/StoreTestSupport.h"

using namespace platform;
namespace fs = std::filesystem;
using fs::path;

namespace {

class PrefsStoreTest : public store_test::StoreTest {
 protected:
  // A store of the player's progress, written and closed.
  void SaveProgress() {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("HoltCoins", 250);
    store.SetInt("LevelReached", 7);
    store.SetString("Name", "archer");
    store.Close();
  }
  static size_t WarningsAndErrors() {
    size_t n = 0;
    for (const LogLine& l : Log::Lines()) n += l.level >= LogLevel::Warning;
    return n;
  }
};

const std::string kTricky = std::string("a'); DROP TABLE prefs; --\0tail", 30);

// Every getter on every kind of value, before and after the file is reopened:
// a value keeps its type, and a getter of another type gives its absent value.
TEST_F(PrefsStoreTest, ValuesKeepTheirTypeAcrossReopen) {
  for (bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "after reopening" : "in memory");
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    store.DeleteAll();
    store.SetInt("HoltCoins", 1250);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("GameMusicValue", 0.35f);
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("BrawnsTime", "2026-12-23T18:05:00");
    store.SetString("zh", "金币不足");
    store.SetString("empty", "");
    store.SetString(kTricky, kTricky);
    store.SetString("retyped", "text first");
    store.SetInt("retyped", 7);  // the last write decides the type
    if (reopen) {
      ASSERT_TRUE(store.Save());
      store.Close();
      ASSERT_TRUE(store.Open(file));
    }

    EXPECT_EQ(store.GetInt("HoltCoins"), 1250);
    EXPECT_EQ(store.GetFloat("HoltCoins", -1.f), -1.f);
    EXPECT_EQ(store.GetString("HoltCoins", "none"), "none");
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetFloat("GameMusicValue", 1.f), 0.35f);
    EXPECT_EQ(store.GetInt("GameMusicValue", 9), 9);
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("BrawnsTime"), "2026-12-23T18:05:00");
    EXPECT_EQ(store.GetInt("BrawnsTime", 4), 4);
    EXPECT_EQ(store.GetString("zh"), "金币不足");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString(kTricky), kTricky);
    EXPECT_EQ(store.GetInt("retyped"), 7);
    EXPECT_EQ(store.GetString("retyped", "gone"), "gone");
    // Absent keys: the default absent values, or the caller's.
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("Coins", 200), 200);
    EXPECT_EQ(store.GetFloat("GameSoundValue"), 0.f);
    EXPECT_EQ(store.GetFloat("GameSoundValue", 1.f), 1.f);
    EXPECT_EQ(store.GetString("checkDay"), "");
  }
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("LevelReached", 4);
  store.SetInt("LevelStars4", 3);
  ASSERT_TRUE(store.Save());
  store.DeleteKey("LevelStars4");
  store.DeleteKey("never-written");
  EXPECT_FALSE(store.HasKey("LevelStars4"));
  EXPECT_EQ(store.GetInt("LevelStars4", -1), -1);
  ASSERT_TRUE(store.Save());
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_FALSE(store.HasKey("LevelStars4"));
  EXPECT_EQ(store.GetInt("LevelReached"), 4);

  // Delete-all, then a value written before the same save: only that survives.
  store.SetInt("HoltCoins", 90);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("LevelReached"));
  EXPECT_FALSE(store.HasKey("HoltCoins"));
  store.SetInt("FirstHoltValue", 1);
  ASSERT_TRUE(store.Save());
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_FALSE(store.HasKey("LevelReached"));
  EXPECT_FALSE(store.HasKey("HoltCoins"));
  EXPECT_EQ(store.GetInt("FirstHoltValue"), 1);
}

TEST_F(PrefsStoreTest, InMemoryStoreNeverTouchesTheDisk) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("HoltCoins", 5);
  store.OpenInMemory();  // commits to the file it leaves
  EXPECT_FALSE(store.isPersistent());
  EXPECT_FALSE(store.HasKey("HoltCoins"));
  store.SetInt("Brawns", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("Brawns"), 3);
  store.Close();

  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("HoltCoins"), 5);
  EXPECT_FALSE(store.HasKey("Brawns"));
}

// Files that are not a usable store: each is moved aside whole (with its log)
// under a dated name, and the game starts on an empty store that works.
TEST_F(PrefsStoreTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty) {
  auto foreignDb = [](const path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  struct Case {
    const char* name;
    std::function<void(const path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"garbage", [](const path& p) { WriteBytes(p, std::string(5000, '\x5a')); }, "not a database"},
      {"truncated",
       [&](const path& p) {
         {
           PrefsStore full;
           ASSERT_TRUE(full.Open(p));
           for (int i = 0; i < 400; ++i) full.SetString("CheckInRecord" + std::to_string(i), std::string(300, 'x'));
           ASSERT_TRUE(full.Save());
         }
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 20000u);
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
       },
       ""},
      {"another program's database",
       [&](const path& p) { foreignDb(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
       "without the preferences table"},
      {"newer format",
       [&](const path& p) {
         foreignDb(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version=2");
       },
       "newer version"},
      {"wrong columns", [&](const path& p) { foreignDb(p, "CREATE TABLE prefs(k TEXT)"); }, "other columns (k:0)"},
      {"a damaged byte making another key column",
       [&](const path& p) {
         // Found by the store's fuzz target: every write was refused, run after run.
         foreignDb(p,
                   "CREATE TABLE prefs(key TE,T PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                   "PRAGMA user_version=1");
       },
       "other columns (key:0,T:1,type:0,value:0)"},
      {"a format SQLite cannot read",
       [&](const path& p) {
         foreignDb(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version=1");
         std::string bytes = ReadBytes(p);
         bytes[47] = 9;  // the schema format number, 1 to 4
         WriteBytes(p, bytes);
       },
       "unsupported file format"},
      {"a size too large to read",
       [&](const path& p) {
         // Found by the store's fuzz target: a schema record whose text says it is 2^63 bytes long.
         fs::copy_file(path(__FILE__).parent_path() / "files" / "size-too-large.sqlite3", p);
       },
       "too large to read (out of memory)"},
      {"a text too big to read",
       [&](const path& p) { fs::copy_file(path(__FILE__).parent_path() / "files" / "blob-too-big.sqlite3", p); },
       "too large to read (string or blob too big)"},
      {"keys out of order",
       [&](const path& p) {
         // Found by the store's fuzz target: the quick check passes it, and a write of a
         // key there landed beside its old row, which came back at the next start.
         fs::copy_file(path(__FILE__).parent_path() / "files" / "keys-out-of-order.sqlite3", p);
       },
       "PRIMARY KEY order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::ClearLines();
    c.make(file);
    WriteBytes(path(file.string() + "-wal"), "left-over log");
    const std::string original = ReadBytes(file);
    ASSERT_FALSE(original.empty());

    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.HasKey("CheckInRecord0"));
    const path aside = dir / "prefs.sqlite3.damaged-20261223-120000";  // the fixture's clock
    EXPECT_EQ(ReadBytes(aside), original);
    EXPECT_EQ(ReadBytes(path(aside.string() + "-wal")), "left-over log");
    EXPECT_EQ(Log::Count("was damaged"), 1u);
    EXPECT_TRUE(Log::Contains(c.reason));
    EXPECT_TRUE(Log::Contains(aside.string()));

    store.SetInt("HoltCoins", 12);
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("HoltCoins"), 12);
  }
}

// Found by the store's fuzz target: a header whose write format number SQLite
// does not know reads well but refuses every write, so no progress would ever
// be saved again. The progress moves into a new file; the old one is kept.
TEST_F(PrefsStoreTest, AFileSQLiteReadsButWillNotWriteMovesIntoANewOne) {
  {
    PrefsStore old;
    ASSERT_TRUE(old.Open(file));
    old.SetInt("HoltCoins", 1200);
    old.SetString("checkDay", "2026-12-20");
    ASSERT_TRUE(old.Save());
  }
  std::string bytes = ReadBytes(file);
  bytes[18] = 0x5b;  // the write format number: 1 or 2
  WriteBytes(file, bytes);
  fs::remove(path(file.string() + "-wal"));
  fs::remove(path(file.string() + "-shm"));
  Log::ClearLines();

  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("HoltCoins"), 1200);
  EXPECT_EQ(store.GetString("checkDay"), "2026-12-20");
  EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.damaged-20261223-120000"), bytes);
  EXPECT_EQ(Log::Count("SQLite will not write it"), 1u);
  store.SetInt("HoltCoins", 1300);
  ASSERT_TRUE(store.Save());
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("HoltCoins"), 1300);
  EXPECT_EQ(store.GetString("checkDay"), "2026-12-20");
  EXPECT_FALSE(Log::Contains("Could not write"));
}

// Found by the store's fuzz target: a damaged header of no tables whose write
// format SQLite does not know. Making the store's table in it failed, the store
// ran in memory and left the file, run after run; it is damaged, and set aside.
TEST_F(PrefsStoreTest, ADamagedHeaderSQLiteWillNotWriteIsSetAside) {
  fs::copy_file(path(__FILE__).parent_path() / "files" / "damaged-unwritable-header.sqlite3", file);
  const std::string original = ReadBytes(file);
  Log::ClearLines();
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.damaged-20261223-120000"), original);
  EXPECT_EQ(Log::Count("was damaged"), 1u);
  store.SetInt("HoltCoins", 12);
  ASSERT_TRUE(store.Save());
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("HoltCoins"), 12);
}

TEST_F(PrefsStoreTest, ASecondDamageInTheSameSecondKeepsTheFirstCopy) {
  for (const char* bytes : {"first garbage file", "second garbage file"}) {
    WriteBytes(file, std::string(bytes) + std::string(2000, '#'));
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
  }
  EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.damaged-20261223-120000").substr(0, 5), "first");
  EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.damaged-20261223-120000-2").substr(0, 6), "second");
}

// A store another program holds locked is not damaged: it is left alone and
// this run keeps its values in memory.
TEST_F(PrefsStoreTest, ALockedFileIsLeftAlone) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  {
    PrefsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(Log::Contains("kept in memory only"));
    store.SetInt("HoltCoins", 3);
    EXPECT_EQ(store.GetInt("HoltCoins"), 3);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3.damaged-20261223-120000"));
}

// A full disk: the value stays readable, what was stored stays stored, one line
// says so, and the write goes through once the disk takes it again.
TEST_F(PrefsStoreTest, RefusedWritesAreKeptAndRetried) {
  store_test::FullDisk disk;
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("HoltCoins", 100);
  store.SetInt("Brawns", 10);
  ASSERT_TRUE(store.Save());

  store_test::FullDisk::refuse = true;
  store.SetInt("HoltCoins", 250);
  store.DeleteKey("Brawns");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.CommitPending());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.GetInt("HoltCoins"), 250);
  EXPECT_FALSE(store.HasKey("Brawns"));
  EXPECT_TRUE(store.hasPending());
  EXPECT_EQ(Log::Count("Could not write preferences"), 1u);
  EXPECT_TRUE(Log::Contains("full"));
  {
    PrefsStore reader;  // what a crash now would leave: the last good save
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("HoltCoins"), 100);
    EXPECT_EQ(reader.GetInt("Brawns"), 10);
  }

  store_test::FullDisk::refuse = false;
  EXPECT_TRUE(store.CommitPending());
  EXPECT_FALSE(store.hasPending());
  EXPECT_TRUE(Log::Contains("written to"));
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("HoltCoins"), 250);
  EXPECT_FALSE(store.HasKey("Brawns"));
}

// A save that can be read but not written (a write-protected file; a folder or
// disk where the journal's index cannot be made): the progress is shown all the
// same, one line says why, changes wait in memory and reach the file once it
// can be written again.
TEST_F(PrefsStoreTest, ASaveThatCannotBeWrittenIsStillReadAndCatchesUpLater) {
  struct Case {
    const char* name;
    bool* refusal;
  };
  const Case cases[] = {{"a write-protected file", &store_test::FullDisk::refuseWritableOpen},
                        {"no room for the journal index", &store_test::FullDisk::refuseIndex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    store_test::FullDisk disk;
    SaveProgress();
    Log::ClearLines();
    *c.refusal = true;

    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.GetInt("HoltCoins"), 250);
    EXPECT_EQ(store.GetInt("LevelReached"), 7);
    EXPECT_EQ(store.GetString("Name"), "archer");
    store.SetInt("HoltCoins", 300);
    store.DeleteKey("Name");
    EXPECT_FALSE(store.CommitPending());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("HoltCoins"), 300);
    EXPECT_TRUE(store.hasPending());
    EXPECT_EQ(Log::Count("cannot be written"), 1u);
    EXPECT_EQ(WarningsAndErrors(), 1u) << "one line, however many commits are refused";
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3.damaged-20261223-120000")) << "nothing is set aside";

    *c.refusal = false;
    {
      PrefsStore reader;  // the file as it was: nothing half-written
      ASSERT_TRUE(reader.Open(file));
      EXPECT_EQ(reader.GetInt("HoltCoins"), 250);
    }
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_TRUE(Log::Contains("written to"));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("HoltCoins"), 300);
    EXPECT_EQ(store.GetInt("LevelReached"), 7);
    EXPECT_FALSE(store.HasKey("Name"));
  }
}

// Frame commits try the file again only now and then; what is still refused at
// quit is said to be lost, once.
TEST_F(PrefsStoreTest, AReadOnlySaveIsRetriedSparinglyAndLossAtQuitIsSaid) {
  store_test::FullDisk disk;
  SaveProgress();
  store_test::FullDisk::refuseIndex = true;
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  ASSERT_TRUE(store.isReadOnly());
  store_test::FullDisk::refuseIndex = false;
  store.SetInt("HoltCoins", 1);
  EXPECT_FALSE(store.CommitPending()) << "too soon after opening to try again";
  EXPECT_TRUE(store.Save()) << "a save always tries";

  store_test::FullDisk::refuseIndex = true;
  ASSERT_TRUE(store.Open(file));
  ASSERT_TRUE(store.isReadOnly());
  Log::ClearLines();
  store.SetInt("HoltCoins", 2);
  store.Close();
  EXPECT_EQ(Log::Count("could not be written"), 1u);
  EXPECT_EQ(WarningsAndErrors(), 1u);
}

// The real thing: a folder and file the player may not write. As root
// permissions stop nothing, so the check runs in a child that gives root up.
TEST_F(PrefsStoreTest, AReadOnlyFolderStillShowsTheProgress) {
  SaveProgress();
  ASSERT_FALSE(fs::exists(path(file.string() + "-wal"))) << "a closed store leaves no journal";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
    if (access(dir.c_str(), W_OK) == 0) _exit(21);  // still writable: nothing to test
    Log::ClearLines();
    PrefsStore store;
    if (!store.Open(file)) _exit(1);
    if (!store.isReadOnly()) _exit(2);
    if (store.GetInt("HoltCoins") != 250 || store.GetInt("LevelReached") != 7) _exit(3);
    store.SetInt("HoltCoins", 260);
    if (store.CommitPending() || store.Save()) _exit(4);
    if (store.GetInt("HoltCoins") != 260) _exit(5);
    if (Log::Count("cannot be written") != 1 || WarningsAndErrors() != 1) _exit(6);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(dir.c_str(), 0755);
  chmod(file.c_str(), 0644);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 20 || WEXITSTATUS(status) == 21) GTEST_SKIP() << "no user without write access here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's check that failed";
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("HoltCoins"), 250) << "the file was never touched";
}

// Warnings are one line each, even when SQLite's checker reports over several.
TEST_F(PrefsStoreTest, ADamagedPageIsReportedOnOneLine) {
  {
    PrefsStore full;
    ASSERT_TRUE(full.Open(file));
    for (int i = 0; i < 400; ++i) full.SetString("CheckInRecord" + std::to_string(i), std::string(300, 'x'));
    ASSERT_TRUE(full.Save());
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 8 * 4096u);
  for (size_t page = 3; page < 6; ++page)  // the headers of three pages of rows
    for (size_t i = page * 4096; i < page * 4096 + 12; ++i) bytes[i] = '\x5a';
  WriteBytes(file, bytes);
  Log::ClearLines();
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  ASSERT_EQ(Log::Count("was damaged"), 1u);
  for (const LogLine& l : Log::Lines()) EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
}

}  // namespace
