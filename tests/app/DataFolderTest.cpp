// Saves stay where they have always been: --data-dir, else FORTRESS_DATA_DIR,
// else $XDG_DATA_HOME/fortress-defence (absolute only), else
// ~/.local/share/fortress-defence, which is SDL's preference path for the game.
#include "DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

// Runs app::ChooseDataFolder on real folders below a new temporary directory, with the environment
// set by the test. The variables belong to the whole process, so their old values are kept before
// each test and put back after it. One test checks the order of the places, the other puts a plain
// file where a folder should go.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& [name, saved] : saved_)
      if (const char* v = std::getenv(name)) saved = v;
    // mkdtemp writes the final name over the X's, so it needs a writable buffer.
    std::string tmpl = (fs::temp_directory_path() / "fd-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    for (auto& [name, saved] : saved_) Set(name, saved);
    fs::remove_all(dir);
  }
  // No value removes the variable, while an empty string leaves it set but empty; the cases use
  // both.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  fs::path dir;

 private:
  std::pair<const char*, std::optional<std::string>> saved_[3] = {
      {"FORTRESS_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

TEST_F(DataFolderTest, ChoosesTheFirstGivenPlaceAndMakesIt) {
  const std::string d = dir.string();
  struct Case {
    const char* name;
    std::string option;
    std::optional<std::string> fortress, xdg;
    std::string expected;
  };
  // Each row drops the place that won before it. The third sets FORTRESS_DATA_DIR to an empty
  // string, which must count as not given.
  const Case cases[] = {
      {"--data-dir wins", d + "/cli", d + "/env", d + "/xdg", d + "/cli"},
      {"then FORTRESS_DATA_DIR", "", d + "/env", d + "/xdg", d + "/env"},
      {"then XDG_DATA_HOME", "", "", d + "/xdg", d + "/xdg/fortress-defence"},
      {"a relative XDG_DATA_HOME is ignored", "", {}, "relative/xdg", d + "/home/.local/share/fortress-defence"},
      {"then the home folder", "", {}, {}, d + "/home/.local/share/fortress-defence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set("FORTRESS_DATA_DIR", c.fortress);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", d + "/home");
    app::DataFolder got = app::ChooseDataFolder(c.option);
    EXPECT_TRUE(got.usable()) << got.problem;
    EXPECT_EQ(got.dir, fs::path(c.expected));
    EXPECT_TRUE(fs::is_directory(got.dir));
  }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeComesBackWithItsReason) {
  std::ofstream(dir / "a-file") << "x";
  // The first path is itself a file and the second has a file as its parent. Neither can become a
  // folder, whatever rights the user running the test has.
  for (const fs::path& option : {dir / "a-file", dir / "a-file" / "saves"}) {
    SCOPED_TRACE(option.string());
    app::DataFolder got = app::ChooseDataFolder(option.string());
    EXPECT_FALSE(got.usable());
    EXPECT_EQ(got.dir, option);
    EXPECT_FALSE(got.problem.empty());
  }
  // The same when the platform's own folder is in the way.
  Set("FORTRESS_DATA_DIR", {});
  // The chosen place is reported as unusable; the choice does not move on to the home folder.
  Set("XDG_DATA_HOME", dir.string());
  std::ofstream(dir / "fortress-defence") << "x";
  EXPECT_FALSE(app::ChooseDataFolder("").usable());
}

}  // namespace
