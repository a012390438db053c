// Stored progress: absent values of a fresh install, the inverted new-game
// flag, stars that overwrite, the level counter's cache and the reset commands.
#include <gtest/gtest.h>

#include "../battle/GameTest.h"
#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"
#include "progression/LevelManager.h"
#include "home/ResetData.h"

namespace {

using game::GlobalValue;
using game::LevelManager;
using platform::Prefs;
namespace Keys = game::Keys;

// An empty subclass gives these tests a suite name of their own on top of the shared fixture.
class StoredProgressTest : public game_test::GameTest {};

TEST_F(StoredProgressTest, FreshInstallReadsTheAbsentValues) {
  // SavedCoins() and Keys::Coins read the same missing key, "Coins", yet differ: SavedCoins()
  // falls back to the key's own absent value of 200, GetOr to the 0 it is handed.
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);  // the legacy home screen's balance
  EXPECT_EQ(Keys::Coins.GetOr(0), 0);         // the video gift reads it directly
  EXPECT_EQ(Keys::HoltCoins.Get(), 0);        // every other coin display
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  EXPECT_EQ(GlobalValue::LevelStar(1), 0);
  EXPECT_TRUE(GlobalValue::isNewGame());
  EXPECT_EQ(GlobalValue::ItemPoison(), 3);
  EXPECT_EQ(GlobalValue::ItemFreeze(), 3);
  EXPECT_EQ(GlobalValue::ItemLightning(), 3);
  EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
  EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), 0.0f);
  EXPECT_FLOAT_EQ(Keys::GameMusicValue.Get(), 1.0f);
  EXPECT_FLOAT_EQ(Keys::GameSoundValue.Get(), 1.0f);
  EXPECT_EQ(Keys::CurrentWearNum.Get(), -1);
  EXPECT_EQ(Keys::BrawnsTime.Get(), "");
  // Nothing was written by reading.
  EXPECT_FALSE(Prefs::HasKey("Coins"));
}

TEST_F(StoredProgressTest, ValuesLandUnderTheirKeys) {
  // The call with a value writes and the call without one reads, under the same name. The checks
  // below go through Prefs with literal key text, so a wrongly spelled key can't pass by agreeing
  // with itself.
  GlobalValue::LevelPass(7);
  GlobalValue::LevelStar(4, 3);
  Keys::StrongWallExtra.Set(0.25f);
  // A suffix key puts the caller's word in front, "archer" + "UpgradeRangeDamage", while prefix
  // keys such as LevelStars and GirdBox put a number behind.
  Keys::UpgradeRangeDamage.Set("archer", 2);
  EXPECT_EQ(Prefs::GetInt("LevelReached"), 7);
  EXPECT_EQ(Prefs::GetInt("LevelStars4"), 3);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("StrongWallExtra"), 0.25f);
  EXPECT_EQ(Prefs::GetInt("archerUpgradeRangeDamage"), 2);
  EXPECT_EQ(Keys::GirdBox.Name(8), "GirdBox8");
}

TEST_F(StoredProgressTest, StarsKeepTheLastBattleNotTheBest) {
  // The better result goes first: a setter that kept the maximum would still read 3 at the end.
  GlobalValue::LevelStar(4, 3);
  GlobalValue::LevelStar(4, 1);
  EXPECT_EQ(GlobalValue::LevelStar(4), 1);
}

TEST_F(StoredProgressTest, NewGameFlagIsStoredInverted) {
  GlobalValue::isNewGame(false);
  EXPECT_FALSE(GlobalValue::isNewGame());
  // A stored 1 means the game is no longer new. An absent key reads 0, so a fresh install counts
  // as new without a write.
  EXPECT_EQ(Prefs::GetInt("isNewGame"), 1);
  GlobalValue::isNewGame(true);
  EXPECT_EQ(Prefs::GetInt("isNewGame"), 0);
}

TEST_F(StoredProgressTest, LevelCounterReadsTheStoreOnlyWhenItsCacheIsZero) {
  LevelManager& lm = LevelManager::Instance();
  EXPECT_EQ(lm.levelPPName, "HoltLevel");
  // Written straight to the store, past the manager, so the cached 1 and the stored 9 differ and
  // the reads below show which one answered.
  Prefs::SetInt("HoltLevel", 9);
  EXPECT_EQ(lm.Level(), 1);  // the cache starts at 1
  lm.level = 0;
  EXPECT_EQ(lm.Level(), 9);
  // The setter has to update both sides. If it changed only the store, the non-zero cache would
  // keep answering with the old level.
  lm.Level(4);
  EXPECT_EQ(lm.level, 4);
  EXPECT_EQ(Prefs::GetInt("HoltLevel"), 4);
  EXPECT_FALSE(Prefs::Store().hasPending());  // the setter saves
}

// One run of InitLevel: how many layouts exist, the level put in the cache, and the zero-based
// index expected to be switched on. Levels count from 1, so level 2 of 3 expects index 1.
struct LayoutCase {
  int layouts;
  int cachedLevel;
  int expected;  // -1: any one of them
};

TEST_F(StoredProgressTest, InitLevelSwitchesOnExactlyOneLayout) {
  const LayoutCase cases[] = {
      {3, 2, 1},
      {3, 3, 2},
      {3, 0, 1},   // a counter of 0 picks the second layout
      {3, 5, -1},  // past the last layout: one at random
      {1, 0, 0},   // one layout only: never one past the end
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layouts << " layouts, level " << c.cachedLevel);
    LevelManager& lm = LevelManager::Instance();
    // Every case uses the same manager, so the previous case's layouts must leave the list first,
    // or they would shift the indices and the count.
    lm.Levels.clear();
    std::vector<platform::GameObject*> objects;
    for (int i = 0; i < c.layouts; ++i) {
      objects.push_back(platform::GameObject::Create("Layout" + std::to_string(i)));
      lm.Levels.emplace_back(objects.back());
    }
    lm.level = c.cachedLevel;
    lm.InitLevel();
    // Counts over all layouts, not just the chosen one: a second layout left on would fail here
    // even when currentLevel is right.
    int active = 0;
    for (auto* o : objects) active += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    // A random pick can only be held to its range, 0 to 2 for three layouts. The -1 must not reach
    // the index below, where the cast would turn it into a huge number.
    if (c.expected >= 0) {
      EXPECT_EQ(lm.currentLevel, c.expected);
      EXPECT_TRUE(objects[static_cast<size_t>(c.expected)]->activeSelf());
    } else {
      EXPECT_GE(lm.currentLevel, 0);
      EXPECT_LT(lm.currentLevel, c.layouts);
    }
  }
}

TEST_F(StoredProgressTest, InitLevelWithoutLayoutsDoesNothing) {
  LevelManager& lm = LevelManager::Instance();
  lm.level = 3;
  lm.InitLevel();
  // Level 3 would otherwise lead to index 2, so a 1 here shows that currentLevel was left alone.
  EXPECT_EQ(lm.currentLevel, 1);
}

class ResetDataTest : public game_test::GameTest {
 protected:
  // A settings screen with its sound service, as the scene has it.
  game::ResetData* BuildSettings() {
    auto* sound = platform::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    sound->soundClick = Clip("Click");
    return platform::GameObject::Create("Settings")->AddComponent<game::ResetData>();
  }
};

TEST_F(ResetDataTest, ResetStartsANewGameFromLevelOne) {
  game::ResetData* reset = BuildSettings();
  Frame();  // Start: finds the sound service
  // A level other than 0, so that the 0 read after the reset is a real change and not the absent
  // value.
  GlobalValue::LevelPass(12);
  reset->Reset();
  EXPECT_FALSE(GlobalValue::isNewGame());
  EXPECT_EQ(Prefs::GetInt("isNewGame"), 1);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  // Exactly one click, played through the service that was picked up in the first frame.
  EXPECT_EQ(recorder().Count(platform::AudioEventKind::PlayOneShot, "Sounds/Click"), 1u);
}

TEST_F(ResetDataTest, ResetGameClearsEveryKeyAndReloadsTheScene) {
  // The builder runs once per load, so this count is how the test sees that ResetGame loaded the
  // scene again.
  int loads = 0;
  LoadScene("Settings", 3, [&](platform::Scene&) {
    ++loads;
    BuildSettings();
  });
  ASSERT_EQ(loads, 1);
  Frame();
  Keys::FirstHoltValue.Set(1);
  Keys::HoltCoins.Set(500);
  GlobalValue::isNewGame(false);
  // This key's name is put together from a number, "CheckInRecord2", so the clearing has to reach
  // such keys as well as the fixed ones.
  Keys::CheckInRecord.Set(2, 1);
  // The builder drops the pointer it gets from BuildSettings, so the component is looked up in the
  // loaded scene.
  auto* reset = platform::FindObjectOfType<game::ResetData>();
  ASSERT_NE(reset, nullptr);
  reset->ResetGame();
  // HasKey, because Get would answer 0 both for a removed key and for a stored 0. No frame has run
  // since ResetGame, so the keys must be gone by the time it returns.
  EXPECT_FALSE(Prefs::HasKey("FirstHoltValue"));  // the next home screen runs the first-run set-up again
  EXPECT_FALSE(Prefs::HasKey("HoltCoins"));
  EXPECT_FALSE(Prefs::HasKey("CheckInRecord2"));
  EXPECT_TRUE(GlobalValue::isNewGame());
  Run(1.0f);  // the reload runs in the background
  EXPECT_EQ(loads, 2);
}

// Every store key by its exact text and the value a fresh install reads: a
// renamed key would silently lose every old save.
TEST_F(StoredProgressTest, EveryStoreKeyKeepsItsTextAndAbsentValue) {
  struct Int {
    const Keys::IntKey& key;
    const char* text;
    int absent;
  };
  const Int ints[] = {
      {Keys::HoltCoins, "HoltCoins", 0},
      {Keys::Coins, "Coins", 200},
      {Keys::Brawns, "Brawns", 0},
      {Keys::FirstHoltValue, "FirstHoltValue", 0},
      {Keys::HoltLevel, "HoltLevel", 0},
      {Keys::LevelReached, "LevelReached", 0},
      {Keys::IsNewGame, "isNewGame", 0},
      {Keys::ItemPoison, "ItemPoison", 3},
      {Keys::ItemFreeze, "ItemFreeze", 3},
      {Keys::ItemLightning, "ItemLightning", 3},
      {Keys::UpgradeStrongWall, "UpgradeStrongWall", 0},
      {Keys::CheckDayCount, "checkDayCount", 0},
      {Keys::CurrentHoltSkinNum, "CurrentHoltSkinNum", 0},
      {Keys::CurrentQuillSkinNum, "CurrentQuillSkinNum", 0},
      {Keys::CurrentSkinNum, "CurrentSkinNum", 0},
      {Keys::CurrentWearNum, "CurrentWearNum", -1},
      {Keys::DontShowAgain, "DontShowAgain", 0},
  };
  for (const Int& k : ints) {
    EXPECT_EQ(k.key.name, k.text);
    EXPECT_EQ(k.key.absent, k.absent) << k.text;
    // Read before the Set below, while nothing is stored under the key yet.
    EXPECT_EQ(k.key.Get(), k.absent) << k.text;
    // 41 matches none of the absent values in the table. Holding it within the key's bounds first
    // means the number given to Set is also the number expected back.
    const int32_t inRange = k.key.bounds.Hold(41, k.absent);  // checkDayCount stops at 7
    k.key.Set(inRange);
    // The fallback of -7 is no expected value here, so a key stored under any other text shows up
    // as -7.
    EXPECT_EQ(Prefs::GetInt(k.text, -7), inRange) << k.text;
  }
  struct Float {
    const Keys::FloatKey& key;
    const char* text;
    float absent;
  };
  const Float floats[] = {
      {Keys::StrongWallExtra, "StrongWallExtra", 0.0f},
      {Keys::GameMusicValue, "GameMusicValue", 1.0f},
      {Keys::GameSoundValue, "GameSoundValue", 1.0f},
  };
  for (const Float& k : floats) {
    EXPECT_EQ(k.key.name, k.text);
    EXPECT_EQ(k.key.absent, k.absent) << k.text;
    EXPECT_EQ(k.key.Get(), k.absent) << k.text;
    // 0.25 is exact in binary, so plain equality is enough after the round trip, and it differs
    // from both absent values, 0 and 1.
    k.key.Set(0.25f);
    EXPECT_EQ(Prefs::GetFloat(k.text, -7), 0.25f) << k.text;
  }
  for (const Keys::TextKey* k : {&Keys::BrawnsTime, &Keys::CheckDay}) {
    EXPECT_EQ(k->absent, "") << k->name;
    EXPECT_EQ(k->Get(), "") << k->name;
  }
  EXPECT_EQ(Keys::BrawnsTime.name, "BrawnsTime");
  // Store keys match by exact text, so the small first letter has to stay although the constant is
  // spelled CheckDay. "checkDayCount" and "isNewGame" follow the same rule.
  EXPECT_EQ(Keys::CheckDay.name, "checkDay");

  // A numbered key family and the full text it must form for number 7, such as "LevelStars" + 7.
  struct Prefix {
    const Keys::IntKeyPrefix& key;
    const char* seventh;
  };
  const Prefix prefixes[] = {
      {Keys::LevelStars, "LevelStars7"},     {Keys::CheckInRecord, "CheckInRecord7"},
      {Keys::GirdBox, "GirdBox7"},           {Keys::HoltItemSkin, "HoltItemSkin7"},
      {Keys::QuillItemSkin, "QuillItemSkin7"}, {Keys::RunItemSkin, "RunItemSkin7"},
      {Keys::RunItemWear, "RunItemWear7"},
  };
  for (const Prefix& k : prefixes) {
    EXPECT_EQ(k.key.Name(7), k.seventh);
    EXPECT_EQ(k.key.absent, 0) << k.seventh;
    EXPECT_EQ(k.key.Get(7), 0) << k.seventh;
    k.key.Set(7, 1);
    EXPECT_EQ(Prefs::GetInt(k.seventh, -7), 1) << k.seventh;
  }
  // With one digit, a number appended as a single character would pass too; 12 needs both digits.
  EXPECT_EQ(Keys::LevelStars.Name(12), "LevelStars12") << "the level number in decimal";

  // The two endings differ in the case of their first letter, "upgrade" here and "Upgrade" in the
  // next line, and saves depend on both.
  EXPECT_EQ(Keys::UpgradeHealthCurrent.Name("archer"), "archerupgradeHealthCurrent");
  EXPECT_EQ(Keys::UpgradeRangeDamage.Name("archer"), "archerUpgradeRangeDamage");
  for (const Keys::IntKeySuffix* k : {&Keys::UpgradeHealthCurrent, &Keys::UpgradeRangeDamage}) {
    EXPECT_EQ(k->absent, 0) << k->ending;
    EXPECT_EQ(k->Get("archer"), 0) << k->ending;
  }
}

}  // namespace
