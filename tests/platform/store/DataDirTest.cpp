/*
 * Checks where DataDir places a game's data folder and that it creates it, and how a folder that
 * cannot be made is reported. Environment variables belong to the whole process, so the fixture
 * records XDG_DATA_HOME and HOME before each test and puts them back afterwards. In between, the
 * tests may point both at the scratch folder without affecting later tests.
 */
#include "platform/store/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/store/StoreTestSupport.h"

using namespace platform;

namespace {

class DataDirTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A variable that is not set leaves its entry empty. The value is copied into a string because
    // a later setenv may invalidate the pointer from getenv.
    for (auto& [name, saved] : saved_)
      if (const char* v = std::getenv(name)) saved = v;
  }
  void TearDown() override {
    for (auto& [name, saved] : saved_) Set(name, saved);
    StoreTest::TearDown();
  }
  // An empty optional removes the variable, while an optional holding "" sets it to an empty
  // string; the cases below need both.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

 private:
  std::pair<const char*, std::optional<std::string>> saved_[2] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

// SDL's preference path, with the XDG rule SDL does not keep: a relative (or
// empty) XDG_DATA_HOME is ignored.
TEST_F(DataDirTest, ThePlatformFolderFollowsTheXdgRulesAndIsMade) {
  const std::string d = dir.string();
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", d + "/xdg", d + "/xdg/some-game"},
      {"XDG_DATA_HOME with a trailing slash", d + "/xdg2/", d + "/xdg2/some-game"},
      {"the home folder", {}, d + "/home/.local/share/some-game"},
      {"a relative XDG_DATA_HOME is ignored", "relative/xdg", d + "/home/.local/share/some-game"},
      {"an empty XDG_DATA_HOME is ignored", "", d + "/home/.local/share/some-game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", d + "/home");
    std::string why;
    std::filesystem::path got = DataDir::PrefPath("some-game", &why);
    EXPECT_EQ(got, std::filesystem::path(c.expected)) << why;
    EXPECT_TRUE(std::filesystem::is_directory(got));
  }
  EXPECT_FALSE(std::filesystem::exists("relative")) << "nothing made under the working folder";
  EXPECT_TRUE(DataDir::PrefPath("").empty());
}

TEST_F(DataDirTest, AFileWhereTheFolderShouldBeIsRefusedWithTheReason) {
  std::ofstream(dir / "taken") << "x";
  // The second target fails one level up: its parent is a regular file, so no folder can be
  // created inside it.
  for (const auto& target : {dir / "taken", dir / "taken" / "below"}) {
    SCOPED_TRACE(target.string());
    std::string why;
    EXPECT_FALSE(DataDir::Prepare(target, &why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(DataDir::Prepare(dir / "a" / "b"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
}

}  // namespace
