// Every stored number as a damaged or old save can hold it: each key reads
// inside the range the game's rules give it, whatever was written, and the
// code that counts on a stored number (the level map's unlock video) keeps
// working at both ends. Run under the sanitizers, an overflow anywhere fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../battle/GameTest.h"
#include "home/Level.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"
#include "progression/LevelManager.h"
#include "progression/Wallet.h"

namespace {

using game::GlobalValue;
using platform::Prefs;
namespace Keys = game::Keys;

constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

class StoredBoundsTest : public game_test::GameTest {};

struct IntRow {
  std::string key;                  // as stored
  std::function<int64_t()> read;    // through the game's reader
  int64_t least, most;
  bool state = false;  // outside the range means nothing: reads as absent (0)
};

TEST_F(StoredBoundsTest, EveryCountingKeyReadsInsideItsRange) {
  const std::vector<IntRow> rows = {
      {"HoltCoins", [] { return game::Wallet::Coins(); }, 0, kMost},
      {"Coins", [] { return GlobalValue::SavedCoins(); }, 0, kMost},
      {"Brawns", [] { return game::Wallet::Brawns(); }, 0, kMost},
      {"HoltLevel", [] { return game::LevelManager::Instance().level = 0, game::LevelManager::Instance().Level(); }, 0,
       Keys::kMostLevelReached},
      {"LevelReached", [] { return GlobalValue::LevelPass(); }, 0, Keys::kMostLevelReached},
      {"LevelStars4", [] { return GlobalValue::LevelStar(4); }, 0, 3},
      {"ItemPoison", [] { return GlobalValue::ItemPoison(); }, 0, kMost},
      {"ItemFreeze", [] { return GlobalValue::ItemFreeze(); }, 0, kMost},
      {"ItemLightning", [] { return GlobalValue::ItemLightning(); }, 0, kMost},
      {"UpgradeStrongWall", [] { return GlobalValue::UpgradeStrongWall(); }, 0, kMost},
      {"archerupgradeHealthCurrent", [] { return Keys::UpgradeHealthCurrent.Get("archer"); }, 0, kMost},
      {"archerUpgradeRangeDamage", [] { return Keys::UpgradeRangeDamage.Get("archer"); }, 0, kMost},
      {"checkDayCount", [] { return Keys::CheckDayCount.Get(); }, 0, 7},
      {"CheckInRecord3", [] { return Keys::CheckInRecord.Get(3); }, 0, 2, true},
      {"GirdBox8", [] { return Keys::GirdBox.Get(8); }, 0, 1, true},
      {"TurnSpinsOwed", [] { return Keys::TurnSpinsOwed.Get(); }, 0, kMost},
      {"HoltItemSkin2", [] { return Keys::HoltItemSkin.Get(2); }, 0, 2, true},
      {"QuillItemSkin2", [] { return Keys::QuillItemSkin.Get(2); }, 0, 2, true},
      {"RunItemSkin2", [] { return Keys::RunItemSkin.Get(2); }, 0, 2, true},
      {"RunItemWear2", [] { return Keys::RunItemWear.Get(2); }, 0, 2, true},
      {"CurrentHoltSkinNum", [] { return Keys::CurrentHoltSkinNum.Get(); }, 0, kMost},
      {"CurrentQuillSkinNum", [] { return Keys::CurrentQuillSkinNum.Get(); }, 0, kMost},
      {"CurrentSkinNum", [] { return Keys::CurrentSkinNum.Get(); }, 0, kMost},
      {"CurrentWearNum", [] { return Keys::CurrentWearNum.Get(); }, -1, kMost},
  };
  for (const IntRow& row : rows) {
    for (int32_t damaged : {kLeast, -7, -1, 0, 4, 8, kMost}) {
      SCOPED_TRACE(row.key + " = " + std::to_string(damaged));
      Prefs::SetInt(row.key, damaged);
      const int64_t got = row.read();
      EXPECT_GE(got, row.least);
      EXPECT_LE(got, row.most);
      // A value the rules allow reads as it was stored.
      if (damaged >= row.least && damaged <= row.most) {
        EXPECT_EQ(got, damaged);
      } else if (row.state) {
        EXPECT_EQ(got, 0);
      }
    }
  }
}

TEST_F(StoredBoundsTest, StoredFractionsAreNumbersInsideTheirRange) {
  struct Row {
    std::string key;
    std::function<float()> read;
    float least, most, absent;
  };
  const std::vector<Row> rows = {
      {"StrongWallExtra", [] { return GlobalValue::StrongWallExtra(); }, 0, 10, 0},
      {"GameMusicValue", [] { return Keys::GameMusicValue.Get(); }, 0, 1, 1},
      {"GameSoundValue", [] { return Keys::GameSoundValue.Get(); }, 0, 1, 1},
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const Row& row : rows) {
    for (float damaged : {std::numeric_limits<float>::quiet_NaN(), -kInf, -1.0f, 0.5f, 3e38f, kInf}) {
      SCOPED_TRACE(row.key + " = " + std::to_string(damaged));
      Prefs::SetFloat(row.key, damaged);
      const float got = row.read();
      ASSERT_FALSE(std::isnan(got));
      EXPECT_GE(got, row.least);
      EXPECT_LE(got, row.most);
      if (std::isnan(damaged)) {
        EXPECT_EQ(got, row.absent);
      }
    }
  }
}

TEST_F(StoredBoundsTest, TheLevelMapOpensAndUnlocksAtBothEndsOfADamagedProgress) {
  auto* level1 = platform::GameObject::Create("Level 1")->AddComponent<game::Level>();
  level1->level = 1;
  auto* level30 = platform::GameObject::Create("Level 30")->AddComponent<game::Level>();
  level30->level = 30;

  // Past every level: all open, and an unlock video changes nothing.
  Prefs::SetInt("LevelReached", kMost);
  EXPECT_TRUE(level1->IsOpen());
  EXPECT_TRUE(level30->IsOpen());
  game::Level::Unlocked(true, 30);
  EXPECT_EQ(GlobalValue::LevelPass(), Keys::kMostLevelReached);

  // Below the first: level 1 is open, the rest locked; a video for level 30
  // opens nothing, one for level 2 opens it.
  Prefs::SetInt("LevelReached", -7);
  EXPECT_TRUE(level1->IsOpen());
  EXPECT_FALSE(level30->IsOpen());
  game::Level::Unlocked(true, 30);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  game::Level::Unlocked(true, 2);
  EXPECT_EQ(GlobalValue::LevelPass(), 1);
}

}  // namespace
