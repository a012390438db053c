// The cosmetic shops as the content builds them, pressed through their cards'
// buttons: each card addresses its own shop and family, buying and choosing
// refuse what they must, the video unlock is granted against the store, the
// home page's hero wears the choice, and the battle dresses the wall, the
// crossbow, its arrows and the soldiers without changing anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ContentFixture.h"
#include "arsenal/CrossbowController.h"
#include "arsenal/SoldierController.h"
#include "battle/TheFortrest.h"
#include "audio/BKMusic.h"
#include "common/SceneNames.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleScene.h"
#include "content/HomeScene.h"
#include "content/SkinData.h"
#include "content/WallLook.h"
#include "enemies/SpawnSystemHelper.h"
#include "home/GiftPanels.h"
#include "home/MainPanel.h"
#include "home/PriceTag.h"
#include "home/SkinShopPanel.h"
#include "panels/UIManager.h"
#include "home/WearEquip.h"
#include "host/ClientIdeMessage.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/physics/BoxCollider2D.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"
#include "progression/Skins.h"
#include "progression/Wallet.h"

namespace {

using game::SkinFamily;
using game::Skins;
using game::SkinState;
using game::UIManager;
namespace Keys = game::Keys;

// Drives real shop panels on the home page. A test opens a panel with Open, presses a card's
// buttons, then compares what the card shows (Face) with what was stored under the Keys and in the
// Wallet, so a card that looks right but saved the wrong thing still fails.
class SkinShopsTest : public content_test::HomeTest {
 protected:
  // The base set-up runs first. The AudioSource goes on before BKMusic, so the source is already
  // on the object when the music component is added.
  void SetUp() override {
    HomeTest::SetUp();
    platform::GameObject* music = platform::GameObject::Create("BKMusic");
    music->AddComponent<platform::AudioSource>();
    music->AddComponent<game::BKMusic>();
  }
  // Shows the panel and runs 0.1 s before handing it back, so presses don't land in the frame it
  // was created. The pointer is passed on unchecked, hence the ASSERT_NE in the tests. After
  // HidePanel it has to be fetched again, as the fortress test does.
  template <class P>
  P* Open() {
    P* p = UIManager::Instance().ShowPanel<P>();
    RunFor(0.1f);
    return p;
  }
  // A running total of Play events for the button clip. Tests take it before a step and compare
  // the difference.
  size_t Clicks() { return recorder().Count(platform::AudioEventKind::Play, "Sounds/Button"); }
  // A null handle counts as not shown. activeSelf ignores the parents, so a button on a hidden
  // form can still read as shown.
  static bool Shown(const platform::Handle<platform::Button>& b) { return b && b->gameObject()->activeSelf(); }
  // Which of price/buy, use and in-use a card shows.
  static std::tuple<bool, bool, bool> Face(const game::SkinItem& item) {
    // The price is read only once the buy button is known to show. A visible button with a hidden
    // price gives false, which matches none of the three faces below.
    return {Shown(item.buyBtn) && item.priceObj->activeSelf(), Shown(item.UseBtn), Shown(item.UsedBtn)};
  }
};

// Each face has exactly one true, so a single EXPECT_EQ against it also proves that the other two
// states are hidden.
constexpr std::tuple<bool, bool, bool> kForSale{true, false, false};
constexpr std::tuple<bool, bool, bool> kOwned{false, true, false};
constexpr std::tuple<bool, bool, bool> kInUse{false, false, true};

TEST_F(SkinShopsTest, TheShippedDataGivesEveryFamilyThreeItemsOrMoreWithTheirPictures) {
  const game::SkinSet& set = game::SkinData::Loaded();
  for (SkinFamily family : {SkinFamily::Fortress, SkinFamily::Role, SkinFamily::Wear, SkinFamily::Quill}) {
    const std::vector<game::SkinLook>& looks = set.Of(family);
    // Later tests index cards up to 2 in the fortress, role and wear shops, so a shorter family
    // would break them too.
    EXPECT_GE(looks.size(), 3u);
    EXPECT_EQ(Skins::Count(family), static_cast<int>(looks.size()));
    for (const game::SkinLook& look : looks) {
      // Every single-picture field goes into one list, whether or not the family uses it. Fields
      // left empty are skipped in the loop below.
      std::vector<std::string> pictures = {look.icon, look.tower, look.crossbow, look.crossbowShot, look.arrow, look.wear};
      pictures.insert(pictures.end(), look.wall.begin(), look.wall.end());
      // soldiers is a path prefix ending in a slash, not a picture, so pose names are appended
      // directly: "sprites/soldiers/" gives "sprites/soldiers/archer1_90". Three poses are
      // sampled, not the whole set.
      if (!look.soldiers.empty())
        for (const char* pose : {"archer1_90", "archer3_160_shot", "musketeer2_30"}) pictures.push_back(look.soldiers + pose);
      for (const std::string& p : pictures) {
        if (!p.empty()) {
          // Paths are stored without an extension, so either an .svg or a .png satisfies the
          // lookup.
          EXPECT_TRUE(platform::Assets::Find(p, {".svg", ".png"})) << look.en << ": " << p;
        }
      }
    }
  }
  // The first item of each battle family is the battle's old look.
  EXPECT_EQ(set.Of(SkinFamily::Fortress)[0].wall[0], "sprites/fortress/wall_intact");
  EXPECT_EQ(set.Of(SkinFamily::Quill)[0].crossbow, "sprites/arsenal/crossbow");
  EXPECT_EQ(set.Of(SkinFamily::Quill)[0].crossbowShot, "sprites/arsenal/crossbow_shot");
  EXPECT_EQ(set.Of(SkinFamily::Quill)[0].arrow, "sprites/arsenal/arrow_normal");
  EXPECT_EQ(set.Of(SkinFamily::Role)[0].soldiers, "sprites/soldiers/");
}

TEST_F(SkinShopsTest, TheFortressShopBuysAtThePriceAndChoosesWithAClick) {
  game::SkinShopPanel* shop = Open<game::SkinShopPanel>();
  ASSERT_NE(shop, nullptr);
  // Guards the indices 0 to 2 used below; an ASSERT stops the test before an out-of-range read.
  ASSERT_GE(shop->skinItems.size(), 3u);
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 0);
  EXPECT_EQ(Face(*shop->skinItems[0]), kInUse) << "the first set-up puts item 0 in use";
  EXPECT_EQ(Face(*shop->skinItems[2]), kForSale);
  const int price = Skins::Price(SkinFamily::Fortress, 2);
  EXPECT_EQ(shop->skinItems[2]->priceText->text, std::to_string(price));

  // Short of coins: the coin gift opens, nothing is bought.
  const size_t clicks = Clicks();
  // The wallet is still empty here, so the press takes the refusal path. It still clicks, which
  // the count further down relies on.
  shop->skinItems[2]->buyBtn->Press();
  Frame();
  EXPECT_NE(UIManager::Instance().GetPanel<game::GetCoinsPanel>(), nullptr);
  EXPECT_EQ(Skins::State(SkinFamily::Fortress, 2), SkinState::NotOwned);
  UIManager::Instance().HidePanel<game::GetCoinsPanel>();

  EXPECT_FALSE(shop->skinItems[2]->priceTag->affordable()) << "greyed, red price";
  EXPECT_EQ(shop->skinItems[2]->priceTag->label->color, game::PriceTag::kShort);

  // The gift lands while the shop is open: its counter and the card follow at once.
  game::Wallet::Earn(game::Currency::Coins, price);
  // No frame runs between Earn and these checks, so the counter and the price tag must be updated
  // by the earning itself and not by a later per-frame refresh.
  EXPECT_EQ(shop->coins->text, std::to_string(price));
  EXPECT_TRUE(shop->skinItems[2]->priceTag->affordable());
  EXPECT_EQ(shop->skinItems[2]->priceTag->label->color, game::PriceTag::kAffordable);
  shop->skinItems[2]->buyBtn->Press();
  Frame();
  EXPECT_EQ(game::Wallet::Coins(), 0) << "exactly its price";
  EXPECT_EQ(shop->coins->text, "0");
  EXPECT_EQ(Face(*shop->skinItems[2]), kOwned);
  shop->skinItems[2]->UseBtn->Press();
  Frame();
  EXPECT_EQ(Face(*shop->skinItems[0]), kOwned);
  EXPECT_EQ(Face(*shop->skinItems[2]), kInUse);
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 2);
  // The three presses are the refused buy, the successful buy and the choice.
  EXPECT_EQ(Clicks(), clicks + 3) << "each press clicks";

  // Buying what is owned charges nothing and keeps the item in use.
  game::Wallet::Earn(game::Currency::Coins, 5000);
  // Called directly because an owned card hides its buy button. Item 2 is in use and item 0 merely
  // owned, so both owned states are tried.
  shop->Buy(2);
  shop->Buy(0);
  EXPECT_EQ(game::Wallet::Coins(), 5000);
  EXPECT_EQ(Face(*shop->skinItems[2]), kInUse);
  // The stored states are 0 not owned, 1 owned and 2 in use. A repeat purchase that wrote 1 here
  // would take the item out of use.
  EXPECT_EQ(Keys::HoltItemSkin.Get(2), 2);
  // Choosing what is not owned is refused.
  shop->Use(1);
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 2);
  EXPECT_EQ(Face(*shop->skinItems[1]), kForSale);

  // A later set-up leaves the choice alone.
  UIManager::Instance().HidePanel<game::SkinShopPanel>();
  // Time passes after hiding, and the panel pointer is then taken afresh from Open. The set-up
  // that put item 0 in use on a fresh store runs against saved choices this time.
  RunFor(1);
  shop = Open<game::SkinShopPanel>();
  EXPECT_EQ(Face(*shop->skinItems[2]), kInUse);
  EXPECT_EQ(Face(*shop->skinItems[0]), kOwned);
}

TEST_F(SkinShopsTest, RoleCardsBuyAndChooseTheirOwnFamilyInTheirOwnShopAndWearsAreSilent) {
  game::Wallet::Earn(game::Currency::Coins, 100000);
  game::ShopPanel* shop = Open<game::ShopPanel>();
  ASSERT_NE(shop, nullptr);
  // With the fortress shop absent, a card that looked for that panel instead of its own could not
  // pass by accident.
  ASSERT_EQ(UIManager::Instance().GetPanel<game::SkinShopPanel>(), nullptr) << "the fortress shop is not open";
  ASSERT_GE(shop->skinItems.size(), 3u);
  EXPECT_TRUE(shop->RoleForm->activeSelf());
  EXPECT_FALSE(shop->WearForm->activeSelf());

  shop->skinItems[1]->buyBtn->Press();
  Frame();
  EXPECT_EQ(Keys::RunItemSkin.Get(1), 1);
  // Both families have an item 1, so a card wired to the wrong family would show up as a change
  // here.
  EXPECT_EQ(Keys::HoltItemSkin.Get(1), 0) << "not the fortress family";
  EXPECT_EQ(Face(*shop->skinItems[1]), kOwned);
  shop->skinItems[1]->UseBtn->Press();
  Frame();
  EXPECT_EQ(Keys::CurrentSkinNum.Get(), 1);
  EXPECT_EQ(Keys::CurrentHoltSkinNum.Get(), 0);
  EXPECT_EQ(Face(*shop->skinItems[0]), kOwned);
  EXPECT_EQ(Face(*shop->skinItems[1]), kInUse);
  // Only the purchase costs coins; choosing the item afterwards is free.
  EXPECT_EQ(game::Wallet::Coins(), 100000 - Skins::Price(SkinFamily::Role, 1));

  shop->WearBtn->Press();
  Frame();
  EXPECT_FALSE(shop->RoleForm->activeSelf());
  EXPECT_TRUE(shop->WearForm->activeSelf());
  ASSERT_GE(shop->wearItems.size(), 3u);
  // Unlike the role cards, where item 0 starts in use, the wear family gives nothing away.
  EXPECT_EQ(Face(*shop->wearItems[0]), kForSale) << "no wear is owned at first";
  EXPECT_EQ(shop->wearItems[2]->priceText->text, std::to_string(Skins::Price(SkinFamily::Wear, 2)));
  // Counted after the tab press, so any sound from WearBtn stays out of the comparison.
  const size_t clicks = Clicks();
  shop->wearItems[2]->buyBtn->Press();
  Frame();
  shop->wearItems[2]->UseBtn->Press();
  Frame();
  EXPECT_EQ(Clicks(), clicks) << "buying and choosing a wear are silent";
  EXPECT_EQ(Keys::CurrentWearNum.Get(), 2);
  EXPECT_EQ(Face(*shop->wearItems[2]), kInUse);
}

TEST_F(SkinShopsTest, TheHeroWearsTheOwnedChoiceAndNothingElse) {
  struct Case {
    const char* what;
    // Absent is -2 because -1 is itself one of the stored values under test.
    int stored;    // "CurrentWearNum", -2 for absent
    int ownedAs;   // state stored for that item
    int shown;     // wear shown, -1 none
  };
  const Case cases[] = {
      {"a fresh player", -2, 0, -1}, {"wear 0", 0, 2, 0}, {"wear 3", 3, 2, 3},
      {"4 or more", 4, 2, -1},       {"negative", -1, 2, -1}, {"chosen but never bought", 1, 0, -1},
  };
  for (const Case& c : cases) {
    // Wiping the store makes each case independent of the wear and ownership written by the one
    // before.
    platform::Prefs::DeleteAll();
    // Leaving the key out differs from storing 0: a fresh player shows no wear, while a stored 0
    // with ownership shows wear 0.
    if (c.stored != -2) Keys::CurrentWearNum.Set(c.stored);
    // A negative number has no item to own, so ownership is written from 0 upwards. The stored 4
    // is marked in use, which proves that the range, not ownership, hides it.
    if (c.stored >= 0) Keys::RunItemWear.Set(c.stored, c.ownedAs);
    // The UI manager is reset before the menu loads, so panels from the previous case are not
    // carried into the new scene.
    UIManager::Reset();
    platform::SceneManager::LoadScene(game::Scenes::Menu);
    RunFor(0.2f);
    game::WearEquip* hero = platform::FindObjectOfType<game::WearEquip>();
    ASSERT_NE(hero, nullptr) << c.what;
    // Checked before the loop indexes 0 to 3. With shown at -1 no index matches, so all four wears
    // must be hidden.
    ASSERT_EQ(hero->wears.size(), 4u);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(hero->wears[static_cast<size_t>(k)]->activeSelf(), k == c.shown) << c.what << ", wear " << k;
  }

  // A wear chosen in the shop shows on the hero at once.
  game::Wallet::Earn(game::Currency::Coins, 100000);
  // The last case left wear 1 chosen but not owned, so the purchase below is a real one.
  game::ShopPanel* shop = Open<game::ShopPanel>();
  shop->BuyWear(1);
  shop->UseWear(1);
  game::WearEquip* hero = platform::FindObjectOfType<game::WearEquip>();
  // No frame runs after UseWear, so the hero has to be updated by the call itself.
  EXPECT_TRUE(hero->wears[1]->activeSelf());
}

TEST_F(SkinShopsTest, AVideoUnlocksTheWaitingItemOnlyWhenWatchedAndAlsoAfterTheScreenHasGone) {
  game::UnlockSkinShopPanel* shop = Open<game::UnlockSkinShopPanel>();
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->skinItems.size(), 4u);
  EXPECT_FALSE(shop->unlockForm->activeSelf());
  // Opening the shop has already put item 0 in use (state 2); the later choice of item 3 must
  // lower it to 1.
  EXPECT_EQ(Keys::QuillItemSkin.Get(0), 2);

  // The card's button asks for nothing yet. It remembers the item in tempId and opens the
  // confirmation, whose own button sends the video request.
  shop->skinItems[3]->unlockBtn->Press();
  Frame();
  EXPECT_TRUE(shop->unlockForm->activeSelf());
  EXPECT_EQ(shop->tempId, 3);
  shop->unLockBtn->Press();
  Frame();
  const platform::SentMessage* asked = host->Last("TestADShowVideo");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->text, "unlockSkin");
  EXPECT_EQ(Keys::QuillItemSkin.Get(3), 0) << "nothing before the video";

  // An unwatched video leaves the state at 0 and the dialog open, so the player can ask again
  // without returning to the card.
  Answer(false);
  EXPECT_EQ(LastAlert(), "Failed to claim skin!");
  EXPECT_EQ(Keys::QuillItemSkin.Get(3), 0);
  EXPECT_TRUE(shop->unlockForm->activeSelf()) << "the confirmation stays";

  shop->unLockBtn->Press();
  Frame();
  Answer(true);
  // State 1 means owned but not in use: the reward does not choose the skin by itself.
  EXPECT_EQ(Keys::QuillItemSkin.Get(3), 1);
  EXPECT_EQ(Keys::QuillItemSkin.Get(1), 0) << "only the item that waited";
  EXPECT_EQ(LastAlert(), "Congratulations on successfully obtaining a new skin!");
  EXPECT_FALSE(shop->unlockForm->activeSelf());
  EXPECT_FALSE(Shown(shop->skinItems[3]->unlockBtn));
  EXPECT_TRUE(Shown(shop->skinItems[3]->unlockedBtn));

  shop->skinItems[3]->unlockedBtn->Press();
  Frame();
  EXPECT_EQ(Keys::CurrentQuillSkinNum.Get(), 3);
  EXPECT_EQ(Keys::QuillItemSkin.Get(0), 1);
  // A second video for an item owned never demotes it, and the player is told
  // so: the dialog closes with its own alert.
  shop->UnLock(3);
  // Called directly, since the card of an owned item no longer shows its unlock button.
  shop->UnLockSkin();
  Answer(true);
  EXPECT_EQ(Keys::QuillItemSkin.Get(3), 2);
  EXPECT_EQ(LastAlert(), "You already own this skin!");
  EXPECT_FALSE(shop->unlockForm->activeSelf());

  // The screen goes while the video plays: the skin is still granted.
  shop->UnLock(2);
  shop->UnLockSkin();
  // The order matters: the request is sent, the panel goes, and only then does the answer arrive.
  // The grant therefore cannot depend on the panel object still existing.
  UIManager::Instance().HidePanel<game::UnlockSkinShopPanel>();
  RunFor(1);
  ASSERT_EQ(UIManager::Instance().GetPanel<game::UnlockSkinShopPanel>(), nullptr);
  Answer(true);
  EXPECT_EQ(Keys::QuillItemSkin.Get(2), 1);

  // An id outside the family is refused, and said to have failed.
  game::UnlockSkinShopPanel::Rewarded(Skins::Count(SkinFamily::Quill), true);
  EXPECT_EQ(LastAlert(), "Failed to claim skin!");
  // Asks for the key's existence rather than its value, because a refused id must not leave even a
  // 0 in the store.
  EXPECT_FALSE(platform::Prefs::HasKey(Keys::QuillItemSkin.Name(Skins::Count(SkinFamily::Quill))));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// What a battle is made of, pictures aside: every object's name and place and
// every body's size.
std::vector<std::string> Shape() {
  // Inactive objects are included, and the lines keep the order in which they were found, so two
  // battles compare equal only if their objects also come in the same order. Sprite paths are left
  // out on purpose: those are what a skin may change.
  std::vector<std::string> out;
  for (platform::GameObject* go : platform::FindObjectsOfType<platform::GameObject>(true)) {
    const platform::Vector3 p = go->transform()->position();
    std::string line = go->name + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (auto* s = go->GetComponent<platform::SpriteRenderer>())
      line += " sprite " + std::to_string(s->size.x) + "x" + std::to_string(s->size.y);
    if (auto* box = go->GetComponent<platform::BoxCollider2D>())
      line += " box " + std::to_string(box->size.x) + "x" + std::to_string(box->size.y);
    out.push_back(line);
  }
  return out;
}

TEST_F(SkinShopsTest, TheBattleShowsTheChosenSkinsAndIsOtherwiseTheSame) {
  auto open = [this] {
    // Set before the load, because the scene is built from this level.
    game::GlobalValue::levelPlaying = 8;  // every slot open
    platform::SceneManager::LoadScene(game::Scenes::Playing);
    Frame();
    Frame();
  };
  open();
  // Taken with the default looks, as the reference for the skinned battle loaded later.
  const std::vector<std::string> plain = Shape();
  auto* look = platform::FindObjectOfType<game::WallLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->pieces[0]->sprite, "sprites/fortress/wall_intact");

  const game::SkinLook& wall = game::SkinData::Loaded().Of(SkinFamily::Fortress)[2];
  const game::SkinLook& quill = game::SkinData::Loaded().Of(SkinFamily::Quill)[1];
  const game::SkinLook& role = game::SkinData::Loaded().Of(SkinFamily::Role)[3];
  // Ownership is written straight to the store, skipping coins and videos. Use refuses an item
  // that isn't owned, so these lines must come before the Use calls.
  Keys::HoltItemSkin.Set(2, 1);
  Keys::QuillItemSkin.Set(1, 1);
  Keys::RunItemSkin.Set(3, 1);
  ASSERT_EQ(Skins::Use(SkinFamily::Fortress, 2), game::SkinUse::Used);
  ASSERT_EQ(Skins::Use(SkinFamily::Quill, 1), game::SkinUse::Used);
  ASSERT_EQ(Skins::Use(SkinFamily::Role, 3), game::SkinUse::Used);
  open();
  EXPECT_EQ(Shape(), plain) << "a skin changes pictures only";

  // The second load replaced the scene, so the earlier WallLook pointer must not be used again.
  look = platform::FindObjectOfType<game::WallLook>();
  for (auto& piece : look->pieces) EXPECT_EQ(piece->sprite, wall.wall[0]);
  game::TheFortrest* fortress = platform::FindObjectOfType<game::TheFortrest>();
  ASSERT_NE(fortress, nullptr);
  // Full health showed wall[0]; at 30% of the maximum the wall moves to wall[1]. A frame has to
  // run before the pieces follow the new health.
  fortress->currentHealth = fortress->maxHealth * 0.3f;  // the skin's own cracked wall
  Frame();
  for (auto& piece : look->pieces) EXPECT_EQ(piece->sprite, wall.wall[1]);
  bool tower = false;
  for (auto* s : platform::FindObjectsOfType<platform::SpriteRenderer>(true)) tower = tower || s->sprite == wall.tower;
  EXPECT_TRUE(tower);
  game::CrossbowController* bow = platform::FindObjectOfType<game::CrossbowController>();
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(bow->transform()->Find("body")->gameObject()->GetComponent<platform::SpriteRenderer>()->sprite,
            quill.crossbow);
  // Animation clips write sprites too. A correct body picture is not enough if a clip still holds
  // the old path, since playing it would bring the default crossbow back.
  const platform::AnimatorController* bowAnim = bow->gameObject()->GetComponent<platform::Animator>()->controller();
  ASSERT_NE(bowAnim, nullptr);
  for (const auto& clip : bowAnim->clips())
    for (const auto& track : clip.tracks)
      for (const std::string& sprite : track.sprites)
        EXPECT_TRUE(sprite == quill.crossbow || sprite == quill.crossbowShot) << clip.name << ": " << sprite;
  platform::GameObject* arrow = game::SpawnSystemHelper::GetNextObject(bow->normalArrow, false);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetComponent<platform::SpriteRenderer>()->sprite, quill.arrow);
  EXPECT_NE(game::SpawnSystemHelper::GetNextObject(bow->freezeArrow, false)->GetComponent<platform::SpriteRenderer>()->sprite,
            quill.arrow) << "boost arrows keep their own looks";

  // Every soldier in the role skin's pictures, and its shot pictures too.
  const std::vector<game::SoldierController*> soldiers = platform::FindObjectsOfType<game::SoldierController>(true);
  // Without this, an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(soldiers.empty());
  for (game::SoldierController* s : soldiers) {
    const std::string& body = s->transform()->Find("body")->gameObject()->GetComponent<platform::SpriteRenderer>()->sprite;
    // rfind with position 0 looks only at the start of the string, so a result of 0 means the path
    // begins with the role skin's prefix.
    EXPECT_EQ(body.rfind(role.soldiers, 0), 0u) << body;
    auto* anim = s->gameObject()->GetComponent<platform::Animator>();
    ASSERT_TRUE(anim && anim->controller()) << s->gameObject()->name;
    for (const auto& clip : anim->controller()->clips())
      for (const auto& track : clip.tracks)
        for (const std::string& sprite : track.sprites)
          EXPECT_EQ(sprite.rfind(role.soldiers, 0), 0u) << clip.name << ": " << sprite;
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
