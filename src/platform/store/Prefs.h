#pragma once
// The preferences game code uses: one store for the whole run, reached through
// static calls. Until Open() or OpenInMemory() it is an empty memory-only store,
// so code that runs before start-up (or in a test that never opens one) still
// works. See PrefsStore for the rules: a value keeps its type, and reading it
// with another type's getter gives the absent value.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/PrefsStore.h"

namespace platform {

class Prefs {
 public:
  Prefs() = delete;

  // The store file, normally in the folder the app chose (DataDir::PrefPath) / PrefsStore::kFileName.
  // Commits and closes the previous store first.
  static bool Open(const std::filesystem::path& file);
  static void OpenInMemory();  // for tests and headless runs that must not touch the disk
  static bool OpenCopy(const std::filesystem::path& file);  // a save's values, changed in memory only
  static void Close();         // commits, closes, and leaves an empty memory-only store

  static int32_t GetInt(std::string_view key, int32_t absent = 0) { return Store().GetInt(key, absent); }
  static float GetFloat(std::string_view key, float absent = 0.f) { return Store().GetFloat(key, absent); }
  static std::string GetString(std::string_view key, std::string_view absent = "") {
    return Store().GetString(key, absent);
  }
  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
  static bool CommitPending() { return Store().CommitPending(); }

  static PrefsStore& Store();
};

}  // namespace platform
