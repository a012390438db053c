// The battle as a phone plays it: several fingers on the glass at once, and
// the app sent to the background and brought back, through input scripts on
// the headless game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/WalkSupport.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"

namespace {

using namespace walk;

class PhoneWalkTest : public WalkTest {
 protected:
  PhoneWalkTest() : WalkTest("phone") {}

  // A fresh save with `coins` coins, then the battle of `level` played by `script`.
  void Play(int level, const std::string& script, int coins = 500) {
    const fs::path save = dir / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    ASSERT_TRUE(platform::Prefs::Open(save / platform::PrefsStore::kFileName));
    platform::Prefs::SetInt("HoltCoins", coins);
    platform::Prefs::Close();
    WriteScript(dir / "script.txt", script);
    ASSERT_EQ(RunHeadless(dir / "script.txt", {"--data-dir", save.string(), "--level", std::to_string(level)}), 0);
  }
};

std::string Finger(const char* step, int id, Point p) {
  return std::string("touch ") + step + " " + std::to_string(id) + " " + std::to_string(p.x) + " " +
         std::to_string(p.y) + "\n";
}

// The first slot that can hire in this battle, by name.
std::string HireableSlot(const json& dump) {
  for (const auto& o : dump["objects"]) {
    const std::string name = o.value("name", "");
    if (name.rfind("Slot", 0) == 0 && IsActive(FindPath(dump, name + "/AddIcon"))) return name;
  }
  return "";
}

bool Hired(const json& dump, const std::string& slot) {
  for (const auto& c : FindPath(dump, slot)->value("children", json::array()))
    if (c.value("name", "").rfind("Soldier", 0) == 0 && c.value("active", false)) return true;
  return false;
}

// The grenade's drag marker while one is on the field.
const json* Marker(const json& dump) {
  for (const auto& o : dump["objects"])
    if (o.value("name", "") == "GrenadeLocator" && o.value("active", false)) return &o;
  return nullptr;
}

int Fuel(const json& dump) {
  const json* fuel = FindPath(dump, "Canvas/Menu/UI/Fuel/FuelText/Text");
  return fuel ? std::stoi(fuel->value("text", "-1")) : -1;
}

// One finger drags a grenade while others hire a soldier, aim the crossbow
// and press the grenade button again: the drag keeps its marker where its own
// finger is, the camera stays, every other finger's press does its own thing,
// and letting go throws one grenade.
TEST_F(PhoneWalkTest, OneFingerDragsAGrenadeWhileOthersHireAndAim) {
  Play(2, "at 2 " + Dump("look"));
  const json look = Get("look");
  const std::string slot = HireableSlot(look);
  ASSERT_FALSE(slot.empty());
  const Point plus = OnScreen(look, *FindPath(look, slot + "/AddIcon"));
  const Point grenade = Middle(look, "Canvas/Menu/UI/Grenade");
  const float cameraX = look["camera"]["position"][0];
  const Point held{800, 330};

  Play(2,
       // The grenade is ready from 10 s on.
       "at 12 " + Finger("down", 1, grenade) + "wait 0.1\n" + Finger("move", 1, {950, 450}) + "wait 0.1\n" +
           Finger("move", 1, held) + "wait 0.1\n" + Dump("dragging") + "wait 0.1\n" +
           // A second finger hires at the slot, a third aims at the field.
           Finger("down", 2, plus) + "wait 0.1\n" + Finger("up", 2, plus) + "wait 0.1\n" +
           Finger("down", 3, {300, 200}) + "wait 0.1\n" + Finger("up", 3, {300, 200}) + "wait 0.1\n" +
           // A fourth presses the grenade button being dragged and drags off.
           Finger("down", 4, grenade) + "wait 0.1\n" + Finger("move", 4, {200, 250}) + "wait 0.1\n" +
           Finger("move", 4, {150, 200}) + "wait 0.1\n" + Finger("up", 4, {150, 200}) + "wait 0.1\n" +
           Dump("others") + "wait 0.1\n" +
           // The first finger lets go on the field.
           Finger("move", 1, {700, 300}) + "wait 0.1\n" + Finger("up", 1, {700, 300}) + "wait 0.2\n" +
           Dump("thrown"));
  const json dragging = Get("dragging");
  const json* before = Marker(dragging);
  ASSERT_NE(before, nullptr) << "the first finger drags a marker";
  const json others = Get("others");
  const json* during = Marker(others);
  ASSERT_NE(during, nullptr) << "the other fingers did not drop the drag";
  EXPECT_EQ((*during)["position"], (*before)["position"]) << "nor move its marker";
  EXPECT_TRUE(Hired(others, slot)) << "the second finger's tap hired";
  EXPECT_TRUE(ActiveByTail(others, "Canvas/Crosshair")) << "the third finger's tap aims the crossbow";
  EXPECT_NEAR(others["camera"]["position"][0].get<float>(), cameraX, 1e-3) << "no finger panned the camera";
  EXPECT_EQ(Fuel(others), Fuel(dragging)) << "nothing was thrown yet";

  const json thrown = Get("thrown");
  EXPECT_EQ(Marker(thrown), nullptr);
  EXPECT_LE(Fuel(thrown), 80) << "one grenade (25 fuel) went off";
  EXPECT_GE(Fuel(thrown), 70) << "and only one";
}

// Sent to the background mid-battle, the app pauses the battle in the frame
// it leaves and runs no frame until it is back; back, the pause screen is up
// and stays up until the player resumes. Game time stood still throughout.
TEST_F(PhoneWalkTest, TheAppSentToTheBackgroundMidBattleComesBackPaused) {
  // A dump is written at the end of its frame: the one before leaving comes a little earlier.
  Play(2, "at 4 " + Dump("before") + "wait 0.1\napp background\n" +
              // Asked for while away: taken in the first frame back.
              "wait 1\n" + Dump("away") + "wait 2\napp foreground\nwait 0.5\n" + Dump("back") + "wait 2\n" +
              Dump("later"));
  const json before = Get("before"), away = Get("away"), back = Get("back"), later = Get("later");
  EXPECT_EQ(before.value("timeScale", -1.0), 1.0);
  const long frame = before.value("frame", 0L);
  EXPECT_EQ(away.value("frame", 0L), frame + 7) << "no frame ran while away";
  EXPECT_NEAR(back.value("frame", 0L), frame + 37, 1);
  EXPECT_NEAR(back.value("realtime", 0.0) - before.value("realtime", 0.0), 3.6, 0.05) << "real time went on";
  EXPECT_NEAR(back.value("time", 0.0), before.value("time", 0.0) + 0.1, 0.02) << "game time stood still";
  for (const json* d : {&away, &back, &later}) {
    EXPECT_EQ(d->value("timeScale", -1.0), 0.0);
    EXPECT_EQ(CountHolding(*d, "PAUSED"), 1);
  }
  EXPECT_EQ(later.value("time", 0.0), back.value("time", 0.0)) << "nothing resumed by itself";
}

// A low-memory warning frees the pictures of texts and sprites; what is on
// screen is drawn again the same, pixel for pixel.
TEST_F(PhoneWalkTest, ALowMemoryWarningFreesPicturesAndTheScreenLooksTheSame) {
  Play(2, "at 3 key Escape\nat 4.5 screenshot " + Out("before.png") + "\nwait 0.2\napp lowmemory\nwait 0.2\n" +
              "screenshot " + Out("after.png") + "\n");
  auto bytes = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = bytes(Out("before.png")), b = bytes(Out("after.png"));
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "the pause screen drawn again after the warning differs";
}

}  // namespace
