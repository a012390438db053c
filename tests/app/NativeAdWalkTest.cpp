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

#include "app/WalkSupport.h"
#include "platform/core/Log.h"

namespace {

using namespace walk;

int RunScript(const fs::path& file, const char* lang) {
  return RunHeadless(file, {"--host-operate", "native ads"}, lang);
}

TEST(NativeAdWalkTest, SampleAdsOnTheHomePageReportTapsAndClose) {
  const fs::path dir = fs::temp_directory_path() / ("fd-native-ad-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();

  std::ofstream(dir / "look.txt") << "at 3 dump " << d << "/home.json\nquit\n";
  ASSERT_EQ(RunScript(dir / "look.txt", "en"), 0);
  const nlohmann::json home = ReadDump(dir / "home.json");
  EXPECT_TRUE(Shows(home, "Castle Crafter: build a keep of your own"));
  EXPECT_TRUE(Shows(home, "Brick & Banner Games"));
  EXPECT_TRUE(Shows(home, "Download"));
  EXPECT_TRUE(Shows(home, "Ad"));
  Element close, mini;
  ASSERT_TRUE(FindElement(home, "NativeAd/Frame/Card/AdCloseIcon", close));
  ASSERT_TRUE(FindElement(home, "Icon_NativeGroup/Icon_miniAD", mini));
  EXPECT_FALSE(HasElement(home, "Icon_NativeGroup/Icon_NativeAd")) << "the sample icon ad is a mini ad";
  EXPECT_TRUE(platform::Log::Contains("desktop host: reportAdShow (sample-native-1)"));
  EXPECT_TRUE(platform::Log::Contains("desktop host: icon_reportAdShow (sample-icon-1)"));

  // The mini ad covers none of the home page's buttons, on any screen shape.
  for (const char* screen : {"1280x720", "1024x768", "1440x720", "2400x1080"}) {
    std::ofstream(dir / "shape.txt") << "at 3 dump " << d << "/shape.json\nquit\n";
    ASSERT_EQ(RunHeadless(dir / "shape.txt", {"--host-operate", "native ads", "--screen", screen}, "en"), 0);
    const nlohmann::json shape = ReadDump(dir / "shape.json");
    Element ad;
    ASSERT_TRUE(FindElement(shape, "Icon_NativeGroup/Icon_miniAD", ad)) << screen;
    for (const char* name : {"Coins", "Brawns", "Sign", "Wheel", "Grid", "Shop", "Boosters", "Settings", "Exit",
                             "Privacy", "More", "Logout", "Form/Play"}) {
      Element button;
      if (!FindElement(shape, std::string("MainPanel/Content/") + name, button)) continue;
      const bool apart = ad.x + ad.w / 2 <= button.x - button.w / 2 || button.x + button.w / 2 <= ad.x - ad.w / 2 ||
                         ad.y + ad.h / 2 <= button.y - button.h / 2 || button.y + button.h / 2 <= ad.y - ad.h / 2;
      EXPECT_TRUE(apart) << "the mini ad covers " << name << " at " << screen;
    }
  }

  platform::Log::ClearLines();
  // The full ad is modal, over the mini ad too: it is closed first.
  std::ofstream(dir / "taps.txt") << "at 3 tap " << close.x << " " << close.y << "\n"
                                  << "wait 0.2\n"
                                  << "tap " << mini.x << " " << mini.y << "\n"
                                  << "wait 0.5\n"
                                  << "dump " << d << "/closed.json\nquit\n";
  ASSERT_EQ(RunScript(dir / "taps.txt", "en"), 0);
  const nlohmann::json closed = ReadDump(dir / "closed.json");
  EXPECT_FALSE(Shows(closed, "Castle Crafter: build a keep of your own"));
  EXPECT_FALSE(HasElement(closed, "ADCanvasInfo/NativeAd"));
  EXPECT_TRUE(HasElement(closed, "Icon_NativeGroup/Icon_miniAD")) << "the mini ad stays";
  EXPECT_TRUE(platform::Log::Contains("desktop host: icon_reportAdClick (sample-icon-1)"));
  EXPECT_TRUE(platform::Log::Contains("desktop host: reportAdclose (sample-native-1)"));
  EXPECT_FALSE(platform::Log::Contains("desktop host: reportAdClick")) << "the close icon is no ad click";

  // In Chinese the stand-in's ad and the badge speak Chinese.
  std::ofstream(dir / "zh.txt") << "at 3 dump " << d << "/zh.json\nquit\n";
  ASSERT_EQ(RunScript(dir / "zh.txt", "zh"), 0);
  const nlohmann::json zh = ReadDump(dir / "zh.json");
  EXPECT_TRUE(Shows(zh, "城堡工匠：建起你自己的要塞"));
  EXPECT_TRUE(Shows(zh, "立即下载"));
  EXPECT_TRUE(Shows(zh, "广告"));
  fs::remove_all(dir);
}

}  // namespace
