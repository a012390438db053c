#pragma once
// The player's key-value preferences: 32-bit ints, floats and texts under text
// keys, kept in one SQLite file (WAL mode, one connection).
//
// Every write lands in the in-memory map at once, so later reads see it. The
// database catches up in one transaction per commit: on Save() and at the end of
// every frame that wrote something (PrefsSystem calls CommitPending()). A crash
// therefore loses at most the current frame's writes.
//
// A value keeps the type it was written with. Reading it through another type's
// getter returns the absent value the caller gave, never a conversion: an int
// key read with GetFloat reads as absent. Writing a key with another type
// replaces the value and its type.
//
// A write the disk refuses stays in memory and is retried at the next commit;
// the store logs once when writing starts failing and once when it recovers.
// A file that can be read but not written (a read-only file or folder, a disk
// too full to open it for writing) is read all the same: its values are
// served, changes are kept in memory and written once it opens for writing
// again, and the log says so in one line.
// Game-thread only: nothing is locked.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr int kSchemaVersion = 1;

  PrefsStore() = default;  // memory only until Open()
  ~PrefsStore();           // commits what is pending, then closes
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (or creates) the store file and loads it. A file that is damaged or is
  // not a store is moved aside and the store starts empty. A file that can only
  // be read is loaded and the store is read-only until a commit finds it
  // writable. Returns false when the file could not be used at all: the store
  // then keeps values in memory only for this run and leaves the file untouched.
  bool Open(const std::filesystem::path& file);
  // Drops the file (committing first) and any values: an empty memory-only store.
  void OpenInMemory();
  // A memory-only store that starts with the values of `file`, which is only
  // read (never written, made, or set aside when damaged): a tool plays from
  // a player's save and its changes go nowhere. False, and an empty store,
  // when the file is missing or cannot be read (one log line says why).
  bool OpenCopy(const std::filesystem::path& file);
  void Close();

  bool isPersistent() const { return db_ != nullptr || readOnly_; }
  // Loaded from a file that cannot be written now; commits try to open it for writing.
  bool isReadOnly() const { return readOnly_; }
  // How long frame commits wait between tries to open a read-only file for
  // writing; Save() always tries.
  static constexpr double kReopenSeconds = 5;
  const std::filesystem::path& path() const { return path_; }

  int32_t GetInt(std::string_view key, int32_t absent = 0) const;
  float GetFloat(std::string_view key, float absent = 0.f) const;
  std::string GetString(std::string_view key, std::string_view absent = "") const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes pending changes durably (synced to the storage device). False when
  // the disk refused them; they stay pending.
  bool Save();
  // Writes pending changes; survives the process dying but not necessarily a
  // power cut. Does nothing, and allocates nothing, when nothing changed.
  bool CommitPending();
  bool hasPending() const { return clearAll_ || !dirty_.empty(); }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  struct Entry {
    Value value;
    bool present = true;  // false: deleted, the database row goes at the next commit
    bool dirty = false;
  };
  using Map = std::map<std::string, Entry, std::less<>>;

  enum class OpenResult { Ok, Damaged, Failed };
  enum class Access { ReadWrite, ReadOnly, Immutable };
  // `load`: the values read replace the store's (false: a reopen for writing,
  // where the values in memory are the truth).
  OpenResult TryOpen(const std::filesystem::path& file, std::string& why, Access access, bool load = true);
  bool ReopenForWriting(bool now);
  bool SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& why);
  void CloseConnection();
  bool Commit(bool durable);
  int WriteTransaction();  // SQLITE_OK or the code that stopped it
  void MarkDirty(Map::iterator it);
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  Entry& Put(std::string_view key);

  Map values_;
  std::vector<Map::iterator> dirty_;  // entries changed since the last commit
  bool clearAll_ = false;             // DeleteAll() since the last commit
  bool unsynced_ = false;             // committed without a sync since the last Save()
  bool failing_ = false;              // the last commit was refused
  bool readOnly_ = false;             // loaded from a file not open for writing; no connection
  double nextReopen_ = 0;             // steady-clock seconds before which frame commits do not reopen

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* syncFull_ = nullptr;
  sqlite3_stmt* syncNormal_ = nullptr;
};

}  // namespace platform
