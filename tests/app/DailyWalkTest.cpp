// The daily rewards walked by input scripts on the headless game and read back
// from its scene dumps: the home page's sign-in button, the calendar and the
// day signed; the lucky-bag rain the host starts, its bags tapped until the
// video is asked for and the prize it pays, and the rain left to run out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game.h"
#include "Options.h"
#include "platform/core/Scene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Read(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  if (!in) return {};
  return json::parse(in, nullptr, false);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The visible label whose path ends with `tail`.
std::string LabelAt(const json& dump, const std::string& tail) {
  for (const auto& l : dump.value("labels", json::array()))
    if (EndsWith(l.value("path", ""), tail)) return l.value("text", "");
  return "";
}

struct Element {
  std::string path;
  float x = 0, y = 0, w = 0, h = 0;  // centre and size, script coordinates
};

// Every active element, with its path, in hierarchy order.
void Collect(const json& node, const std::string& path, std::vector<Element>& out) {
  if (!node.value("active", true)) return;
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  if (node.contains("rect")) {
    const auto& r = node["rect"];
    out.push_back({here, r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2,
                   r[2].get<float>(), r[3].get<float>()});
  }
  for (const auto& c : node.value("children", json::array())) Collect(c, here, out);
}
std::vector<Element> Elements(const json& dump) {
  std::vector<Element> out;
  for (const auto& o : dump.value("objects", json::array())) Collect(o, "", out);
  return out;
}
bool Find(const json& dump, const std::string& tail, Element& found) {
  for (const Element& e : Elements(dump))
    if (EndsWith(e.path, tail)) {
      found = e;
      return true;
    }
  return false;
}
bool Has(const json& dump, const std::string& tail) {
  Element e;
  return Find(dump, tail, e);
}

int RunScript(const fs::path& file, const char* lang = "en") {
  app::ParseResult parsed = app::ParseOptions({"--headless", "--lang", lang, "--seed", "1", "--script", file.string()});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  const int rc = app::RunGame(parsed.options);
  platform::SceneManager::ClearRegistry();
  return rc;
}

class DailyWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("fd-daily-walk-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Writes `lines` as a script, runs it and returns 0 on a clean run.
  int Play(const std::string& name, const std::string& lines) {
    std::ofstream(dir / name) << lines << "quit\n";
    return RunScript(dir / name);
  }
  std::string D(const std::string& file) const { return (dir / file).string(); }
  fs::path dir;
};

TEST_F(DailyWalkTest, TheSignInButtonOpensTheCalendarAndTodayIsSignedOnce) {
  ASSERT_EQ(Play("look.txt", "at 3 dump " + D("home.json") + "\n"), 0);
  Element sign;
  ASSERT_TRUE(Find(Read(dir / "home.json"), "MainPanel/Content/Sign", sign));
  const std::string open = "at 3 tap " + std::to_string(sign.x) + " " + std::to_string(sign.y) + "\nwait 1.5\n";
  ASSERT_EQ(Play("open.txt", open + "dump " + D("calendar.json") + "\n"), 0);
  const json calendar = Read(dir / "calendar.json");
  EXPECT_EQ(LabelAt(calendar, "Day7/Amount/Text"), "5000");
  EXPECT_EQ(LabelAt(calendar, "Day3/Amount/Text"), "600");
  Element today;
  ASSERT_TRUE(Find(calendar, "Day1/TodayButton/Sign", today)) << "day 1 is today on a first opening";
  EXPECT_FALSE(Has(calendar, "Day2/TodayButton/Sign"));
  EXPECT_TRUE(Has(calendar, "Day2/Pending"));
  EXPECT_FALSE(Has(calendar, "Missed/CatchUp")) << "nothing to catch up in a new cycle";

  const std::string tap = "tap " + std::to_string(today.x) + " " + std::to_string(today.y) + "\nwait 0.5\n";
  ASSERT_EQ(Play("sign.txt", open + tap + "dump " + D("signed.json") + "\n" + tap + "dump " + D("again.json") + "\n"),
            0);
  const json signedDump = Read(dir / "signed.json");
  EXPECT_TRUE(Has(signedDump, "Day1/Signed/Stamp"));
  EXPECT_FALSE(Has(signedDump, "Day1/TodayButton/Sign"));
  EXPECT_EQ(LabelAt(signedDump, "Coins/Count/Text"), "200");
  EXPECT_EQ(LabelAt(Read(dir / "again.json"), "Coins/Count/Text"), "200") << "a second tap pays nothing";
}

std::string TapAt(const Element& e) { return "tap " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n"; }

TEST_F(DailyWalkTest, TwoDaysLaterTheMissedDayIsCaughtUpByVideoAndTodaySigned) {
  ASSERT_EQ(Play("look.txt", "at 3 dump " + D("home.json") + "\n"), 0);
  Element sign, today, close;
  ASSERT_TRUE(Find(Read(dir / "home.json"), "MainPanel/Content/Sign", sign));
  const std::string open = TapAt(sign) + "wait 1.5\n";
  ASSERT_EQ(Play("open.txt", "at 3 " + open + "dump " + D("calendar.json") + "\n"), 0);
  const json calendar = Read(dir / "calendar.json");
  ASSERT_TRUE(Find(calendar, "Day1/TodayButton/Sign", today));
  ASSERT_TRUE(Find(calendar, "SignPanel/Content/Form/Close", close));
  const std::string firstDay = "at 0.5 clock 2026-12-21T10:00:00\nat 3 " + open + TapAt(today) + "wait 0.5\n" +
                               TapAt(close) + "wait 1\nclock +2d\n" + open;
  ASSERT_EQ(Play("later.txt", firstDay + "dump " + D("later.json") + "\n"), 0);
  const json later = Read(dir / "later.json");
  EXPECT_TRUE(Has(later, "Day1/Signed/Stamp"));
  Element catchUp, third;
  ASSERT_TRUE(Find(later, "Day2/Missed/CatchUp", catchUp)) << "the missed day offers its video";
  ASSERT_TRUE(Find(later, "Day3/TodayButton/Sign", third));
  EXPECT_FALSE(Has(later, "Day4/Missed/CatchUp")) << "a day to come is no catch-up";
  EXPECT_EQ(LabelAt(later, "Coins/Count/Text"), "200");

  ASSERT_EQ(Play("catch-up.txt", firstDay + TapAt(catchUp) + "wait 0.3\nhost callMsg ok\nwait 0.5\ndump " +
                                     D("caught.json") + "\n" + TapAt(third) + "wait 0.5\ndump " + D("all.json") +
                                     "\n"),
            0);
  const json caught = Read(dir / "caught.json");
  EXPECT_TRUE(Has(caught, "Day2/Signed/Stamp"));
  EXPECT_FALSE(Has(caught, "Day2/Missed/CatchUp"));
  EXPECT_EQ(LabelAt(caught, "Coins/Count/Text"), "600");
  const json all = Read(dir / "all.json");
  EXPECT_TRUE(Has(all, "Day3/Signed/Stamp"));
  EXPECT_EQ(LabelAt(all, "Coins/Count/Text"), "1200");
}

class LuckyBagWalkTest : public DailyWalkTest {
 protected:
  static constexpr float kOpenAt = 4.5f;
  std::string Start() const { return "at 3 host callAcceptOperate \"Lucky bag rain\"\n"; }
  // The taps so far: each at a bag well inside the screen in the dump taken
  // at that moment of the same (seeded) run.
  std::string Taps() const {
    std::string s;
    for (const auto& [at, e] : taps)
      s += "at " + std::to_string(at) + " tap " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n";
    return s;
  }
  std::vector<std::pair<float, Element>> taps;
};

TEST_F(LuckyBagWalkTest, TheHostStartsTheRainTheNthBagAsksForTheVideoAndAWatchedOnePays) {
  ASSERT_EQ(Play("offer.txt", Start() + "wait 1\ndump " + D("offer.json") + "\n"), 0);
  const json offer = Read(dir / "offer.json");
  EXPECT_EQ(offer.value("timeScale", -1.0), 0.0) << "the offer pauses the game";
  EXPECT_EQ(LabelAt(offer, "OpenForm/Title/Text"), "Lucky bag rain!");
  Element open;
  ASSERT_TRUE(Find(offer, "FDYPanel/Content/Form/OpenForm/Open", open));
  const std::string opened =
      Start() + "at " + std::to_string(kOpenAt) + " tap " + std::to_string(open.x) + " " + std::to_string(open.y) + "\n";

  // Tap one bag after another until the rain ends; at most seven are needed.
  bool ended = false;
  for (int n = 1; n <= 7 && !ended; ++n) {
    // Several looks in one run: the first that shows a bag well inside the screen.
    const float first = kOpenAt + 1.0f + 0.75f * static_cast<float>(n);
    std::ostringstream look;
    look << opened << Taps();
    for (int k = 0; k < 6; ++k) look << "at " << first + 0.125f * k << " dump " << D("bags" + std::to_string(k) + ".json") << "\n";
    ASSERT_EQ(Play("bags.txt", look.str()), 0);
    float at = 0;
    Element target;
    bool found = false;
    for (int k = 0; k < 6 && !found; ++k) {
      const json bags = Read(dir / ("bags" + std::to_string(k) + ".json"));
      ASSERT_TRUE(Has(bags, "FDYPanel/Content/Form/FDYForm/Timer")) << "the rain still runs before tap " << n;
      for (const Element& e : Elements(bags))
        if (EndsWith(e.path, "Canvas/FDBtn") && e.x > 100 && e.x < 1180 && e.y > 140 && e.y < 660) {
          target = e;
          at = first + 0.125f * k;
          found = true;
          break;
        }
    }
    ASSERT_TRUE(found) << "a bag on screen before tap " << n;
    taps.emplace_back(at, target);
    ASSERT_EQ(Play("tap.txt", opened + Taps() + "wait 0.7\ndump " + D("after.json") + "\n"), 0);  // past the exit
    ended = !Has(Read(dir / "after.json"), "FDYPanel");
  }
  ASSERT_TRUE(ended) << "the seventh bag at the latest ends the rain";
  ASSERT_GE(taps.size(), 3u) << "never fewer than three bags";
  const json after = Read(dir / "after.json");
  EXPECT_FALSE(Has(after, "Canvas/FDBtn")) << "the bags went with the rain";
  EXPECT_EQ(after.value("timeScale", -1.0), 1.0) << "the home's time scale is back";

  ASSERT_EQ(Play("prize.txt", opened + Taps() + "wait 0.5\nhost callMsg ok\nwait 1\ndump " + D("prize.json") + "\n"), 0);
  const json prize = Read(dir / "prize.json");
  const std::string count = LabelAt(prize, "TipsPanel/Content/Form/Count/Text");
  ASSERT_FALSE(count.empty()) << "the prize dialog shows what was won";
  const int won = std::stoi(count);
  const std::string coins = LabelAt(prize, "Coins/Count/Text");
  const std::string brawns = LabelAt(prize, "Brawns/Count/Text");
  if (coins != "0") {
    EXPECT_EQ(coins, count);
    EXPECT_TRUE(won == 100 || won == 200 || won == 300);
  } else {
    EXPECT_EQ(brawns, std::to_string(10 + won) + "/10");
    EXPECT_TRUE(won >= 1 && won <= 3);
  }
}

TEST_F(LuckyBagWalkTest, TheRainLeftToRunOutClosesAndPaysNothing) {
  ASSERT_EQ(Play("offer.txt", Start() + "wait 1\ndump " + D("offer.json") + "\n"), 0);
  Element open;
  ASSERT_TRUE(Find(Read(dir / "offer.json"), "OpenForm/Open", open));
  std::ostringstream s;
  s << Start() << "at " << kOpenAt << " tap " << open.x << " " << open.y << "\n"
    << "wait 10\ndump " << D("mid.json") << "\n"
    << "wait 12\ndump " << D("end.json") << "\n";
  ASSERT_EQ(Play("run-out.txt", s.str()), 0);
  const json mid = Read(dir / "mid.json");
  EXPECT_TRUE(Has(mid, "Canvas/FDBtn"));
  const std::string left = LabelAt(mid, "Timer/Time/Text");
  EXPECT_TRUE(left == "10" || left == "9") << left;
  const json end = Read(dir / "end.json");
  EXPECT_FALSE(Has(end, "FDYPanel"));
  EXPECT_FALSE(Has(end, "Canvas/FDBtn"));
  EXPECT_FALSE(Has(end, "TipsPanel"));
  EXPECT_EQ(LabelAt(end, "Coins/Count/Text"), "0");
  EXPECT_EQ(LabelAt(end, "Brawns/Count/Text"), "10/10");
  EXPECT_EQ(end.value("timeScale", -1.0), 1.0);
}

}  // namespace
