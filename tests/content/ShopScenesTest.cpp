// The shops and the small dialogs of the home screen through their real
// templates: what each entry shows and buys, the limit kept inside the
// purchase, coin labels that follow the balance with no home page, the tabs,
// the settings kept in the store, the exit question against the host's
// channel, the language choice, the back key on the home page, and every one
// of them on the screen at each shape in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "content/Content.h"
#include "audio/BKMusic.h"
#include "common/SceneNames.h"
#include "content/HomeScene.h"
#include "content/StartupScenes.h"
#include "panels/BackKey.h"
#include "home/MainPanel.h"
#include "home/PriceTag.h"
#include "home/ShopCover.h"
#include "home/SkinShopPanel.h"
#include "panels/RewardMoment.h"
#include "panels/NotEnoughCoins.h"
#include "home/ShopItems.h"
#include "home/ShopPanels.h"
#include "home/SmallDialogs.h"
#include "panels/UIManager.h"
#include "localisation/LanguageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DeviceLanguage.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace {

using game::UIManager;
using platform::GameObject;
using platform::Prefs;

// The tests open panels through the UIManager, find their widgets by object name and read the
// labels as a player would. The helpers below do the waiting and the searching.
class ShopScenesTest : public content_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // The tests go straight to the panels without passing through the start-up scenes, so the
    // lasting objects are made here.
    game::StartupScenes::EnsurePersistentObjects();
  }
  void TearDown() override {
    // The language and the device's locale are shared by the whole process, so a test that
    // switched to Chinese would otherwise hand it on to the next one.
    game::LanguageManager::mLanguage = game::Language::English;
    platform::DeviceLanguage::Set("en_US");
    HomeTest::TearDown();
  }
  template <class T>
  T* Open() {
    T* p = UIManager::Instance().ShowPanel<T>();
    // Half a second lets the panel finish opening, so a test reads it at rest.
    RunFor(0.5f);
    return p;
  }
  template <class T>
  static T* In(GameObject* root, const std::string& name) {
    // Inactive children are searched too, since widgets on a closed tab are looked up this way.
    // The first match wins when a name occurs twice, and a missing one gives null.
    for (T* c : root->GetComponentsInChildren<T>(true))
      if (c->gameObject()->name == name) return c;
    return nullptr;
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    // Only direct children are looked at, unlike In, so a mark is found on the button asked for
    // and not somewhere deeper.
    for (platform::Transform* c : parent->transform()->children())
      if (c->gameObject()->name == name) return c->gameObject();
    return nullptr;
  }
  static std::string Label(GameObject* root, const std::string& name) {
    // A label is found in two ways: by the text object's own name, or as a child called Text under
    // an object of that name. So asking for a button's name gives the text on it.
    for (platform::Text* t : root->GetComponentsInChildren<platform::Text>(true)) {
      const GameObject* go = t->gameObject();
      const GameObject* parent = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr;
      if (go->name == name || (go->name == "Text" && parent && parent->name == name)) return t->text;
    }
    // A missing label gives a text that no check expects, so the comparison fails and says why,
    // instead of passing as an empty label.
    return "<none>";
  }
  // The channel record the host answers with (JSON).
  void Channel(const std::string& json) {
    // The frame lets the panel that asked handle the answer before the test goes on.
    host->Answer("callChannel", json);
    Frame();
  }
};

TEST_F(ShopScenesTest, TheWallBuysFiveWholeStepsEachAtItsPriceAndTheLimitHoldsInsideThePurchase) {
  Prefs::SetInt("HoltCoins", 10000);
  auto* shop = Open<game::ShopUIPanel>();
  auto* wall = shop->gameObject()->GetComponentInChildren<game::ShopItemUpgrade>(true);
  ASSERT_NE(wall, nullptr);
  const game::Economy::Wall& prices = game::Upgrades::Prices().wall;
  // The test walks through exactly five steps, so a change in the price data has to stop it here
  // and not in a confusing check further down.
  ASSERT_EQ(prices.maxUpgrade, 5);
  ASSERT_LT(prices.StepPrice(0), prices.StepPrice(4)) << "the steps grow dearer";
  EXPECT_EQ(Label(wall->gameObject(), "Owned"), "Current: 0% Health");
  int spent = 0;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Label(wall->gameObject(), "Price"), std::to_string(prices.StepPrice(k))) << "the card shows the next step's";
    EXPECT_EQ(wall->Upgrade(), game::Purchase::Bought);
    spent += prices.StepPrice(k);
  }
  // Five steps make up 100%, so each is worth 20% and three of them 60%.
  EXPECT_EQ(Label(wall->gameObject(), "Owned"), "Current: 60% Health") << "whole percent, whatever the float sum";
  EXPECT_EQ(Label(shop->gameObject(), "Count"), std::to_string(10000 - spent));
  // Short of the fourth step by one coin: nothing bought, nothing charged.
  Prefs::SetInt("HoltCoins", prices.StepPrice(3) - 1);
  EXPECT_EQ(wall->Upgrade(), game::Purchase::NotEnoughCoins);
  // The stored step count must stay put when the coins fall short, as well as the balance.
  EXPECT_EQ(game::Keys::UpgradeStrongWall.Get(), 3);
  Prefs::SetInt("HoltCoins", 10000);
  // Steps are counted from 0, so indexes 3 and 4 are the fourth and fifth, the two still to be
  // bought.
  const int left = 10000 - prices.StepPrice(3) - prices.StepPrice(4);
  wall->Upgrade();
  // The second of these two calls reaches the limit of five.
  wall->Upgrade();
  EXPECT_EQ(Label(wall->gameObject(), "Owned"), "Current: 100% Health");
  EXPECT_EQ(Label(wall->gameObject(), "Price"), "MAX");
  EXPECT_FALSE(wall->upgradeButton->interactable());
  // A stray call past the limit (the button is only the first guard).
  EXPECT_EQ(wall->Upgrade(), game::Purchase::AtLimit);
  EXPECT_EQ(game::Wallet::Coins(), left) << "nothing charged at the limit";
  EXPECT_EQ(game::Keys::UpgradeStrongWall.Get(), 5);
  // The stored value is a sum of five float steps, so it is compared with a small tolerance, while
  // the step count above is exact.
  EXPECT_NEAR(game::Keys::StrongWallExtra.Get(), 1.0f, 1e-5f);
  for (const auto& dot : wall->upgradeDots) EXPECT_EQ(dot->sprite, wall->dotImageOn);
}

TEST_F(ShopScenesTest, ASoldierEntryShowsADotAStepUntilMaxAndItsTotalDamage) {
  Prefs::SetInt("HoltCoins", 10000);
  auto* shop = Open<game::ShopUIPanel>();
  // Every type the battle's slots and the balance campaign know is on sale.
  const auto entries = shop->gameObject()->GetComponentsInChildren<game::ShopCharacterUpgrade>(true);
  const auto& types = game::LoadedContent().soldiers.types;
  // The sizes are asserted before the loop pairs entries with types by index. The loop then also
  // holds the shop to the order of the data.
  ASSERT_EQ(entries.size(), types.size());
  for (size_t k = 0; k < types.size(); ++k) EXPECT_EQ(entries[k]->characterID, types[k].ID);
  game::ShopCharacterUpgrade* archer = nullptr;
  for (auto* e : entries)
    if (e->characterID == "archer") archer = e;
  ASSERT_NE(archer, nullptr);
  // Both the steps and the dots must number five, as there is one dot for each step.
  ASSERT_EQ(archer->UpgradeSteps.size(), 5u);
  EXPECT_EQ(archer->upgradeDots.size(), 5u);
  int total = 0;
  // The card is read before each purchase, so from the second round on it must have refreshed
  // itself after the last one.
  for (const game::UpgradeStep& step : archer->UpgradeSteps) {
    EXPECT_EQ(Label(archer->gameObject(), "Price"), std::to_string(step.price));
    EXPECT_EQ(Label(archer->gameObject(), "Next"), "+" + std::to_string(step.rangeDamageStep));
    EXPECT_EQ(archer->Upgrade(), game::Purchase::Bought);
    total += step.rangeDamageStep;
  }
  EXPECT_EQ(Label(archer->gameObject(), "Price"), "MAX");
  // The label for the next step's damage is switched off at the end, where there is no step left
  // to describe.
  EXPECT_FALSE(archer->upgradeRangeDamageStep->gameObject()->activeSelf()) << "no next step";
  // The card shows the sum of all the steps bought, not the last one.
  EXPECT_EQ(Label(archer->gameObject(), "Owned"), "Extra Damage = " + std::to_string(total));
  EXPECT_EQ(archer->Upgrade(), game::Purchase::AtLimit);
}

// A buy button the coins do not cover is greyed with its price in red, and
// still presses (the player reaches the free coins through it); every card
// follows the balance the moment it changes, whoever changed it.
TEST_F(ShopScenesTest, ABuyButtonGreysWithItsPriceRedWhileTheCoinsFallShortAndFollowsTheBalance) {
  game::ShopCharacterUpgrade* archer = nullptr;
  const int first = game::LoadedContent().soldiers.types.front().UpgradeSteps.front().price;
  // The balance equals the price exactly, which makes this the boundary: having just enough counts
  // as covered.
  Prefs::SetInt("HoltCoins", first);
  auto* shop = Open<game::ShopUIPanel>();
  // The entry is picked by the first type in the data, so its price is the one read above whatever
  // that type's ID is.
  for (auto* e : shop->gameObject()->GetComponentsInChildren<game::ShopCharacterUpgrade>(true))
    if (e->characterID == game::LoadedContent().soldiers.types.front().ID) archer = e;
  auto* wall = shop->gameObject()->GetComponentInChildren<game::ShopItemUpgrade>(true);
  ASSERT_NE(archer, nullptr);
  ASSERT_NE(wall, nullptr);
  ASSERT_GT(wall->coinPrice, first) << "the fixture needs a wall dearer than the first soldier step";
  // The same state is checked in three places, the flag, the button's picture and the label's
  // colour, so none of them can lag behind the others.
  auto looks = [](const game::PriceTag& tag, bool covered) {
    EXPECT_EQ(tag.affordable(), covered);
    EXPECT_EQ(tag.face->sprite, covered ? game::PriceTag::kButton : game::PriceTag::kButtonShort);
    EXPECT_EQ(tag.label->color, covered ? game::PriceTag::kAffordable : game::PriceTag::kShort);
  };
  looks(*archer->priceTag, true);
  looks(*wall->priceTag, false);
  EXPECT_TRUE(wall->upgradeButton->interactable()) << "greyed, not dead";

  // The purchase on one card leaves the next step short, on every card at once.
  EXPECT_EQ(archer->Upgrade(), game::Purchase::Bought);
  EXPECT_EQ(Label(shop->gameObject(), "Count"), "0") << "the counter shows the balance at once";
  EXPECT_EQ(game::RewardMoment::Count(), 1) << "the coins leave the counter";
  looks(*archer->priceTag, false);
  looks(*wall->priceTag, false);
  // A gift from elsewhere (a video, the wheel) brightens them with no call into the shop.
  game::Wallet::Earn(game::Currency::Coins, wall->coinPrice);
  looks(*archer->priceTag, true);
  looks(*wall->priceTag, true);
  // The coin effect needs no help to finish: after two seconds its count is back to zero.
  RunFor(2);
  EXPECT_EQ(game::RewardMoment::Count(), 0) << "the moment ends by itself";
}

// The wall's card and one per soldier type stand in the upgrade tab's row:
// three at their size, centred; more than fit share the tab's width, smaller,
// still evenly apart and all inside it.
TEST_F(ShopScenesTest, TheUpgradeCardsShareTheirRowSmallerWhenMoreTypesThanFit) {
  // The files are read from the shipped assets, so the first case measures the row players really
  // get.
  auto read = [](const char* file) {
    std::ifstream in(content_test::ShippedAssets() / file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  nlohmann::json soldiers = nlohmann::json::parse(read("data/soldiers.json"));
  const size_t shipped = soldiers["types"].size();
  // Three made-up types with a single step each are added at the end of the list, after the
  // shipped ones, so they can be cut off again by position.
  for (const char* id : {"pikeman", "slinger", "mage"})
    soldiers["types"].push_back({{"ID", id}, {"UpgradeSteps", {{{"price", 100}, {"rangeDamageStep", 2}}}}});

  struct Case {
    const char* what;
    size_t types;
  };
  for (const Case c : {Case{"shipped", shipped}, Case{"more", shipped + 3}}) {
    nlohmann::json data = soldiers;
    // The list is cut back to the number the case wants. With the shipped count the three extras
    // go; with three more the range is empty and nothing is erased.
    data["types"].erase(data["types"].begin() + static_cast<std::ptrdiff_t>(c.types), data["types"].end());
    std::string error;
    ASSERT_TRUE(game::RegisterContentFrom(read("data/enemies.json"), read("data/levels/levels.json"), data.dump(),
                                          read("data/economy.json"), error))
        << error;
    // The home scene is registered again after the content, so the shop's template has a card for
    // each type just loaded.
    game::RegisterHomeScene(static_cast<int>(game::LoadedContent().levels.levels.size()));
    auto* shop = Open<game::ShopUIPanel>();
    auto* row = In<platform::LayoutGroup>(shop->gameObject(), "UpgradeTab");
    ASSERT_NE(row, nullptr);
    GameObject* tab = row->gameObject();
    const float width = platform::RectTransform::Of(tab)->sizeDelta().x;
    std::vector<float> left, right;
    for (platform::Transform* card : tab->transform()->children()) {
      auto* r = platform::RectTransform::Of(card->gameObject());
      // A card is scaled without its sizeDelta changing, so the drawn half width needs the scale:
      // 300 wide at a scale of 0.5 reaches 75 to each side of its position.
      const float half = r->sizeDelta().x * card->localScale().x / 2;
      left.push_back(r->anchoredPosition().x - half);
      right.push_back(r->anchoredPosition().x + half);
    }
    // One card more than there are types, because the wall stands in the same row.
    ASSERT_EQ(left.size(), c.types + 1) << c.what;
    EXPECT_GE(left.front(), -width / 2 - 0.01f) << c.what;
    EXPECT_LE(right.back(), width / 2 + 0.01f) << c.what;
    // In a centred row the outer edges are opposite numbers, for example -400 and 400, so their
    // sum is zero.
    EXPECT_NEAR(left.front() + right.back(), 0, 0.01f) << c.what << ": centred";
    for (size_t k = 1; k < left.size(); ++k) {
      // The distance between the first two cards is the measure for all the others. The next check
      // then asks for a real gap, since evenly spaced cards could still overlap.
      EXPECT_NEAR(left[k] - left[k - 1], left[1] - left[0], 0.01f) << c.what << " card " << k;
      EXPECT_GT(left[k], right[k - 1]) << c.what << ": card " << k << " overlaps the one before";
    }
    const float scale = tab->transform()->children().front()->localScale().x;
    if (c.types == shipped) {
      // The comparison is exact on purpose: a row that fits must not be scaled at all, not even
      // slightly.
      EXPECT_EQ(scale, 1) << "three cards keep their size";
    } else {
      EXPECT_LT(scale, 1);
    }
    // The panel is thrown away before the next case, whose shop must be built from the newly
    // registered content.
    UIManager::Reset();
    Frame();
  }
}

TEST_F(ShopScenesTest, ASaveFromWhenTheArchersHadThreeStepsBuysOnFromTheFourth) {
  // Saves keep the steps bought and the damage they added; the steps added
  // since come after them, at their own prices.
  Prefs::SetInt("archerupgradeHealthCurrent", 3);
  // The two saved values are independent: the first key holds the number of steps bought, whatever
  // its name says, and this one the damage they added.
  Prefs::SetInt("archerUpgradeRangeDamage", 13);
  auto* shop = Open<game::ShopUIPanel>();
  game::ShopCharacterUpgrade* archer = nullptr;
  for (auto* e : shop->gameObject()->GetComponentsInChildren<game::ShopCharacterUpgrade>(true))
    if (e->characterID == "archer") archer = e;
  ASSERT_NE(archer, nullptr);
  ASSERT_GT(archer->UpgradeSteps.size(), 3u);
  // Index 3 is the fourth step, the first one this save has not bought.
  const game::UpgradeStep fourth = archer->UpgradeSteps[3];
  EXPECT_EQ(Label(archer->gameObject(), "Price"), std::to_string(fourth.price));
  EXPECT_EQ(Label(archer->gameObject(), "Owned"), "Extra Damage = 13");
  // Dots 0 to 2 are lit and the rest are dark, so the saved count alone decides what the card
  // shows.
  for (size_t k = 0; k < archer->upgradeDots.size(); ++k)
    EXPECT_EQ(archer->upgradeDots[k]->sprite, k < 3 ? archer->dotImageOn : archer->dotImageOff) << "dot " << k;
  Prefs::SetInt("HoltCoins", fourth.price);
  EXPECT_EQ(archer->Upgrade(), game::Purchase::Bought);
  EXPECT_EQ(Prefs::GetInt("HoltCoins", -1), 0);
  // The new step is added to the stored 13. The total is not worked out again from the current
  // step list, so an old save keeps the damage it paid for.
  EXPECT_EQ(Label(archer->gameObject(), "Owned"), "Extra Damage = " + std::to_string(13 + fourth.rangeDamageStep));
}

TEST_F(ShopScenesTest, BoostsAndTheVideoGiftRefreshTheShopsCoinsWithNoHomePage) {
  const int price = game::Upgrades::Prices().Boost(game::ItemType::Lightning).coinPrice;
  Prefs::SetInt("HoltCoins", price);
  // The point of the test is that the labels refresh without the home page, so it must really be
  // absent.
  ASSERT_EQ(UIManager::Instance().GetPanel<game::MainPanel>(), nullptr);
  auto* boosters = Open<game::BoosterPanel>();
  // The popup is put together by hand with a bare object as its panel. The frame below lets the
  // component start before the purchases need it.
  auto* popup = GameObject::Create("Popup")->AddComponent<game::NotEnoughCoins>();
  popup->Panel = GameObject::Create("PopupPanel");
  Frame();
  game::ShopItemReward* lightning = nullptr;
  for (auto* e : boosters->gameObject()->GetComponentsInChildren<game::ShopItemReward>(true))
    if (e->itemType == game::ItemType::Lightning) lightning = e;
  ASSERT_NE(lightning, nullptr);
  // A fresh save starts with three of them, so one purchase makes four.
  EXPECT_EQ(Label(lightning->gameObject(), "Owned"), "Remain: 3");
  EXPECT_EQ(lightning->UseCoin(), game::Purchase::Bought);
  EXPECT_EQ(Label(lightning->gameObject(), "Owned"), "Remain: 4");
  EXPECT_EQ(Label(boosters->gameObject(), "Count"), "0");
  EXPECT_FALSE(popup->Panel->activeSelf());
  // The first purchase spent everything, so the second is turned down and is what brings up the
  // popup.
  EXPECT_EQ(lightning->UseCoin(), game::Purchase::NotEnoughCoins);
  EXPECT_TRUE(popup->Panel->activeSelf());
  // Two calls but one purchase: the stored count stays at 4.
  EXPECT_EQ(game::Keys::ItemLightning.Get(), 4);

  // The gift button's video, answered after the shop closed and opened again.
  auto* gift = GameObject::Create("Gift")->AddComponent<game::GiftVideoAd>();
  gift->WatchVideoAd();
  ASSERT_NE(host->Last("TestADShowVideo"), nullptr);
  // The text sent with the request names what the video is for.
  EXPECT_EQ(host->Last("TestADShowVideo")->text, "buy");
  host->Answer("callMsg", "true");
  Frame();
  // The balance was 0 before the video, so it must now equal the reward exactly; a reward paid
  // twice would show.
  EXPECT_EQ(game::Wallet::Coins(), game::GiftVideoAd::Reward());
  EXPECT_EQ(Label(boosters->gameObject(), "Count"), std::to_string(game::GiftVideoAd::Reward()));
}

TEST_F(ShopScenesTest, TheShopStopsTimeAndItsTabsSwitchOnlyForTheirOwnContent) {
  auto* shop = Open<game::ShopUIPanel>();
  // The open shop holds the game's time at 0. The end of the test checks that closing it sets time
  // going again.
  EXPECT_EQ(platform::Time::timeScale(), 0);
  auto* tabs = shop->gameObject()->GetComponent<game::ShopManager>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->upgradeBut->sprite, tabs->buttonActiveImage);
  EXPECT_EQ(tabs->buyCoinBut->sprite, tabs->buttonInActiveImage);
  host->ClearSent();
  // An object that is not one of the shop's tabs must leave the tab pictures as they are.
  tabs->SwichPanel(GameObject::Create("NotATab"));
  EXPECT_EQ(tabs->upgradeBut->sprite, tabs->buttonActiveImage) << "unchanged";
  EXPECT_EQ(host->Count("ADShowNative"), 1u) << "the ad moment comes anyway";
  In<platform::Button>(shop->gameObject(), "FreeCoinsTab")->onClick.Invoke();
  EXPECT_EQ(tabs->buyCoinBut->sprite, tabs->buttonActiveImage);
  EXPECT_EQ(tabs->upgradeBut->sprite, tabs->buttonInActiveImage);
  // Panel 0 is the upgrade tab and panel 1 the free coins, and exactly one of the two may be
  // active.
  EXPECT_TRUE(tabs->shopPanels[1]->activeSelf());
  EXPECT_FALSE(tabs->shopPanels[0]->activeSelf());
  shop->Back();
  // The wait covers the closing, so by then the panel has gone and time is running.
  RunFor(0.7f);
  EXPECT_EQ(platform::Time::timeScale(), 1);
  EXPECT_EQ(UIManager::Instance().GetPanel<game::ShopUIPanel>(), nullptr);
}

TEST_F(ShopScenesTest, TheVolumesAreStoredAppliedAndReadBack) {
  game::BKMusic* music = game::BKMusic::Instance();
  ASSERT_NE(music, nullptr);
  auto* settings = Open<game::SettingPanel>();
  EXPECT_EQ(settings->musicSlider->value(), 1.0f) << "a fresh install";
  EXPECT_EQ(settings->soundSlider->value(), 1.0f);
  // The two sliders get different values, so a mix-up of the two stored keys would show.
  settings->soundSlider->SetValue(0.3f);
  settings->musicSlider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GameSoundValue", -1), 0.3f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GameMusicValue", -1), 0.6f);
  EXPECT_FLOAT_EQ(music->bkSource->volume, 0.6f) << "the music follows at once";
  settings->closeBtn->onClick.Invoke();
  RunFor(0.7f);
  // The old panel must be gone first; otherwise the reopened one could be the same object, still
  // holding its sliders, and the store would not be tested.
  ASSERT_EQ(UIManager::Instance().GetPanel<game::SettingPanel>(), nullptr);
  settings = Open<game::SettingPanel>();
  EXPECT_FLOAT_EQ(settings->soundSlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.6f);
}

TEST_F(ShopScenesTest, TheAddressLineFollowsTheChannelInTheLanguageSet) {
  // Each case pairs a language with an answer. The label in front of the address depends on the
  // language, the address is shown as it came, and showMail set to false hides the line even
  // though an address is given.
  struct Case {
    game::Language language;
    std::string channel;
    bool shown;
    std::string text;
  } cases[] = {
      {game::Language::Chinese, R"({"showMail": true, "mail": "help@fort.example"})", true,
       "客服邮箱:help@fort.example"},
      {game::Language::English, R"({"showMail": true, "mail": "help@fort.example"})", true, "Email:help@fort.example"},
      {game::Language::English, R"({"showMail": false, "mail": "help@fort.example"})", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // The language is set before the panel opens, so the panel is built in it.
    game::LanguageManager::mLanguage = c.language;
    auto* settings = Open<game::SettingPanel>();
    EXPECT_FALSE(settings->email->gameObject()->activeSelf()) << "hidden until the channel answers";
    Channel(c.channel);
    EXPECT_EQ(settings->email->gameObject()->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(settings->email->text, c.text);
    }
    // Each case needs a new panel, which starts with the line hidden again.
    UIManager::Instance().HidePanel<game::SettingPanel>();
    RunFor(0.7f);
  }
}

TEST_F(ShopScenesTest, TheExitQuestionAsksTheChannelAndGoesAtOnceWhenTheHostQuits) {
  UIManager& ui = UIManager::Instance();
  // The host's own quit: the dialog never shows and is gone at once, so the
  // button works again when the player stays in the game.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    host->ClearSent();
    // The panel exists from here on but stays inactive until the channel has answered.
    auto* exit = ui.ShowPanel<game::ExitPanel>();
    Frame();
    EXPECT_FALSE(exit->gameObject()->activeSelf()) << "nothing before the answer";
    EXPECT_EQ(host->Count("onChannelInfo"), 1u);
    // The host handles the exit itself in this case, so the answer leads to one quit request and
    // to the removal of the panel in the same step, with no closing time to wait for.
    Channel(R"({"showExit": false})");
    EXPECT_EQ(host->Count("ADShowQuit"), 1u);
    EXPECT_EQ(ui.GetPanel<game::ExitPanel>(), nullptr);
  }
  // The game's own question.
  host->ClearSent();
  auto* exit = ui.ShowPanel<game::ExitPanel>();
  // With this answer the panel appears instead, and nothing is sent until the player chooses.
  Channel(R"({"showExit": true})");
  RunFor(0.5f);
  EXPECT_TRUE(exit->gameObject()->activeInHierarchy());
  EXPECT_EQ(host->Count("ADShowQuit"), 0u);
  exit->noBtn->onClick.Invoke();
  RunFor(0.7f);
  EXPECT_EQ(ui.GetPanel<game::ExitPanel>(), nullptr);
  EXPECT_EQ(host->Count("ADShowQuit"), 0u) << "staying quits nothing";
  exit = ui.ShowPanel<game::ExitPanel>();
  // The panel was opened anew, so it asks the channel again and needs a second answer.
  Channel(R"({"showExit": true})");
  RunFor(0.5f);
  exit->yesBtn->onClick.Invoke();
  // The record was last cleared before the question was first shown, so this one request comes
  // from the yes button and not from the earlier no.
  EXPECT_EQ(host->Count("ADShowQuit"), 1u);
}

TEST_F(ShopScenesTest, TheLanguageChoiceIsStoredAndTheHomeIsBuiltAgainInIt) {
  // The device is set to English so that going back to the device's choice at the end has a known
  // result, different from Chinese.
  platform::DeviceLanguage::Set("en_US");
  platform::SceneManager::LoadScene(game::Scenes::Menu);
  RunFor(0.5f);
  Channel("");  // the home page's channel request
  auto* settings = Open<game::SettingPanel>();
  // Nothing has been chosen yet, so the choice is left to the device.
  EXPECT_EQ(game::LanguageManager::Choice(), game::LanguageManager::kDeviceChoice);
  settings->languageChinese->onClick.Invoke();
  RunFor(0.5f);
  // The default of -9 is no valid choice, so a key that was never written cannot pass for the
  // stored 1.
  EXPECT_EQ(Prefs::GetInt(game::LanguageManager::kChoiceKey, -9), 1);
  EXPECT_EQ(game::LanguageManager::mLanguage, game::Language::Chinese);
  EXPECT_EQ(game::LanguageManager::StartLanguage(), game::Language::Chinese) << "the next run starts in it";
  // The home is built again on a change of language, so the panels are fetched anew; pointers
  // taken before the click may be stale. The settings are fetched again below for the same reason.
  auto* main = UIManager::Instance().GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Label(In<platform::Button>(main->gameObject(), "Play")->gameObject(), "Caption"), "开始")
      << "the home page in Chinese at once";
  settings = UIManager::Instance().GetPanel<game::SettingPanel>();
  ASSERT_NE(settings, nullptr) << "the settings are back over it";
  // The mark shows on the language chosen, also on the panel that was rebuilt.
  EXPECT_TRUE(Child(settings->languageChinese->gameObject(), "Mark")->activeSelf());
  settings->languageDevice->onClick.Invoke();
  RunFor(0.5f);
  // Going back to the device removes the key. Storing today's language instead would pin it and
  // ignore later changes of the device.
  EXPECT_FALSE(Prefs::HasKey(game::LanguageManager::kChoiceKey)) << "the device decides again";
  EXPECT_EQ(game::LanguageManager::mLanguage, game::Language::English);
}

// Under a shop the home page keeps only its backdrop (and the hero behind the
// board): nothing of it peeks out round the frame. A button the channel keeps
// hidden stays hidden when the shop goes, and the skin shops' tabs, which swap
// one shop for another, leave the page covered until the last one has gone.
TEST_F(ShopScenesTest, TheHomePageStepsAsideUnderAShopAndComesBackAsItWas) {
  platform::SceneManager::LoadScene(game::Scenes::Menu);
  RunFor(0.5f);
  // This answer decides which buttons the page shows: the exit button appears, the logout button
  // stays hidden. Both states are needed for the comparison after the shop closes.
  Channel(R"({"showExit": true})");
  UIManager& ui = UIManager::Instance();
  game::MainPanel* main = ui.GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->coinsBtn->gameObject()->activeSelf());
  ASSERT_TRUE(main->exitBtn->gameObject()->activeSelf());
  ASSERT_FALSE(main->logoutBtn->gameObject()->activeSelf()) << "the channel keeps it hidden";
  for (const bool skins : {false, true}) {
    if (skins) {
      ui.ShowPanel<game::SkinShopPanel>();
      // The cover must hold through the swap. If the first shop's leaving uncovered the page, the
      // buttons would come back under the second shop.
      ui.HidePanel<game::SkinShopPanel>();  // a tab: one shop for the other in one frame
      ui.ShowPanel<game::ShopPanel>();
    } else {
      ui.ShowPanel<game::ShopUIPanel>();
    }
    RunFor(0.5f);
    EXPECT_TRUE(game::ShopCover::Covered());
    // The whole hierarchy is asked here, so it does not matter whether the button or one of its
    // parents was switched off.
    for (const auto* b : {&main->coinsBtn, &main->brawnBtn, &main->exitBtn, &main->playBtn, &main->shopBtn})
      EXPECT_FALSE((*b)->gameObject()->activeInHierarchy()) << (*b)->gameObject()->name;
    if (skins) ui.HidePanel<game::ShopPanel>();
    else ui.HidePanel<game::ShopUIPanel>();
    // The page returns only after the shop has closed, so the closing time is waited out first.
    RunFor(0.7f);
    EXPECT_FALSE(game::ShopCover::Covered());
    EXPECT_TRUE(main->coinsBtn->gameObject()->activeSelf());
    EXPECT_TRUE(main->exitBtn->gameObject()->activeSelf());
    // Switching every button back on would fail here: the page must restore what it had and not a
    // fixed set.
    EXPECT_FALSE(main->logoutBtn->gameObject()->activeSelf()) << "what was hidden stays hidden";
  }
}

TEST_F(ShopScenesTest, TheBackKeyOnTheHomePage) {
  platform::SceneManager::LoadScene(game::Scenes::Menu);
  RunFor(0.5f);
  // The home page's own request is answered first, so the next answer belongs to the exit
  // question.
  Channel("");
  UIManager& ui = UIManager::Instance();
  // No dialog: the exit question (once the channel allows it).
  ASSERT_TRUE(game::BackKey::Press());
  Channel(R"({"showExit": true})");
  RunFor(0.5f);
  ASSERT_NE(ui.GetPanel<game::ExitPanel>(), nullptr);
  EXPECT_TRUE(ui.GetPanel<game::ExitPanel>()->gameObject()->activeInHierarchy());
  // The exit question open: back closes it, and asks nothing more.
  host->ClearSent();
  // With the question already open the key closes it, and the check below shows that no new
  // request goes to the channel.
  game::BackKey::Press();
  RunFor(0.7f);
  EXPECT_EQ(ui.GetPanel<game::ExitPanel>(), nullptr);
  EXPECT_EQ(host->Count("onChannelInfo"), 0u);
  // A dialog open: back closes it, no exit question.
  ui.ShowPanel<game::SettingPanel>();
  RunFor(0.5f);
  game::BackKey::Press();
  RunFor(0.7f);
  EXPECT_EQ(ui.GetPanel<game::SettingPanel>(), nullptr);
  EXPECT_EQ(ui.GetPanel<game::ExitPanel>(), nullptr);
  // The shop with its popup in front: the popup first, then the shop.
  ui.ShowPanel<game::BoosterPanel>();
  RunFor(0.5f);
  // The popup is raised directly, without a failed purchase, since only the order of closing
  // matters here.
  game::NotEnoughCoins::Instance()->ShowUp();
  game::BackKey::Press();
  // One frame is enough: the popup goes at once, and a longer wait could hide a shop that had
  // started to close as well.
  Frame();
  EXPECT_FALSE(game::NotEnoughCoins::Instance()->Panel->activeSelf());
  EXPECT_NE(ui.GetPanel<game::BoosterPanel>(), nullptr);
  // A panel on its way out may still be found by GetPanel, so finding it is not enough; it must
  // not have begun to hide.
  EXPECT_FALSE(ui.GetPanel<game::BoosterPanel>()->isHiding());
  game::BackKey::Press();
  RunFor(0.7f);
  EXPECT_EQ(ui.GetPanel<game::BoosterPanel>(), nullptr);
  EXPECT_EQ(ui.GetPanel<game::ExitPanel>(), nullptr);
}

TEST_F(ShopScenesTest, TheWobbleSwingsTo20DegreesAndBackForEverWhilePaused) {
  auto* wobble = GameObject::Create("Button")->AddComponent<game::AdBtnAnime>();
  // One swing takes half a second, so a lap there and back takes one second.
  wobble->fadeTime = 0.5f;
  platform::TimeScale::SetRunning(0);  // real time: it swings over a paused game
  Frame();
  float high = 0;
  // Three laps show that the motion repeats and does not stop after the first return.
  for (int lap = 0; lap < 3; ++lap) {
    RunFor(0.5f);
    high = std::max(high, wobble->transform()->localEulerZ());
    // Frames do not land exactly on the turning point, so the angle may be up to 1.5 degrees off.
    EXPECT_NEAR(wobble->transform()->localEulerZ(), 20, 1.5f) << lap;
    RunFor(0.5f);
    EXPECT_NEAR(wobble->transform()->localEulerZ(), 0, 1.5f) << lap;
  }
  // The highest angle seen at the turns must not go past 20, apart from rounding.
  EXPECT_LE(high, 20.01f);
}

using content_test::Overflowing;

// What the phones' shapes show wrong today, for the layout work to strike off
// as it mends them (see content_test::ExpectPhoneProblems).
const std::vector<std::string> kPhoneProblems = {
};

TEST_F(ShopScenesTest, EveryShopAndDialogFitsTheScreensInBothLanguages) {
  // Eight digits of coins make the counter about as wide as it will get, so a label that is too
  // narrow shows up.
  Prefs::SetInt("HoltCoins", 99999999);
  std::vector<content_test::Shape> shapes = content_test::kShapes;
  // The list is copied before the extra 4:3 shape goes in at the third place, so the shared one
  // stays unchanged for other tests.
  shapes.insert(shapes.begin() + 2, content_test::Shape{960, 720});
  std::vector<std::string> phoneProblems;
  for (game::Language language : {game::Language::English, game::Language::Chinese}) {
    for (const content_test::Shape& shape : shapes) {
      const std::string where = shape.Name() + (language == game::Language::Chinese ? " zh" : " en");
      shape.Apply();
      // Both the shape and the language are set before the panels open, since the layout and the
      // texts are made when they are built.
      game::LanguageManager::mLanguage = language;
      UIManager& ui = UIManager::Instance();
      // The desktop's shapes fit; a phone's get every problem listed.
      auto check = [&](const char* what) {
        // A full second lets the panel come to rest, so nothing is measured halfway through its
        // opening.
        RunFor(1.0f);
        GameObject* root = ui.canvasTrans()->gameObject();
        if (!shape.phone) {
          // Comparing with an empty list makes a failure print the names of the objects that stick
          // out.
          EXPECT_EQ(Overflowing(root), std::vector<std::string>{}) << where << " " << what;
        } else {
          for (const std::string& p : Overflowing(root)) phoneProblems.push_back(where + " " + what + ": " + p);
          // Phones are checked for misplaced objects as well as for overflow. The findings are
          // gathered with shape, language and panel in front, and judged together at the end.
          for (const std::string& p : content_test::Misplaced(root))
            phoneProblems.push_back(where + " " + what + ": " + p);
        }
        // The panel is removed at once, so the next one is measured alone on the canvas.
        UIManager::Reset();
        Frame();
      };
      Channel(R"({"showExit": true, "showMail": true, "mail": "customer.service@fortress.example"})");
      ui.ShowPanel<game::ShopUIPanel>();
      check("shop");
      // The check before this removed the shop, so it is opened again to reach its second tab.
      auto* shop = ui.ShowPanel<game::ShopUIPanel>();
      RunFor(0.5f);
      In<platform::Button>(shop->gameObject(), "FreeCoinsTab")->onClick.Invoke();
      check("free coins");
      ui.ShowPanel<game::BoosterPanel>();
      check("boosters");
      ui.ShowPanel<game::SettingPanel>();
      // The address line is hidden until an answer comes, so a long address is sent to have the
      // line measured at its widest.
      Channel(R"({"showMail": true, "mail": "customer.service@fortress.example"})");
      check("settings");
      ui.ShowPanel<game::ExitPanel>();
      // Without this answer the exit panel stays inactive and there would be nothing to measure.
      Channel(R"({"showExit": true})");
      check("exit");
      ui.ShowPanel<game::LogoutPanel>();
      check("logout");
      ui.ShowPanel<game::UnlockPanel>();
      check("unlock");
    }
  }
  // The shapes change the safe area for the whole process, so it is cleared before the test ends.
  platform::Screen::SetSafeArea({});
  content_test::ExpectPhoneProblems(phoneProblems, kPhoneProblems);
  // The logged errors are checked once at the end, covering every panel, shape and language run
  // above.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
