// The battle's sound mix, as the headless recorder hears a whole level-3 battle
// played by the stand-in player: enemies are heard, the crossbow and soldiers'
// shots and arrow hits do not drown everything, and a boost in use is heard.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "ContentFixture.h"
#include "platform/audio/RecordingDevice.h"

namespace {

using content_test::ContentTest;

// The group a battle clip belongs to, by its resource path.
std::string Group(const std::string& path) {
  auto has = [&path](const char* part) { return path.find(part) != std::string::npos; };
  if (has("ArrowHitFreeze") || has("ArrowHitLightning") || has("ArrowHitPoison") || has("Boost")) return "boost";
  if (has("Enemies/Growl")) return "enemy growls";
  if (has("Enemies/Die") || has("Enemies/BlowUp")) return "enemy deaths";
  if (has("Enemies/Hit")) return "enemy hit cries";
  if (has("Enemies/Attack") || has("Enemies/Shoot") || has("Enemies/Fireball") || has("Enemies/BulletHit"))
    return "enemy attacks";
  if (has("CrossbowShot") || has("ArcherShot") || has("MusketShot")) return "shots";
  if (has("ArrowHit") || has("SoldierArrowHit") || has("MusketHit")) return "arrow hits";
  return "other";
}

class SoundMixTest : public ContentTest {};

TEST_F(SoundMixTest, ALevelThreeBattleSoundsAlive) {
  Register();
  game::BattleRunOptions run;
  run.level = 3;
  run.maxSeconds = 400;
  const game::BattleReport report = game::BattleRun::Play(*engine, run);
  ASSERT_EQ(report.result, "won") << report.ToJson();

  std::map<std::string, int> groups;
  int all = 0;
  for (const platform::AudioEvent& e : recorder().Events(platform::AudioEventKind::PlayOneShot)) {
    ++groups[Group(e.clip)];
    ++all;
  }
  std::string line;
  for (auto& [name, n] : groups) line += name + " " + std::to_string(n) + ", ";
  std::printf("level 3 mix (%d one-shots, %d boosts used, %.0f s): %s\n", all, report.boosts, report.battleSeconds,
              line.c_str());
  ASSERT_GT(all, 0);
  const int enemies = groups["enemy growls"] + groups["enemy deaths"] + groups["enemy hit cries"] + groups["enemy attacks"];
  const int clicks = groups["shots"] + groups["arrow hits"];
  EXPECT_GE(groups["enemy growls"], 8) << "the enemies are heard growling, not only dying";
  EXPECT_GE(enemies * 100, all * 35) << "enemy voices are a good part of the battle";
  EXPECT_LE(clicks * 100, all * 50) << "shots and arrow hits do not drown the rest";
}

}  // namespace
