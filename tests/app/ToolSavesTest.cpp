// A headless run keeps progress in the folder FORTRESS_DATA_DIR names, as it
// does with --data-dir; the battle tools (the stress battle, autoplay) play
// from a named save but leave its file exactly as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "Options.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"

namespace {
namespace fs = std::filesystem;

// The fixture isolates each test from the caller's environment: FORTRESS_DATA_DIR is remembered
// and removed before the test and put back after it, and the folder starts out empty.
class ToolSavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The optional tells a variable that was not set from one set to an empty value, so TearDown
    // can restore either state.
    if (const char* v = std::getenv("FORTRESS_DATA_DIR")) saved_ = v;
    unsetenv("FORTRESS_DATA_DIR");
    dir = fs::temp_directory_path() / ("fd-tool-saves-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (saved_) setenv("FORTRESS_DATA_DIR", saved_->c_str(), 1);
    else unsetenv("FORTRESS_DATA_DIR");
    fs::remove_all(dir);
  }
  // Puts the common flags before the given ones and plays one game in this process. A parse error
  // is recorded as a failure but does not stop the run.
  static int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--seed", "1"});
    const app::ParseResult parsed = app::ParseOptions(args);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    const int rc = app::RunGame(parsed.options);
    // Tests call Run several times in one process, so the scenes a game registered are dropped
    // before the next one starts.
    platform::SceneManager::ClearRegistry();
    return rc;
  }
  // Reads in binary so that the comparison is byte for byte; a file that cannot be opened gives an
  // empty string.
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path File() const { return dir / platform::PrefsStore::kFileName; }

  fs::path dir;

 private:
  std::optional<std::string> saved_;
};

TEST_F(ToolSavesTest, TheEnvironmentNamesTheFolderOfAHeadlessRun) {
  setenv("FORTRESS_DATA_DIR", dir.c_str(), 1);
  ASSERT_EQ(Run({"--seconds", "0.5"}), 0);
  EXPECT_TRUE(fs::exists(File())) << "the store is kept in the folder the environment names";
}

TEST_F(ToolSavesTest, TheBattleToolsReadASaveAndNeverWriteIt) {
  ASSERT_TRUE(platform::Prefs::Open(File()));
  platform::Prefs::SetInt("HoltCoins", 5);
  platform::Prefs::SetInt("LevelReached", 2);
  // The store is closed before its bytes are taken, so the runs find a file this test no longer
  // holds open.
  platform::Prefs::Close();
  const std::string before = Bytes(File());
  const std::vector<std::vector<std::string>> runs = {
      {"--data-dir", dir.string(), "--stress", "--frames", "120"},
      {"--stress", "--frames", "120"},  // the folder named by the environment
      {"--data-dir", dir.string(), "--autoplay", "--level", "1"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    // The second run alone starts with --stress, so it alone depends on the variable.
    if (args[0] != "--data-dir") setenv("FORTRESS_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(Run(args), 0);
    unsetenv("FORTRESS_DATA_DIR");
    EXPECT_EQ(Bytes(File()), before);
    // SQLite in write-ahead mode can leave changes in the -wal file while the main file stays the
    // same, so equal bytes are not enough. A missing or empty log passes.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3-wal") && fs::file_size(dir / "prefs.sqlite3-wal") > 0);
  }
  ASSERT_TRUE(platform::Prefs::Open(File()));
  EXPECT_EQ(platform::Prefs::GetInt("HoltCoins"), 5);
  platform::Prefs::Close();
}

}  // namespace
