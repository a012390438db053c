#include "platform/store/PrefsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
enum TypeCode { kInt = 0, kFloat = 1, kText = 2 };

// Steps a prepared statement once and makes it ready for the next use.
int Run(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc;
}

// A damaged or foreign file is set aside; any other failure (permissions, a busy
// lock, I/O) leaves the file alone because the player's data may be fine.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// A file name as an SQLite URI, every byte outside the plain ones escaped.
std::string FileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  uri += '?';
  uri += query;
  return uri;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const fs::path& file) {
  Close();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::string why;
  OpenResult result = TryOpen(file, why, Access::ReadWrite);
  if (result == OpenResult::Ok) {
    // SQLite reads some files it will not write, for their own header (a
    // write format number from a newer SQLite, or a damaged byte there): no
    // retry would ever save progress into them. The file is set aside whole
    // and a new one starts with every value read from it.
    // The probe writes the header inside a transaction that is rolled back.
    const int probe = sqlite3_exec(db_, "BEGIN IMMEDIATE; PRAGMA user_version=1;", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    if (probe != SQLITE_READONLY) return true;  // the plain code: the file's format, not its folder
    Map kept = std::move(values_);
    values_.clear();
    fs::path movedTo;
    std::string moveWhy, againWhy;
    if (!SetAside(file, movedTo, moveWhy) || TryOpen(file, againWhy, Access::ReadWrite) != OpenResult::Ok) {
      CloseConnection();
      values_ = std::move(kept);  // played from, and lost at quit, as the log says
      path_.clear();
      Log::Errorf("The preferences file {} can be read but SQLite will not write it ({}); its progress is kept in "
                  "memory only for this run",
                  file.string(), moveWhy.empty() ? againWhy : moveWhy);
      return false;
    }
    values_ = std::move(kept);
    for (auto it = values_.begin(); it != values_.end(); ++it) MarkDirty(it);
    Commit(true);
    Log::Warningf("The preferences file {} can be read but SQLite will not write it; moved it to {} and wrote its {} "
                  "values into a new one",
                  file.string(), movedTo.string(), values_.size());
    return true;
  }
  if (result == OpenResult::Failed) {
    // Not writable is not lost: the saved progress is read, and written later if it can be.
    // Read-only needs the journal's index beside the file; immutable reads the file alone
    // (a read-only folder where the index cannot be made).
    std::string readWhy;
    OpenResult read = OpenResult::Failed;
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
      read = TryOpen(file, readWhy, access);
      if (read != OpenResult::Failed) break;
    }
    CloseConnection();
    if (read == OpenResult::Ok) {
      readOnly_ = true;
      failing_ = true;  // said here, not again at the first refused commit
      nextReopen_ = SteadySeconds() + kReopenSeconds;
      Log::Warningf("The preferences file {} cannot be written ({}); the saved progress is read from it and changes "
                    "are kept in memory until it can be written",
                    file.string(), why);
      return true;
    }
    values_.clear();
    path_.clear();
    if (read == OpenResult::Damaged)
      Log::Errorf("The preferences file {} is damaged ({}) and cannot be written ({}); preferences are kept in memory "
                  "only for this run",
                  file.string(), readWhy, why);
    else
      Log::Errorf("Could not open the preferences file {} ({}); preferences are kept in memory only for this run",
                  file.string(), why);
    return false;
  }

  fs::path movedTo;
  std::string moveWhy;
  if (!SetAside(file, movedTo, moveWhy)) {
    Log::Errorf("The preferences file {} is damaged ({}) and could not be moved aside ({}); preferences are kept in "
                "memory only for this run",
                file.string(), why, moveWhy);
    return false;
  }
  std::string againWhy;
  if (TryOpen(file, againWhy, Access::ReadWrite) != OpenResult::Ok) {
    Log::Errorf("The preferences file {} was damaged ({}) and was moved to {}, but a new one could not be created "
                "({}); preferences are kept in memory only for this run",
                file.string(), why, movedTo.string(), againWhy);
    return false;
  }
  Log::Warningf("The preferences file {} was damaged ({}); moved it to {} and started with empty preferences",
                file.string(), why, movedTo.string());
  return true;
}

PrefsStore::OpenResult PrefsStore::TryOpen(const fs::path& file, std::string& why, Access access, bool load) {
  const bool writable = access == Access::ReadWrite;
  int rc = writable ? sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | (load ? SQLITE_OPEN_CREATE : 0),
                                      nullptr)
                    : sqlite3_open_v2(FileUri(file, access == Access::ReadOnly ? "mode=ro" : "immutable=1").c_str(),
                                      &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  auto fail = [&](int code, std::string text) {
    why = std::move(text);
    OpenResult r = IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    CloseConnection();
    return r;
  };
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db_, 1);
  // A write-protected file opens, but only for reading.
  if (writable && sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

  // Runs one statement and hands back its first column of its first row.
  auto query = [&](const char* sql, std::string* text, int64_t* number) {
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(s);
      if (code == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        if (text) text->assign(t ? reinterpret_cast<const char*>(t) : "");
        if (number) *number = sqlite3_column_int64(s, 0);
        code = SQLITE_OK;
      } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return code;
  };

  // Until the file proves to be ours, nothing may change it: a damaged file
  // must reach its set-aside copy as found, its log included.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Reading what opened. Besides "not a database" and "malformed", a plain
  // error (a header SQLite calls an unsupported file format), running out of
  // memory or a text too big (a damaged size SQLite tries to allocate: a store
  // is a few kilobytes) are the file's own fault: it is set aside like a damaged one,
  // else the game would play in memory every run and lose all progress made
  // since.
  auto readFailed = [&](int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG)
      return fail(SQLITE_NOTADB, fmt::format("a size in it is too large to read ({})", sqlite3_errstr(primary)));
    return fail(primary == SQLITE_ERROR ? SQLITE_NOTADB : code, sqlite3_errmsg(db_));
  };

  // The first read: a file that is not a database fails here.
  int64_t version = 0, objects = 0, ours = 0;
  if ((rc = query("PRAGMA user_version", nullptr, &version)) != SQLITE_OK ||
      (rc = query("SELECT count(*) FROM sqlite_master", nullptr, &objects)) != SQLITE_OK ||
      (rc = query("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", nullptr, &ours)) !=
          SQLITE_OK)
    return readFailed(rc);
  if (version > kSchemaVersion)
    return fail(SQLITE_NOTADB, fmt::format("written by a newer version of the game, format {}", version));
  // The full check, not the quick one: only it sees keys out of order, where
  // a write of a key lands beside its old row instead of replacing it and the
  // old value comes back at the next start. A store is a few kilobytes. It
  // comes before a new store's table is made, so a damaged empty file is
  // known as damaged.
  std::string check;
  if ((rc = query("PRAGMA integrity_check", &check, nullptr)) != SQLITE_OK) return readFailed(rc);
  if (check != "ok") return fail(SQLITE_CORRUPT, check);

  std::string mode;
  const bool empty = ours == 0;
  if (empty && (objects != 0 || version != 0)) return fail(SQLITE_NOTADB, "a database without the preferences table");
  // The file system lets this file be written (checked above), so a plain
  // refusal to write is SQLite's for the file's own header.
  auto writeFailed = [&](int code) {
    if (code == SQLITE_READONLY) return fail(SQLITE_NOTADB, "a header whose format SQLite will not write");
    return fail(code, sqlite3_errmsg(db_));
  };
  if (empty && writable) {
    if ((rc = query("PRAGMA journal_mode=WAL", &mode, nullptr)) != SQLITE_OK) return writeFailed(rc);
    rc = sqlite3_exec(db_,
                      "BEGIN IMMEDIATE;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                      "PRAGMA user_version=1;"
                      "COMMIT;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      return writeFailed(rc);
    }
  }
  if (!empty) {
    // Our three columns, the key first and the key alone making a row's
    // identity: a damaged byte in the table's text can make another column of
    // the key ("key TE,T PRIMARY KEY"), and every write would then be refused.
    std::string columns;
    if ((rc = query("SELECT group_concat(c, ',') FROM (SELECT name || ':' || pk AS c FROM pragma_table_info('prefs') "
                    "ORDER BY cid)",
                    &columns, nullptr)) != SQLITE_OK)
      return readFailed(rc);
    if (columns != "key:1,type:0,value:0")
      return fail(SQLITE_NOTADB, fmt::format("a preferences table of other columns ({})", columns.substr(0, 120)));
  }

  Map loaded;
  int unknown = 0;
  sqlite3_stmt* s = nullptr;
  // An empty file read where it cannot be written: nothing saved yet.
  rc = sqlite3_prepare_v2(db_, empty ? "SELECT 1 WHERE 0" : "SELECT key, type, value FROM prefs", -1, &s, nullptr);
  if (rc != SQLITE_OK) return fail(SQLITE_NOTADB, sqlite3_errmsg(db_));
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    Entry e;
    switch (sqlite3_column_int(s, 1)) {
      case kInt: {
        int64_t v = sqlite3_column_int64(s, 2);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          ++unknown;
          continue;
        }
        e.value = static_cast<int32_t>(v);
        break;
      }
      case kFloat:
        // SQLite keeps NaN as NULL.
        e.value = sqlite3_column_type(s, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                            : static_cast<float>(sqlite3_column_double(s, 2));
        break;
      case kText: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        e.value = std::string(text ? text : "", sqlite3_column_bytes(s, 2));
        break;
      }
      default:
        ++unknown;
        continue;
    }
    loaded.insert_or_assign(std::move(key), std::move(e));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return readFailed(rc);

  if (!writable) {
    if (unknown > 0)
      Log::Warningf("Ignored {} preference entries of an unknown kind in {}", unknown, file.string());
    values_ = std::move(loaded);
    path_ = file;
    return OpenResult::Ok;
  }

  auto prepare = [&](const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
  };
  if ((rc = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK || (rc = prepare("COMMIT", commit_)) != SQLITE_OK ||
      (rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK ||
      (rc = prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert_)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs WHERE key = ?1", remove_)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs", clear_)) != SQLITE_OK ||
      (rc = prepare("PRAGMA synchronous=FULL", syncFull_)) != SQLITE_OK ||
      (rc = prepare("PRAGMA synchronous=NORMAL", syncNormal_)) != SQLITE_OK)
    return fail(rc, sqlite3_errmsg(db_));
  // The file is ours: from here on it may be written.
  if ((rc = query("PRAGMA journal_mode=WAL", &mode, nullptr)) != SQLITE_OK ||
      (rc = query("PRAGMA synchronous=NORMAL", nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, sqlite3_errmsg(db_));
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  if (!load) return OpenResult::Ok;
  if (unknown > 0)
    Log::Warningf("Ignored {} preference entries of an unknown kind in {}", unknown, file.string());
  if (mode != "wal") Log::Warningf("The preferences file {} stays in {} journal mode", file.string(), mode);
  values_ = std::move(loaded);
  path_ = file;
  return OpenResult::Ok;
}

bool PrefsStore::SetAside(const fs::path& file, fs::path& movedTo, std::string& why) {
  CloseConnection();
  DateTime now = Clock::Now();
  std::string base = fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", file.string(), now.year, now.month,
                                 now.day, now.hour, now.minute, now.second);
  // Never overwrite an earlier damaged copy: it may be all that is left of a save.
  movedTo = base;
  std::error_code ec;
  for (int n = 2; fs::exists(movedTo, ec) || fs::exists(WithSuffix(movedTo, "-wal"), ec); ++n)
    movedTo = fmt::format("{}-{}", base, n);

  // The journal files go first: a stale -wal left beside a fresh file would be
  // replayed into it.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(movedTo, suffix), ec);
    if (ec) {
      why = fmt::format("{}: {}", from.string(), ec.message());
      return false;
    }
  }
  return true;
}

void PrefsStore::CloseConnection() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &remove_, &clear_, &syncFull_, &syncNormal_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::OpenInMemory() { Close(); }

bool PrefsStore::OpenCopy(const fs::path& file) {
  Close();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    Log::Infof("No preferences file {}; this run starts from an empty store in memory", file.string());
    return false;
  }
  std::string why;
  OpenResult read = OpenResult::Failed;
  for (Access access : {Access::ReadOnly, Access::Immutable}) {
    read = TryOpen(file, why, access);
    if (read != OpenResult::Failed) break;
  }
  CloseConnection();  // the values stay; with no file behind them nothing is ever written
  path_.clear();
  if (read != OpenResult::Ok) {
    values_.clear();
    Log::Warningf("The preferences file {} cannot be read ({}); this run starts from an empty store in memory",
                  file.string(), why);
    return false;
  }
  Log::Infof("Preferences read from {}; this run changes a copy in memory and leaves the file as it is",
             file.string());
  return true;
}

void PrefsStore::Close() {
  if ((db_ || readOnly_) && (hasPending() || unsynced_) && !Commit(true))
    Log::Errorf("{} preference changes could not be written to {} and are lost", dirty_.size() + (clearAll_ ? 1 : 0),
                path_.string());
  CloseConnection();
  values_.clear();
  dirty_.clear();
  clearAll_ = unsynced_ = failing_ = readOnly_ = false;
  path_.clear();
}

// ---- values -------------------------------------------------------------

const PrefsStore::Entry* PrefsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.present ? &it->second : nullptr;
}

PrefsStore::Entry* PrefsStore::Find(std::string_view key) {
  return const_cast<Entry*>(static_cast<const PrefsStore*>(this)->Find(key));
}

void PrefsStore::MarkDirty(Map::iterator it) {
  if (it->second.dirty) return;
  it->second.dirty = true;
  dirty_.push_back(it);
}

PrefsStore::Entry& PrefsStore::Put(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  it->second.present = true;
  MarkDirty(it);
  return it->second;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t absent) const {
  const Entry* e = Find(key);
  const int32_t* v = e ? std::get_if<int32_t>(&e->value) : nullptr;
  return v ? *v : absent;
}

float PrefsStore::GetFloat(std::string_view key, float absent) const {
  const Entry* e = Find(key);
  const float* v = e ? std::get_if<float>(&e->value) : nullptr;
  return v ? *v : absent;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view absent) const {
  const Entry* e = Find(key);
  const std::string* v = e ? std::get_if<std::string>(&e->value) : nullptr;
  return v ? *v : std::string(absent);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Put(key).value = value; }

void PrefsStore::SetFloat(std::string_view key, float value) { Put(key).value = value; }

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Entry& e = Put(key);
  if (auto* s = std::get_if<std::string>(&e.value))
    s->assign(value);  // keeps the buffer: a text rewritten every frame does not allocate
  else
    e.value = std::string(value);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.present) return;
  it->second.present = false;
  it->second.value = int32_t{0};
  MarkDirty(it);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

// ---- writing ------------------------------------------------------------

bool PrefsStore::Save() { return Commit(true); }

bool PrefsStore::CommitPending() { return Commit(false); }

// Frame commits run with synchronous=NORMAL: in WAL mode a committed
// transaction then sits in the OS's cache and survives the process being killed,
// without a device sync every frame. Save() switches to FULL around its commit,
// which syncs the log file and so makes every earlier commit durable too.
bool PrefsStore::Commit(bool durable) {
  if (!hasPending()) {
    // Nothing new, but earlier frame commits may not have reached the device yet.
    if (durable && unsynced_ && db_ &&
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
      unsynced_ = false;
    return true;
  }
  if (readOnly_ && !ReopenForWriting(durable)) return false;  // kept, as a refused write is
  if (db_) {
    if (durable) Run(syncFull_);
    int rc = WriteTransaction();
    if (durable) Run(syncNormal_);
    if (rc != SQLITE_OK) {
      if (!failing_)
        Log::Warningf("Could not write preferences to {} ({}); keeping {} changes in memory and trying again at the "
                      "next save",
                      path_.string(), sqlite3_errstr(rc), dirty_.size() + (clearAll_ ? 1 : 0));
      failing_ = true;
      return false;
    }
    if (failing_) Log::Infof("Preferences are written to {} again", path_.string());
    failing_ = false;
    unsynced_ = !durable;
  }
  for (Map::iterator it : dirty_) {
    if (it->second.present)
      it->second.dirty = false;
    else
      values_.erase(it);
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

// The file was read where it could not be written: see whether it can be now.
// The values in memory stay the truth; only what changed is written.
bool PrefsStore::ReopenForWriting(bool now) {
  const double t = SteadySeconds();
  if (!now && t < nextReopen_) return false;
  nextReopen_ = t + kReopenSeconds;
  std::string why;
  if (TryOpen(path_, why, Access::ReadWrite, /*load=*/false) != OpenResult::Ok) {
    CloseConnection();
    return false;
  }
  readOnly_ = false;
  return true;
}

int PrefsStore::WriteTransaction() {
  int rc = Run(begin_);
  if (rc != SQLITE_DONE) return rc;
  if (clearAll_) rc = Run(clear_);
  for (size_t i = 0; rc == SQLITE_DONE && i < dirty_.size(); ++i) {
    const std::string& key = dirty_[i]->first;
    const Entry& e = dirty_[i]->second;
    sqlite3_stmt* s = e.present ? upsert_ : remove_;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (e.present) {
      if (auto* i32 = std::get_if<int32_t>(&e.value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i32);
      } else if (auto* f = std::get_if<float>(&e.value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, *f);
      } else {
        const std::string& text = std::get<std::string>(e.value);
        sqlite3_bind_int(s, 2, kText);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    rc = Run(s);
  }
  if (rc == SQLITE_DONE) rc = Run(commit_);
  if (rc == SQLITE_DONE) return SQLITE_OK;
  // A failed statement may or may not have ended the transaction itself.
  if (!sqlite3_get_autocommit(db_)) Run(rollback_);
  return rc;
}

}  // namespace platform
