// The upgrade shop as a player walks it, played by input scripts on the
// headless game and read back from its scene dumps: a wall step, a soldier step
// and a boost bought with exactly the coins they cost, the next purchase one
// coin short (the popup, nothing charged), and the battle after it with the
// stronger wall, the soldier's extra damage and the boost stock. Also the back
// key on the home page. Every tap aims at what an earlier dump showed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/WalkSupport.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"

namespace {

using namespace walk;

// The median of the damage numbers over the enemies below `below` (the
// crossbow's arrows hit harder than a first archer), from `dumps`.
int MedianHit(const std::vector<json>& dumps, int below) {
  std::vector<int> hits;
  for (const json& d : dumps)
    for (const auto& l : d.value("labels", json::array())) {
      if (l.value("path", "").find("/FieldTexts/") == std::string::npos) continue;
      const std::string t = l.value("text", "");
      if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) continue;
      if (const int n = std::stoi(t); n < below) hits.push_back(n);
    }
  EXPECT_GE(hits.size(), 6u) << "the archer fought";  // distinct damage numbers seen in the dumps
  if (hits.empty()) return 0;
  std::sort(hits.begin(), hits.end());
  return hits[hits.size() / 2];
}

// The first slot that can hire, as the battle shows it.
Point HirePoint(const json& dump) {
  for (const auto& o : dump["objects"]) {
    const std::string name = o.value("name", "");
    if (name.rfind("Slot", 0) == 0 && ShownPath(dump, name + "/AddIcon"))
      return OnScreen(dump, *FindPath(dump, name + "/AddIcon"));
  }
  ADD_FAILURE() << "no slot to hire";
  return {};
}

const std::string kHome = "Canvas/MainPanel/Content/";
const std::string kShop = "Canvas/ShopUIPanel/Content/Form/";
const std::string kBoost = "Canvas/BoosterPanel/Content/Form/";
const std::string kPopup = "CoinsPopup/Panel";
const std::string kHud = "Canvas/Menu/UI/";

class ShopWalkTest : public WalkTest {
 protected:
  ShopWalkTest() : WalkTest("shop") {}

  // A fresh save prepared by `prepare`, then `script` on the home screen (or
  // in battle `level` when given).
  // With `keep` the save of the run before is played on.
  void Play(const std::string& script, const std::function<void()>& prepare, int level = 0, bool keep = false) {
    const fs::path save = dir / "save";
    if (!keep) {
      fs::remove_all(save);
      fs::create_directories(save);
      ASSERT_TRUE(platform::Prefs::Open(save / platform::PrefsStore::kFileName));
      if (prepare) prepare();
      platform::Prefs::Close();
    }
    WriteScript(dir / "script.txt", script);
    std::vector<std::string> args = {"--data-dir", save.string()};
    if (level > 0) args.insert(args.end(), {"--level", std::to_string(level)});
    ASSERT_EQ(RunHeadless(dir / "script.txt", args), 0);
  }
};

// 300 for the first wall step, 150 for the archers' first step, 150 for a lightning
// arrow, then 149 left for a poison arrow of 150.
constexpr int kWall = 300, kArcher = 150, kBoostPrice = 150;

TEST_F(ShopWalkTest, ExactCoinsBuyEachKindOneShortShowsThePopupAndTheBattleHasWhatWasBought) {
  // Where things are: the home page, the open shop, the open booster shop.
  Play("at 3 " + Dump("home"), nullptr);
  const json home = Get("home");
  const Point shop = Middle(home, kHome + "Shop"), boosters = Middle(home, kHome + "Boosters");
  const Point play = Middle(home, kHome + "Form/Play");
  Play("at 3 " + Tap(shop) + "wait 1\n" + Dump("shop"), nullptr);
  const json look = Get("shop");
  EXPECT_EQ(look.value("timeScale", -1.0), 0.0) << "the game stands still in the shop";
  EXPECT_EQ(TextAt(look, kShop + "UpgradeTab/Wall/Owned"), "Current: 0% Health");
  EXPECT_EQ(TextAt(look, kShop + "UpgradeTab/Wall/Buy/Price"), std::to_string(kWall));
  EXPECT_EQ(TextAt(look, kShop + "UpgradeTab/Soldier_archer/Buy/Price"), std::to_string(kArcher));
  const Point close = Middle(look, kShop + "Close");
  const Point wallBuy = Middle(look, kShop + "UpgradeTab/Wall/Buy");
  const Point archerBuy = Middle(look, kShop + "UpgradeTab/Soldier_archer/Buy");
  Play("at 3 " + Tap(boosters) + "wait 1\n" + Dump("boosters"), nullptr);
  const json boost = Get("boosters");
  EXPECT_EQ(TextAt(boost, kBoost + "Items/Lightning/Owned"), "Remain: 3");
  const Point lightningBuy = Middle(boost, kBoost + "Items/Lightning/Buy");
  const Point poisonBuy = Middle(boost, kBoost + "Items/Poison/Buy");
  const Point boostClose = Middle(boost, kBoost + "Close");

  // The walk: buy, come up short, close the popup, play level 1.
  constexpr int coins = kWall + kArcher + kBoostPrice + kBoostPrice - 1;
  std::string walk = "at 3 " + Tap(shop) + "wait 1\n" + Tap(wallBuy) + "wait 0.3\n" + Tap(archerBuy) +
                     "wait 0.3\n" + Dump("bought") + Tap(close) + "wait 1\n" + Tap(boosters) + "wait 1\n" +
                     Tap(lightningBuy) + "wait 0.3\n" + Dump("boosted") + Tap(poisonBuy) + "wait 0.3\n" +
                     Dump("short");
  Play(walk + "quit\n", [] {
    platform::Prefs::SetInt("HoltCoins", coins);
  });
  const json bought = Get("bought");
  EXPECT_EQ(TextAt(bought, kShop + "Coins/Count"), std::to_string(coins - kWall - kArcher));
  EXPECT_EQ(TextAt(bought, kShop + "UpgradeTab/Wall/Owned"), "Current: 20% Health");
  EXPECT_EQ(TextAt(bought, kShop + "UpgradeTab/Soldier_archer/Owned"), "Extra Damage = 3");
  EXPECT_EQ(TextAt(bought, kShop + "UpgradeTab/Soldier_archer/Next"), "+4") << "the next step's damage";
  EXPECT_EQ(TextAt(bought, kHome + "Coins/Count"), std::to_string(coins - kWall - kArcher)) << "home follows";
  const json boosted = Get("boosted");
  EXPECT_EQ(TextAt(boosted, kBoost + "Coins/Count"), std::to_string(kBoostPrice - 1));
  EXPECT_EQ(TextAt(boosted, kBoost + "Items/Lightning/Owned"), "Remain: 4");
  EXPECT_FALSE(ShownPath(boosted, kPopup));
  const json shortOne = Get("short");
  EXPECT_TRUE(ShownPath(shortOne, kPopup)) << "one coin short: the popup";
  EXPECT_EQ(TextAt(shortOne, kBoost + "Coins/Count"), std::to_string(kBoostPrice - 1)) << "nothing charged";
  EXPECT_EQ(TextAt(shortOne, kBoost + "Items/Poison/Owned"), "Remain: 3");

  // The same walk on to the battle: the popup closes, the shop too, then play.
  const Point ok = Middle(shortOne, kPopup + "/Form/Ok");
  std::string battle = walk + Tap(ok) + "wait 0.3\n" + Dump("closed") + Tap(boostClose) + "wait 1\n" + Tap(play) +
                       "wait 2.5\n" + Dump("map");
  Play(battle, [] { platform::Prefs::SetInt("HoltCoins", coins); });
  const json closed = Get("closed");
  EXPECT_FALSE(ShownPath(closed, kPopup));
  EXPECT_TRUE(ShownPath(closed, "Canvas/BoosterPanel")) << "the popup closes alone";
  const Point level1 = Middle(Get("map"), "Canvas/MapPanel/Content/Pages/Level1");
  Play(battle + Tap(level1) + "wait 2\n" + Dump("battle"), [] { platform::Prefs::SetInt("HoltCoins", coins); });
  const json fight = Get("battle");
  EXPECT_EQ(fight.value("scene", ""), "Playing");
  EXPECT_EQ(TextAt(fight, kHud + "Boosts/Panel/Slide/Lightning/Remain"), "x4");
  EXPECT_EQ(TextAt(fight, kHud + "Boosts/Panel/Slide/Poison/Remain"), "x3");
  const std::string health = TextAt(fight, kHud + "HealthText");
  // The same battle with nothing bought, for the wall's base health and the
  // archer's own damage.
  Play("at 2 " + Dump("plain"), [] { platform::Prefs::SetInt("HoltCoins", kBoostPrice - 1); }, 1);
  const json plainLook = Get("plain");
  const std::string plain = TextAt(plainLook, kHud + "HealthText");
  const Point hire = HirePoint(plainLook);
  std::string fighting = Tap(hire);
  for (int k = 0; k < 50; ++k) fighting += "wait 0.5\n" + Dump("f" + std::to_string(k));
  auto fought = [this] {
    std::vector<json> dumps;
    for (int k = 0; k < 50; ++k) dumps.push_back(Get("f" + std::to_string(k)));
    return dumps;
  };
  Play("at 2 " + fighting, [] { platform::Prefs::SetInt("HoltCoins", kBoostPrice - 1); }, 1);
  const int plainHit = MedianHit(fought(), 19);
  Play(battle + Tap(level1) + "wait 2\n" + fighting, [] { platform::Prefs::SetInt("HoltCoins", coins); });
  const int upgradedHit = MedianHit(fought(), 19);
  EXPECT_GE(upgradedHit - plainHit, 2) << "the archer hits +3 harder (within its 10 % spread)";
  EXPECT_LE(upgradedHit - plainHit, 4);
  ASSERT_EQ(plain.find('/'), plain.size() / 2) << plain;
  const int base = std::stoi(plain.substr(plain.find('/') + 1));
  const int stronger = base * 6 / 5;
  EXPECT_EQ(health, std::to_string(stronger) + "/" + std::to_string(stronger)) << "one wall step: +20 %";
}

// The back key (Escape) on the home page, with the host's channel allowing the
// game's own exit question: what is open, and what stays open after one press.
TEST_F(ShopWalkTest, TheBackKeyOnTheHomePage) {
  const std::string allow = "host callChannel {\"showExit\": true}\n";
  Play("at 2.5 " + allow + "at 3 " + Dump("home"), nullptr);
  const json home = Get("home");
  struct Row {
    const char* open;  // the home button pressed first, or "" for none
    std::string shownAfter;
    std::vector<std::string> goneAfter;
  } rows[] = {
      {"", "Canvas/ExitPanel", {}},
      {"Settings", "Canvas/MainPanel", {"Canvas/SettingPanel", "Canvas/ExitPanel"}},
      {"Shop", "Canvas/MainPanel", {"Canvas/ShopUIPanel", "Canvas/ExitPanel"}},
      {"Boosters", "Canvas/MainPanel", {"Canvas/BoosterPanel", "Canvas/ExitPanel"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.open);
    std::string script = "at 2.5 " + allow + "at 3 ";
    if (*row.open) script += Tap(Middle(home, kHome + row.open)) + "wait 1\n";
    script += Dump("before") + "key Escape\nwait 0.3\n" + allow + "wait 1\n" + Dump("after");
    Play(script, nullptr);
    const json after = Get("after");
    if (!row.goneAfter.empty()) {
      EXPECT_TRUE(ShownPath(Get("before"), row.goneAfter.front())) << "open before the key";
    }
    EXPECT_TRUE(ShownPath(after, row.shownAfter));
    for (const std::string& gone : row.goneAfter) EXPECT_EQ(FindPath(after, gone), nullptr) << gone;
  }
}

// What the settings change is there when the game starts again: the volumes
// (the knob where it was left) and the language chosen.
TEST_F(ShopWalkTest, TheSettingsAreKeptForTheNextStart) {
  const std::string form = "Canvas/SettingPanel/Content/Form/";
  Play("at 3 " + Dump("home"), nullptr);
  const Point settings = Middle(Get("home"), kHome + "Settings");
  Play("at 3 " + Tap(settings) + "wait 1\n" + Dump("open"), nullptr);
  const json open = Get("open");
  const json* sound = FindPath(open, form + "Sound");
  ASSERT_TRUE(sound && sound->contains("rect"));
  const json& r = (*sound)["rect"];
  const float left = r[0].get<float>(), width = r[2].get<float>(), middle = r[1].get<float>() + r[3].get<float>() / 2;
  // Drag the sound knob to 30 %, choose Chinese; then start again.
  const Point knob = Middle(open, form + "Sound/Knob");
  const std::string drag = "drag " + std::to_string(knob.x) + " " + std::to_string(middle) + " " +
                           std::to_string(left + 0.3f * width) + " " + std::to_string(middle) + "\n";
  Play("at 3 " + Tap(settings) + "wait 1\n" + drag + "wait 0.3\n" + Tap(Middle(open, form + "Language/Chinese")) +
           "wait 1\n",
       nullptr);
  Play("at 3 " + Dump("again") + Tap(settings) + "wait 1\n" + Dump("reopened"), nullptr, 0, true);
  EXPECT_EQ(TextAt(Get("again"), kHome + "Form/Play/Caption"), "开始") << "the next start is in Chinese";
  const json reopened = Get("reopened");
  const Point knobAgain = Middle(reopened, form + "Sound/Knob");
  EXPECT_NEAR(knobAgain.x, left + 0.3f * width, 0.02f * width) << "the sound volume is where it was left";
  EXPECT_NEAR(Middle(reopened, form + "Music/Knob").x, left + width, 0.02f * width) << "the music untouched";
}

}  // namespace
