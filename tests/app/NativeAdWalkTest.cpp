// The sample ads of the desktop stand-in on the home page, as a player meets
// them: the full ad over the page and the mini ad at its edge, a tap on the
// mini ad and the full ad's close icon, read back from the scene dumps and
// the host messages in the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Game.h"
#include "Options.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  if (!in) return {};
  return nlohmann::json::parse(in, nullptr, false);
}
bool Shows(const nlohmann::json& dump, const std::string& text) {
  for (const auto& l : dump.value("labels", nlohmann::json::array()))
    if (l.value("text", "") == text) return true;
  return false;
}
// The centre of the active element whose path ends with `tail`, in script coordinates.
bool CentreOf(const nlohmann::json& node, const std::string& path, const std::string& tail, float& x, float& y) {
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  if (!node.value("active", true)) return false;
  if (here.size() >= tail.size() && here.compare(here.size() - tail.size(), tail.size(), tail) == 0 &&
      node.contains("rect")) {
    const auto& r = node["rect"];
    x = r[0].get<float>() + r[2].get<float>() / 2;
    y = r[1].get<float>() + r[3].get<float>() / 2;
    return true;
  }
  for (const auto& c : node.value("children", nlohmann::json::array()))
    if (CentreOf(c, here, tail, x, y)) return true;
  return false;
}
bool Find(const nlohmann::json& dump, const std::string& tail, float& x, float& y) {
  for (const auto& o : dump.value("objects", nlohmann::json::array()))
    if (CentreOf(o, "", tail, x, y)) return true;
  return false;
}

int RunScript(const fs::path& file, const char* lang) {
  app::ParseResult parsed = app::ParseOptions(
      {"--headless", "--lang", lang, "--seed", "1", "--host-operate", "native ads", "--script", file.string()});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  const int rc = app::RunGame(parsed.options);
  platform::SceneManager::ClearRegistry();
  return rc;
}

TEST(NativeAdWalkTest, SampleAdsOnTheHomePageReportTapsAndClose) {
  const fs::path dir = fs::temp_directory_path() / ("fd-native-ad-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();

  std::ofstream(dir / "look.txt") << "at 3 dump " << d << "/home.json\nquit\n";
  ASSERT_EQ(RunScript(dir / "look.txt", "en"), 0);
  const nlohmann::json home = Read(dir / "home.json");
  EXPECT_TRUE(Shows(home, "Castle Crafter: build a keep of your own"));
  EXPECT_TRUE(Shows(home, "Brick & Banner Games"));
  EXPECT_TRUE(Shows(home, "Download"));
  EXPECT_TRUE(Shows(home, "Ad"));
  float closeX = 0, closeY = 0, miniX = 0, miniY = 0, x = 0, y = 0;
  ASSERT_TRUE(Find(home, "NativeAd/Frame/Card/AdCloseIcon", closeX, closeY));
  ASSERT_TRUE(Find(home, "Icon_NativeGroup/Icon_miniAD", miniX, miniY));
  EXPECT_FALSE(Find(home, "Icon_NativeGroup/Icon_NativeAd", x, y)) << "the sample icon ad is a mini ad";
  EXPECT_TRUE(platform::Log::Contains("desktop host: reportAdShow (sample-native-1)"));
  EXPECT_TRUE(platform::Log::Contains("desktop host: icon_reportAdShow (sample-icon-1)"));

  platform::Log::ClearLines();
  std::ofstream(dir / "taps.txt") << "at 3 tap " << miniX << " " << miniY << "\n"
                                  << "tap " << closeX << " " << closeY << "\n"
                                  << "wait 0.5\n"
                                  << "dump " << d << "/closed.json\nquit\n";
  ASSERT_EQ(RunScript(dir / "taps.txt", "en"), 0);
  const nlohmann::json closed = Read(dir / "closed.json");
  EXPECT_FALSE(Shows(closed, "Castle Crafter: build a keep of your own"));
  EXPECT_FALSE(Find(closed, "ADCanvasInfo/NativeAd", x, y));
  EXPECT_TRUE(Find(closed, "Icon_NativeGroup/Icon_miniAD", x, y)) << "the mini ad stays";
  EXPECT_TRUE(platform::Log::Contains("desktop host: icon_reportAdClick (sample-icon-1)"));
  EXPECT_TRUE(platform::Log::Contains("desktop host: reportAdclose (sample-native-1)"));
  EXPECT_FALSE(platform::Log::Contains("desktop host: reportAdClick")) << "the close icon is no ad click";

  // In Chinese the stand-in's ad and the badge speak Chinese.
  std::ofstream(dir / "zh.txt") << "at 3 dump " << d << "/zh.json\nquit\n";
  ASSERT_EQ(RunScript(dir / "zh.txt", "zh"), 0);
  const nlohmann::json zh = Read(dir / "zh.json");
  EXPECT_TRUE(Shows(zh, "城堡工匠：建起你自己的要塞"));
  EXPECT_TRUE(Shows(zh, "立即下载"));
  EXPECT_TRUE(Shows(zh, "广告"));
  fs::remove_all(dir);
}

}  // namespace
