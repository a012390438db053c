// The battle as a player meets it in its first minutes, played through input
// scripts on the headless game. Every script aims at what an earlier run's
// scene dump showed (the button rects, the slots through the camera), so the
// checks follow the layout instead of fixed pixels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/WalkSupport.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"

namespace {

using namespace walk;

class BattleWalkTest : public WalkTest {
 protected:
  BattleWalkTest() : WalkTest("battle") {}

  // A fresh save with `coins` coins, then the battle of `level` played by `script`.
  void Play(int level, const std::string& script, int coins, std::vector<std::string> extra = {}) {
    const fs::path save = dir / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    ASSERT_TRUE(platform::Prefs::Open(save / platform::PrefsStore::kFileName));
    platform::Prefs::SetInt("HoltCoins", coins);
    platform::Prefs::SetInt("Brawns", brawns);
    platform::Prefs::Close();
    WriteScript(dir / "script.txt", script);
    std::vector<std::string> args = {"--data-dir", save.string(), "--level", std::to_string(level)};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_EQ(RunHeadless(dir / "script.txt", args), 0);
  }
  // The brawns left after the last run.
  int BrawnsLeft() {
    EXPECT_TRUE(platform::Prefs::Open(dir / "save" / platform::PrefsStore::kFileName));
    const int left = platform::Prefs::GetInt("Brawns", -1);
    platform::Prefs::Close();
    return left;
  }

  int brawns = 0;  // in the save each run starts from
};

// The battle's top bar and pause screen, panels on the interface root.
const std::string kBar = "Canvas/GamePanel/Content/Bar/";
const std::string kPauseScreen = "Canvas/PausePanel/Content/Form/";
// The not-enough-coins note under the HUD's coin counter.
const std::string kNote = "Canvas/Menu/UI/NoCoins/Panel";

std::string Coins(const json& dump) {
  const json* coins = FindPath(dump, "Canvas/Menu/UI/Coins/Text");
  return coins ? coins->value("text", "") : "";
}

// The first slot that can hire in this battle, by name.
std::string HireableSlot(const json& dump) {
  for (const auto& o : dump["objects"]) {
    const std::string name = o.value("name", "");
    if (name.rfind("Slot", 0) != 0) continue;
    if (IsActive(FindPath(dump, name + "/AddIcon"))) return name;
  }
  return "";
}

bool Hired(const json& dump, const std::string& slot) {
  for (const auto& c : FindPath(dump, slot)->value("children", json::array()))
    if (c.value("name", "").rfind("Soldier", 0) == 0 && c.value("active", false)) return true;
  return false;
}

std::string Drag(Point a, Point b, float seconds = 0.4f) {
  return "drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
         std::to_string(b.y) + " over " + std::to_string(seconds) + "\n";
}

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool Inside(float width, float height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
Box RectOf(const json& dump, const std::string& path) {
  const json* o = FindPath(dump, path);
  EXPECT_TRUE(o && o->contains("rect")) << path;
  if (!o || !o->contains("rect")) return {};
  const json& r = (*o)["rect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// While the pause screen covers the battle, a tap on a soldier slot under it
// hires nobody, and in the first level (whose hire routine puts the game back
// to normal speed) the pause holds. The not-enough-coins note, by contrast,
// blocks nothing while the fight runs on, and goes by itself.
TEST_F(BattleWalkTest, NothingUnderThePauseScreenTakesATapAndTheCoinNoteBlocksNothing) {
  Play(1, "at 2 " + Dump("look"), 500);
  const json look = Get("look");
  const std::string slot = HireableSlot(look);
  ASSERT_FALSE(slot.empty());
  const Point plus = OnScreen(look, *FindPath(look, slot + "/AddIcon"));
  const Point pause = Middle(look, kBar + "Pause");
  Play(1, "at 2 " + Tap(pause) + "wait 0.6\n" + Dump("pauseLook"), 500);
  const Point resume = Middle(Get("pauseLook"), kPauseScreen + "Resume");
  const Point coinPill = Middle(look, "Canvas/Menu/UI/CoinPill");

  Play(1,
       "at 6 " + Tap(pause) + "wait 0.3\n" + Tap(plus) + "wait 0.3\n" + Tap(plus) + "wait 1\n" + Dump("paused") +
           Tap(resume) + "wait 0.8\n" + Dump("resumed") +
           // The coin pill shows the note; the slot's tap goes on to hire as ever.
           Tap(coinPill) + "wait 0.3\n" + Dump("popup") + Tap(plus) + "wait 0.5\n" + Dump("hired") + "wait 2.5\n" +
           Dump("noteGone"),
       500);
  const json paused = Get("paused");
  EXPECT_EQ(paused.value("timeScale", -1.0), 0.0);
  EXPECT_EQ(CountHolding(paused, "PAUSED"), 1);
  EXPECT_FALSE(Hired(paused, slot));
  EXPECT_EQ(Coins(paused), "500");
  const json resumed = Get("resumed");
  EXPECT_EQ(resumed.value("timeScale", -1.0), 1.0) << "Resume lets the battle run again";
  EXPECT_EQ(CountHolding(resumed, "PAUSED"), 0);
  EXPECT_FALSE(Hired(resumed, slot));
  const json popup = Get("popup");
  EXPECT_TRUE(IsActive(FindPath(popup, kNote)));
  EXPECT_EQ(popup.value("timeScale", -1.0), 1.0) << "the fight runs on";
  const json hired = Get("hired");
  EXPECT_TRUE(Hired(hired, slot)) << "the note takes no touch";
  EXPECT_EQ(hired.value("timeScale", -1.0), 1.0);
  const json noteGone = Get("noteGone");
  EXPECT_FALSE(IsActive(FindPath(noteGone, kNote))) << "the note leaves by itself";

  // A hire the coins do not cover: the warning over the field and the note,
  // and the boost toggle beside them still answers.
  const Point toggle = Middle(look, "Canvas/Menu/UI/Boosts/BoostToggle");
  Play(1, "at 6 " + Tap(plus) + "wait 0.3\n" + Dump("refused") + Tap(toggle) + "wait 0.6\n" + Dump("boosts"), 0);
  const json refused = Get("refused");
  EXPECT_EQ(CountHolding(refused, "Not Enough Coins!"), 1);
  EXPECT_TRUE(IsActive(FindPath(refused, kNote)));
  EXPECT_FALSE(Hired(refused, slot));
  EXPECT_GE(RectOf(Get("boosts"), "Canvas/Menu/UI/Boosts/Panel/Slide").x, 0.0f) << "the boost panel opened";
}

// The top bar's pause button, the back key and a lost focus all lead to the
// one pause screen; back resumes; restarting from it costs one brawn and
// starts the battle afresh.
TEST_F(BattleWalkTest, PauseResumeAndRestartForABrawn) {
  brawns = 3;
  Play(2, "at 2 " + Dump("look"), 0);
  const Point pause = Middle(Get("look"), kBar + "Pause");
  Play(2, "at 2 " + Tap(pause) + "wait 0.6\n" + Dump("pauseLook"), 0);
  const json pauseLook = Get("pauseLook");
  const Point restart = Middle(pauseLook, kPauseScreen + "Buttons/Restart");
  EXPECT_EQ(CountHolding(pauseLook, "PAUSED"), 1);

  Play(2,
       // A dump is written at the end of its frame, after what the next lines do in that frame.
       "at 3 focus lost\nwait 0.6\n" + Dump("lost") + "focus gained\nwait 0.5\n" + Dump("back") +
           "wait 0.1\nkey Escape\nwait 0.8\n" + Dump("resumed") + "wait 0.1\nkey Escape\nwait 0.6\n" +
           Dump("escaped") + "wait 0.1\nkey Escape\nwait 0.8\n" + Tap(pause) + "wait 0.6\n" + Tap(restart) +
           "wait 0.7\n" + Dump("restarted"),
       0);
  for (const char* name : {"lost", "back", "escaped"}) {
    const json d = Get(name);
    EXPECT_EQ(d.value("timeScale", -1.0), 0.0) << name;
    EXPECT_EQ(CountHolding(d, "PAUSED"), 1) << name;
  }
  const json resumed = Get("resumed");
  EXPECT_EQ(resumed.value("timeScale", -1.0), 1.0) << "back resumes";
  EXPECT_EQ(CountHolding(resumed, "PAUSED"), 0);
  EXPECT_TRUE(IsActive(FindPath(resumed, "Canvas/Menu/UI")));
  const json restarted = Get("restarted");
  EXPECT_EQ(CountHolding(restarted, "PAUSED"), 0);
  EXPECT_EQ(restarted.value("timeScale", -1.0), 1.0);
  EXPECT_FALSE(IsActive(FindPath(restarted, "Canvas/Menu/UI"))) << "a fresh battle: the HUD waits its first second";
  const json* level = FindPath(restarted, kBar + "Level/Text");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->value("text", ""), "LV2") << "the bar names the level, shown with the HUD";
  EXPECT_EQ(BrawnsLeft(), 2) << "one brawn for the restart";
}

// A drag that starts on a throw button never pans the battle camera, even when
// the throw is refused, and the refusal says why; a drag on the open field
// pans, but never so far that a lane leaves the view.
TEST_F(BattleWalkTest, ThrowsLeaveTheCameraAloneAndTheLanesStayInView) {
  Play(2, "at 2 " + Dump("look"), 0);
  const json look = Get("look");
  const Point grenade = Middle(look, "Canvas/Menu/UI/Grenade");
  const Point flame = Middle(look, "Canvas/Menu/UI/FlameBottle");
  const float startX = look["camera"]["position"][0];
  const Point field{640, 300};

  Play(2,
       // Both buttons recharge for their first ten seconds.
       "at 3 " + Drag(grenade, field) + "wait 0.2\n" + Dump("refused") + "wait 1.5\n" + Dump("afterRefused") +
           // Ready: a throw from each button onto the field.
           "at 12 " + Drag(grenade, {400, 250}) + Drag(flame, {700, 300}) + "wait 1.5\n" + Dump("thrown") +
           // Dragged onto the wall: refused, and said so.
           "at 24 " + Drag(grenade, {640, 690}) + "wait 0.2\n" + Dump("onWall") +
           // The open field: far to the left, then far to the right.
           "at 26 " + Drag({200, 300}, {1200, 300}) + "wait 2\n" + Dump("panLeft") + Drag({1200, 300}, {100, 300}) +
           "wait 2\n" + Dump("panRight"),
       0);
  const json refused = Get("refused");
  EXPECT_EQ(CountHolding(refused, "Recharging"), 1);
  for (const char* name : {"afterRefused", "thrown", "onWall"}) {
    const json d = Get(name);
    EXPECT_NEAR(d["camera"]["position"][0].get<float>(), startX, 1e-3) << name;
  }
  const json thrown = Get("thrown");
  const json* fuel = FindPath(thrown, "Canvas/Menu/UI/Fuel/FuelText/Text");
  ASSERT_TRUE(fuel);
  EXPECT_LT(std::stoi(fuel->value("text", "100")), 75) << "both throws went off";
  const json onWall = Get("onWall");
  EXPECT_EQ(CountHolding(onWall, "Don't throw it here!"), 1);
  for (const char* name : {"panLeft", "panRight"}) {
    const json d = Get(name);
    const float x = d["camera"]["position"][0], half = d["camera"]["orthographicSize"].get<float>() *
                                                         d["camera"]["aspect"].get<float>();
    EXPECT_LE(x - half, -5.7f + 1e-3f) << name << ": the left lane stays in view";
    EXPECT_GE(x + half, 5.7f - 1e-3f) << name << ": the right lane stays in view";
  }
  EXPECT_LT(Get("panLeft")["camera"]["position"][0].get<float>(), startX) << "a field drag pans";
}

// The battle's first frames show only what the player is meant to see then:
// no popup, hint or aim button that a component hides a frame later, the boost
// panel closed (also when the HUD comes in), the top bar in its corner.
TEST_F(BattleWalkTest, TheFirstFramesShowNothingHiddenALittleLater) {
  Play(1, "at 0.017 " + Dump("first") + "at 0.034 " + Dump("second") + "at 1.1 " + Dump("hudIn"), 0);
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    const json d = Get(name);
    ASSERT_TRUE(FindPath(d, "Canvas/Menu")) << "the battle is built";
    for (const char* hidden : {kNote.c_str(), "ScreensCanvas/Victory", "ScreensCanvas/Failure",
                               "Canvas/Menu/UI", "Canvas/Menu/HireHint", "Canvas/Menu/UpgradeHint", "Canvas/Crosshair",
                               "Canvas/Menu/UI/AutoAim"})
      EXPECT_FALSE(IsActive(FindPath(d, hidden))) << hidden;
  }
  const json second = Get("second");
  const json hudIn = Get("hudIn");
  const Box pause = RectOf(second, kBar + "Pause");
  EXPECT_EQ(pause.x, RectOf(hudIn, kBar + "Pause").x) << "the pause button is in its corner from its first frame";
  EXPECT_GT(pause.x, 1000);
  EXPECT_TRUE(IsActive(FindPath(hudIn, "Canvas/Menu/UI")));
  EXPECT_LT(RectOf(hudIn, "Canvas/Menu/UI/Boosts/Panel/Slide").x + 60, 0) << "the boost panel rests closed";
}

// At every screen shape the opened boost panel shows all three boosts on
// screen, clear of its toggle, and a tap on each one uses it.
TEST_F(BattleWalkTest, TheBoostPanelOpensOnScreenAndEveryBoostWorks) {
  const std::string kinds[] = {"Lightning", "Poison", "Freeze"};
  const std::string slide = "Canvas/Menu/UI/Boosts/Panel/Slide/";
  for (const char* shape : {"1280x720", "1440x720", "960x720"}) {
    SCOPED_TRACE(shape);
    Play(2, "at 2 " + Dump("look"), 0, {"--screen", shape});
    const Point toggle = Middle(Get("look"), "Canvas/Menu/UI/Boosts/BoostToggle");
    Play(2, "at 2 " + Tap(toggle) + "wait 0.6\n" + Dump("open"), 0, {"--screen", shape});
    const json open = Get("open");
    const Box toggleBox = RectOf(open, "Canvas/Menu/UI/Boosts/BoostToggle");
    std::string taps;
    for (const std::string& k : kinds) {
      const Box button = RectOf(open, slide + k);
      const Box count = RectOf(open, slide + k + "/Remain");
      EXPECT_TRUE(button.Inside(1280, 720)) << k;
      EXPECT_TRUE(count.Inside(1280, 720)) << k;
      EXPECT_FALSE(button.Overlaps(toggleBox)) << k;
      EXPECT_FALSE(count.Overlaps(toggleBox)) << k;
      taps += Tap(Middle(open, slide + k)) + "wait 0.2\n";
    }
    Play(2, "at 2 " + Tap(toggle) + "wait 0.6\n" + taps + Dump("used"), 0, {"--screen", shape});
    const json used = Get("used");
    for (const std::string& k : kinds) {
      const json* remain = FindPath(used, slide + k + "/Remain/Text");
      ASSERT_TRUE(remain) << k;
      EXPECT_EQ(remain->value("text", ""), "x2") << k << " was used";
    }
  }
}

// Every hit of the fight lands below the HUD's top row, so neither the enemies
// struck nor their bars and numbers hide under it (the first level, and the
// tenth with its boss); the labels floating over the field draw under the HUD.
TEST_F(BattleWalkTest, TheFightStaysBelowTheHud) {
  for (int level : {1, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string script;
    for (int t = 4; t <= 40; t += 1) script += "at " + std::to_string(t) + " " + Dump("t" + std::to_string(t));
    Play(level, script, 0);
    // The HUD's top row, each element with a little room below it.
    std::vector<Box> row;
    const json first = Get("t4");
    for (std::string top : {"HealthBar", "Heart", "WaveBar", "Skull", "CoinPill", "CoinIcon", "Sound", "Music",
                            "AutoAim", "Level", "Pause"}) {
      const bool onBar = top == "Level" || top == "Pause";
      Box b = RectOf(first, (onBar ? kBar : std::string("Canvas/Menu/UI/")) + top);
      b.h += 12;
      row.push_back(b);
    }
    int hits = 0, numbers = 0;
    for (int t = 4; t <= 40; t += 1) {
      const json d = Get("t" + std::to_string(t));
      std::function<void(const json&)> walk = [&](const json& o) {
        if (o.value("name", "") == "HitSpark" && o["position"][1].get<float>() < 50) {
          ++hits;
          const Point p = OnScreen(d, o);
          for (const Box& b : row)
            EXPECT_FALSE(b.Overlaps({p.x, p.y, 1, 1})) << "a hit at t " << t << " under the HUD at " << p.x << ", " << p.y;
        }
        for (const auto& c : o.value("children", json::array())) walk(c);
      };
      for (const auto& o : d["objects"]) walk(o);
      // Damage numbers rising from enemies near the top stop short of the row.
      const json* menu = FindPath(d, "Canvas/Menu");
      ASSERT_TRUE(menu);
      std::function<void(const json&)> labels = [&](const json& o) {
        if (!o.value("active", true)) return;
        if (!o.value("text", "").empty() && o.contains("rect")) {
          ++numbers;
          const Box l{o["rect"][0].get<float>(), o["rect"][1].get<float>(), o["rect"][2].get<float>(),
                      o["rect"][3].get<float>()};
          const Box glyphs{l.x, l.y + l.h / 4, l.w, l.h / 2};  // the line's box is taller than its glyphs
          for (const Box& b : row) EXPECT_FALSE(b.Overlaps(glyphs)) << "\"" << o.value("text", "") << "\" at t " << t;
        }
        for (const auto& c : o.value("children", json::array())) labels(c);
      };
      if (const json* texts = FindPath(d, "Canvas/Menu/FieldTexts")) labels(*texts);
      // The floating labels' layer comes before the HUD's among the menu's children.
      std::vector<std::string> order;
      for (const auto& c : (*menu)["children"]) order.push_back(c.value("name", ""));
      const auto texts = std::find(order.begin(), order.end(), "FieldTexts");
      const auto hud = std::find(order.begin(), order.end(), "UI");
      EXPECT_LT(texts - order.begin(), hud - order.begin());
      EXPECT_NE(texts, order.end());
    }
    EXPECT_GT(hits, 20) << "the battle was fought";
    EXPECT_GT(numbers, 5) << "damage numbers were shown";
  }
}

// The HUD's groups never overlap one another, and stay on screen, at the
// usual shapes and in small windows; nor does a slot's unlock text run under
// the throw hint of the first level.
TEST_F(BattleWalkTest, TheHudDoesNotOverlapAtAnyScreenShape) {
  const std::vector<std::vector<std::string>> groups = {
      {"Heart", "HealthBar"}, {"Skull", "WaveBar", kBar + "Level"}, {"CoinPill", "CoinIcon"}, {kBar + "Pause"}, {"Sound"},
      {"Music"}, {"AutoAim"}, {"Grenade"}, {"FlameBottle"}, {"Fuel"}, {"Boosts/BoostToggle"}, {"ThrowTutorial"}};
  struct Shape {
    const char* screen;
    const char* safeArea = nullptr;  // --safe-area L,T,R,B in screen pixels
    bool phone = false;              // problems listed against the known ones, not failed at once
  };
  // The phones' shapes report what does not fit against a list of what is
  // known, which the layout work strikes off as it mends it.
  // Nothing is known to be amiss on them now: a problem found there fails.
  const std::vector<std::string> knownOnPhones = {};
  std::vector<std::string> onPhones;
  const Shape shapes[] = {{"1280x720"}, {"1440x720"}, {"2400x1080"}, {"960x720"}, {"1024x768"}, {"800x600"},
                          {"640x360"}, {"2340x1080", nullptr, true}, {"2160x1080", nullptr, true},
                          {"2048x1536", nullptr, true}, {"2400x1080", "0,0,96,0", true}};
  for (const Shape& shape : shapes) {
    const std::string where = std::string(shape.screen) + (shape.safeArea ? std::string(" safe ") + shape.safeArea : "");
    SCOPED_TRACE(where);
    const bool phone = shape.phone;
    std::vector<std::string> args = {"--screen", shape.screen};
    if (shape.safeArea) args.insert(args.end(), {"--safe-area", shape.safeArea});
    Play(1, "at 3 " + Dump("look"), 0, args);
    const json look = Get("look");
    // The safe area in script pixels.
    float sw = 0, sh = 0, l = 0, t = 0, r = 0, bottom = 0;
    std::sscanf(shape.screen, "%fx%f", &sw, &sh);
    if (shape.safeArea) std::sscanf(shape.safeArea, "%f,%f,%f,%f", &l, &t, &r, &bottom);
    const Box safe{l * 1280 / sw, t * 720 / sh, 1280 - (l + r) * 1280 / sw, 720 - (t + bottom) * 720 / sh};
    std::vector<Box> boxes;
    for (const auto& g : groups) {
      auto path = [](const std::string& p) { return p.rfind("Canvas/", 0) == 0 ? p : "Canvas/Menu/UI/" + p; };
      Box u = RectOf(look, path(g[0]));
      for (size_t i = 1; i < g.size(); ++i) {
        const Box part = RectOf(look, path(g[i]));
        const float x2 = std::max(u.x + u.w, part.x + part.w), y2 = std::max(u.y + u.h, part.y + part.h);
        u.x = std::min(u.x, part.x);
        u.y = std::min(u.y, part.y);
        u.w = x2 - u.x;
        u.h = y2 - u.y;
      }
      const bool inside = u.x >= safe.x && u.y >= safe.y && u.x + u.w <= safe.x + safe.w && u.y + u.h <= safe.y + safe.h;
      if (phone && !inside) onPhones.push_back(where + ": " + g[0] + " outside the safe area");
      if (!phone) {
        EXPECT_TRUE(inside) << g[0];
      }
      boxes.push_back(u);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (phone && boxes[i].Overlaps(boxes[j]))
          onPhones.push_back(where + ": " + groups[i][0] + " overlaps " + groups[j][0]);
        if (!phone) {
          EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << groups[i][0] << " overlaps " << groups[j][0];
        }
      }
    // The unlock texts of the locked slots: two short lines around their point.
    const Box hint = boxes.back();
    int unlockTexts = 0;
    for (const auto& o : look["objects"]) {
      if (o.value("name", "").rfind("Slot", 0) != 0) continue;
      for (const auto& c : o.value("children", json::array()))
        if (c.value("name", "") == "UnlockText" && !c.value("text", "").empty()) {
          const Point p = OnScreen(look, c);
          ++unlockTexts;
          EXPECT_FALSE(hint.Overlaps({p.x - 60, p.y - 25, 120, 50})) << o.value("name", "") << "'s unlock text";
        }
    }
    EXPECT_EQ(unlockTexts, 2);
    // The pause screen's buttons stay inside the insets too.
    if (shape.safeArea) {
      Play(1, "at 3 " + Tap(Middle(look, kBar + "Pause")) + "wait 0.6\n" + Dump("paused"), 0, args);
      const json paused = Get("paused");
      for (const char* button : {"Resume", "Buttons/Sound", "Buttons/Music", "Buttons/Restart"}) {
        const Box u = RectOf(paused, kPauseScreen + button);
        EXPECT_TRUE(u.x >= safe.x && u.y >= safe.y && u.x + u.w <= safe.x + safe.w && u.y + u.h <= safe.y + safe.h)
            << button;
      }
    }
  }
  ExpectKnown(onPhones, knownOnPhones);
}

// The first level's hints leave by themselves, and the aim line with the HUD
// when the battle is won, the top bar's label and buttons too; the Chinese screens call coins and levels by one word each.
TEST_F(BattleWalkTest, TheAimLineLeavesWithTheHudAndChineseWordsAgree) {
  std::string script = "at 8 " + Dump("early") + "at 20 " + Dump("read");
  for (int t = 70; t <= 110; t += 10) script += "at " + std::to_string(t) + " " + Dump("late" + std::to_string(t));
  Play(1, script, 0);
  const json early = Get("early");
  EXPECT_EQ(CountHolding(early, "Stop the enemies"), 1);
  EXPECT_TRUE(IsActive(FindPath(early, "Canvas/Menu/UI/ThrowTutorial/Container")));
  // Left alone, the first level's hints go by themselves once read: the aim
  // line within the first waves, the throw lesson soon after the throws light up.
  const json read = Get("read");
  EXPECT_EQ(CountHolding(read, "Stop the enemies"), 0);
  EXPECT_FALSE(IsActive(FindPath(read, "Canvas/Menu/UI/ThrowTutorial/Container")));
  int won = 0;
  for (int t = 70; t <= 110; t += 10) {
    const json d = Get("late" + std::to_string(t));
    if (CountHolding(d, "VICTORY") == 0) continue;
    ++won;
    EXPECT_EQ(CountHolding(d, "Stop the enemies"), 0) << t;
    // The result window names the level itself; the bar's label and buttons
    // would sit on its ribbon.
    for (const char* part : {"Level", "Settings", "Pause"}) EXPECT_FALSE(IsActive(FindPath(d, kBar + part))) << part;
  }
  EXPECT_GT(won, 0) << "the first level is won by the crossbow alone";

  Play(3, "at 3 " + Dump("zh"), 0, {"--lang", "zh"});
  const json zh = Get("zh");
  const json* popup = FindPath(zh, kNote + "/Text");
  ASSERT_TRUE(popup);
  // The game's own word for coins is 金币 on every screen; only the floating
  // warning keeps its fixed wording.
  EXPECT_NE(popup->value("text", "").find("金币"), std::string::npos);
  EXPECT_EQ(popup->value("text", "").find("积分"), std::string::npos);
  const json* level = FindPath(zh, "ScreensCanvas/Victory/Window/Level");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->value("text", ""), "关卡 3");
  EXPECT_EQ(CountHolding(zh, "第3关"), 1) << "the top bar names the level played";
}

}  // namespace
