// The cosmetic items' stored rules: the default item of a family, buying
// (exact price, short, owned already), choosing (owned only, one in use), the
// video unlock (not owned to owned only, ids in range) and a damaged store.
#include <gtest/gtest.h>

#include "../battle/GameTest.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"
#include "progression/Skins.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace {

using game::Purchase;
using game::SkinFamily;
using game::Skins;
using game::SkinState;
using game::SkinUse;
using game::Upgrades;
using game::Wallet;
namespace Keys = game::Keys;

class SkinsTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game::SkinCatalog c;
    c.prices[static_cast<size_t>(SkinFamily::Fortress)] = {0, 300, 600};
    c.prices[static_cast<size_t>(SkinFamily::Role)] = {0, 400, 700, 1000};
    c.prices[static_cast<size_t>(SkinFamily::Wear)] = {500, 400, 300, 200};
    c.prices[static_cast<size_t>(SkinFamily::Quill)] = {0, 0, 0, 0};
    Skins::SetCatalog(c);
  }
  void TearDown() override {
    Skins::ForgetCatalog();
    GameTest::TearDown();
  }
  static int Stored(const Keys::IntKeyPrefix& key, int id) { return key.Get(id); }
};

TEST_F(SkinsTest, TheFirstSetUpPutsItemZeroInUseAndALaterOneLeavesTheChoiceAlone) {
  EXPECT_TRUE(Skins::EnsureDefault(SkinFamily::Fortress));
  EXPECT_EQ(Stored(Keys::HoltItemSkin, 0), 2);
  EXPECT_TRUE(Keys::CurrentHoltSkinNum.Exists());
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 0);

  Keys::HoltItemSkin.Set(2, 1);
  ASSERT_EQ(Skins::Use(SkinFamily::Fortress, 2), SkinUse::Used);
  EXPECT_FALSE(Skins::EnsureDefault(SkinFamily::Fortress));
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 2);
  EXPECT_EQ(Stored(Keys::HoltItemSkin, 0), 1);

  // The wear has no default item: nothing is worn until one is chosen.
  EXPECT_FALSE(Skins::EnsureDefault(SkinFamily::Wear));
  EXPECT_EQ(Stored(Keys::RunItemWear, 0), 0);
  EXPECT_EQ(Skins::Current(SkinFamily::Wear), -1);
}

TEST_F(SkinsTest, BuyingChargesTheExactPriceOnceAndNeverDemotesTheItemInUse) {
  Skins::EnsureDefault(SkinFamily::Role);
  Wallet::Earn(game::Currency::Coins, 400);
  EXPECT_EQ(Upgrades::BuySkin(SkinFamily::Role, 1), Purchase::Bought);
  EXPECT_EQ(Wallet::Coins(), 0) << "exactly its price";
  EXPECT_EQ(Skins::State(SkinFamily::Role, 1), SkinState::Owned);
  EXPECT_EQ(Skins::State(SkinFamily::Role, 0), SkinState::InUse) << "buying does not choose";

  // Owned already: refused, nothing charged, whether owned or in use.
  Wallet::Earn(game::Currency::Coins, 2000);
  EXPECT_EQ(Upgrades::BuySkin(SkinFamily::Role, 1), Purchase::AtLimit);
  EXPECT_EQ(Upgrades::BuySkin(SkinFamily::Role, 0), Purchase::AtLimit);
  EXPECT_EQ(Wallet::Coins(), 2000);
  EXPECT_EQ(Skins::State(SkinFamily::Role, 0), SkinState::InUse) << "the item in use stays in use";
  EXPECT_EQ(Keys::CurrentSkinNum.Get(), 0);

  // One coin short: refused, nothing changes.
  Keys::HoltCoins.Set(699);
  EXPECT_EQ(Upgrades::BuySkin(SkinFamily::Role, 2), Purchase::NotEnoughCoins);
  EXPECT_EQ(Wallet::Coins(), 699);
  EXPECT_EQ(Skins::State(SkinFamily::Role, 2), SkinState::NotOwned);

  // An id the family does not have sells nothing.
  EXPECT_EQ(Upgrades::BuySkin(SkinFamily::Role, 4), Purchase::NoPrices);
  EXPECT_EQ(Upgrades::BuySkin(SkinFamily::Role, -1), Purchase::NoPrices);
  EXPECT_EQ(Wallet::Coins(), 699);
  EXPECT_FALSE(platform::Prefs::HasKey("RunItemSkin4"));
}

TEST_F(SkinsTest, UsingTakesOnlyAnOwnedItemAndKeepsOneInUse) {
  Skins::EnsureDefault(SkinFamily::Fortress);
  Keys::HoltItemSkin.Set(2, 1);
  EXPECT_EQ(Skins::Use(SkinFamily::Fortress, 2), SkinUse::Used);
  EXPECT_EQ(Skins::State(SkinFamily::Fortress, 0), SkinState::Owned);
  EXPECT_EQ(Skins::State(SkinFamily::Fortress, 2), SkinState::InUse);
  EXPECT_EQ(Skins::Current(SkinFamily::Fortress), 2);

  // Not owned, or not in the family: refused, the choice stays.
  EXPECT_EQ(Skins::Use(SkinFamily::Fortress, 1), SkinUse::NotOwned);
  EXPECT_EQ(Skins::Use(SkinFamily::Fortress, 3), SkinUse::Unknown);
  EXPECT_EQ(Skins::State(SkinFamily::Fortress, 1), SkinState::NotOwned);
  EXPECT_EQ(Skins::State(SkinFamily::Fortress, 2), SkinState::InUse);
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 2);

  // Using the item in use again changes nothing.
  EXPECT_EQ(Skins::Use(SkinFamily::Fortress, 2), SkinUse::Used);
  EXPECT_EQ(Skins::State(SkinFamily::Fortress, 0), SkinState::Owned);
}

TEST_F(SkinsTest, AnUnlockOnlyTurnsANotOwnedItemInRangeIntoAnOwnedOne) {
  Skins::EnsureDefault(SkinFamily::Quill);
  EXPECT_TRUE(Skins::Unlock(SkinFamily::Quill, 3));
  EXPECT_EQ(Skins::State(SkinFamily::Quill, 3), SkinState::Owned);
  EXPECT_FALSE(Skins::Unlock(SkinFamily::Quill, 3)) << "owned already";
  EXPECT_FALSE(Skins::Unlock(SkinFamily::Quill, 0)) << "the item in use is not demoted";
  EXPECT_EQ(Skins::State(SkinFamily::Quill, 0), SkinState::InUse);
  EXPECT_FALSE(Skins::Unlock(SkinFamily::Quill, 4));
  EXPECT_FALSE(Skins::Unlock(SkinFamily::Quill, -1));
  EXPECT_FALSE(platform::Prefs::HasKey("QuillItemSkin4"));
  EXPECT_FALSE(platform::Prefs::HasKey("QuillItemSkin-1"));
}

TEST_F(SkinsTest, ADamagedStoreNeverShowsWhatIsNotThePlayers) {
  struct Case {
    int storedChoice;
    int storedState;  // of that item
    int current;      // what the game shows
  };
  const Case cases[] = {
      {1, 2, 1},   // a sound choice
      {1, 0, -1},  // chosen but not owned
      {4, 2, -1},  // out of the family
      {-7, 0, -1},
      {2, 9, -1},  // a state that means nothing
  };
  for (const Case& c : cases) {
    Keys::CurrentWearNum.Set(c.storedChoice);
    Keys::RunItemWear.Set(c.storedChoice, c.storedState);
    EXPECT_EQ(Skins::Current(SkinFamily::Wear), c.current) << c.storedChoice << " in state " << c.storedState;
    Keys::RunItemWear.Set(c.storedChoice, 0);
  }
  Keys::CurrentHoltSkinNum.Set(2);  // never bought
  EXPECT_EQ(Skins::Current(SkinFamily::Fortress), 0) << "the default item for a family with one";
}

}  // namespace
