#include "platform/store/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/StoreTestSupport.h"

using namespace platform;

namespace {

class DataDirTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    for (auto& [name, saved] : saved_)
      if (const char* v = std::getenv(name)) saved = v;
  }
  void TearDown() override {
    for (auto& [name, saved] : saved_) Set(name, saved);
    StoreTest::TearDown();
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

 private:
  std::pair<const char*, std::optional<std::string>> saved_[3] = {
      {"FORTRESS_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

TEST_F(DataDirTest, ChoosesTheFirstGivenPlaceAndCreatesIt) {
  const std::string d = dir.string();
  struct Case {
    const char* name;
    std::string overrideDir;
    std::optional<std::string> fortress, xdg;
    std::string expected;
  };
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
    std::filesystem::path got = DataDir::Resolve(c.overrideDir);
    EXPECT_EQ(got, std::filesystem::path(c.expected));
    EXPECT_TRUE(std::filesystem::is_directory(got));
  }
}

}  // namespace
