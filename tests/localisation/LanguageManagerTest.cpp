// The language choice and the screen texts and pictures that follow it.
#include <gtest/gtest.h>

#include "../battle/GameTest.h"
#include "localisation/LanguageImageComponent.h"
#include "localisation/LanguageManager.h"
#include "localisation/LanguageTextComponent.h"
#include "localisation/LineBreaks.h"
#include "platform/core/DeviceLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using game::Language;
using game::LanguageManager;
using game::LanguageTextComponent;
using platform::GameObject;

// The chosen language is a static of LanguageManager, so tests can set it directly without making
// a manager, or set the device language and let a new manager choose.
class LanguageTest : public game_test::GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();  // the manager goes with the engine, the language chosen with the game's reset
    // A manager made by a later test would otherwise read the "zh_TW" or "ja" left here.
    platform::DeviceLanguage::Set("en_US");
  }
  // The language is settled by the time this returns; callers read mLanguage without running a
  // frame.
  LanguageManager* MakeManager() { return GameObject::Create("Language")->AddComponent<LanguageManager>(); }
  // A label with both versions on an object made inactive or active.
  LanguageTextComponent* MakeLabel(const char* chinese, const char* english, bool active = true) {
    GameObject* go = GameObject::Create("Label");
    go->SetActive(active);
    go->AddComponent<platform::Text>()->text = "placeholder";
    auto* c = go->AddComponent<LanguageTextComponent>();
    c->ChineseText = chinese;
    c->EnglishText = english;
    if (active) {  // as a scene would, switch the label on once its versions are set
      // Enabling is what writes the text. The component was added to an active object before its
      // versions were set, so it has to be enabled again to pick them up.
      go->SetActive(false);
      go->SetActive(true);
    }
    return c;
  }
  std::string Shown(LanguageTextComponent* c) { return c->GetComponent<platform::Text>()->text; }
};

TEST_F(LanguageTest, DeviceLanguageChoosesChineseOrEnglish) {
  struct Case {
    const char* locale;
    Language expected;
  };
  // Only the part before "_" or "-" counts, in either case: "ZH_cn" and "zh-Hans_HK" are Chinese,
  // while "zha" is a different language that merely starts the same. An empty locale falls to
  // English.
  const Case cases[] = {{"zh_TW", Language::Chinese}, {"zh_CN", Language::Chinese}, {"zh-Hant", Language::Chinese},
                        {"zh-Hans_HK", Language::Chinese}, {"zh", Language::Chinese}, {"ZH_cn", Language::Chinese},
                        {"ja", Language::English},         {"en_US", Language::English}, {"zha", Language::English},
                        {"", Language::English}};
  for (const Case& c : cases) EXPECT_EQ(LanguageManager::FromLocale(c.locale), c.expected) << c.locale;
}

TEST_F(LanguageTest, TheFirstManagerFixesTheLanguageAndASecondRemovesItself) {
  platform::DeviceLanguage::Set("zh_TW");
  LanguageManager* first = MakeManager();
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
  EXPECT_TRUE(LanguageManager::isLoad);
  EXPECT_EQ(game::Tr("确定", "OK"), std::string("确定"));
  // "ja" would mean English, so Chinese surviving below shows that the second manager did not
  // choose again.
  platform::DeviceLanguage::Set("ja");
  LanguageManager* second = MakeManager();
  // Taken before the frame in which the object goes; a handle can be tested afterwards, a raw
  // pointer could not.
  platform::Handle<GameObject> secondObject = second->gameObject();
  Frame();
  EXPECT_FALSE(secondObject);
  EXPECT_TRUE(first->alive());
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
}

TEST_F(LanguageTest, ManagerSurvivesSceneLoadsAndSwitchesTheNewScene) {
  platform::DeviceLanguage::Set("zh_CN");
  MakeManager();
  LanguageTextComponent* label = nullptr;
  // The panel is inactive, so the label is never enabled and cannot switch itself. The text can
  // only come from the manager reaching inactive objects at the load.
  LoadScene("Menu", 2, [&](platform::Scene&) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);  // not shown yet
    GameObject* go = GameObject::Create("Title", panel->transform());
    go->AddComponent<platform::Text>();
    label = go->AddComponent<LanguageTextComponent>();
    label->ChineseText = "开始";
    label->EnglishText = "Start";
  });
  EXPECT_EQ(platform::FindObjectsOfType<LanguageManager>(true).size(), 1u);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(Shown(label), "开始");  // switched at the load, before the panel is first shown
}

TEST_F(LanguageTest, CorrectionTableFixesChineseVersions) {
  struct Case {
    const char* written;
    const char* shown;
  };
  // A table entry must match the whole text: "范围" is replaced, "范围外" is left as it is.
  const Case cases[] = {{"对", "确定"}, {"不", "取消"}, {"加载", "加载中"}, {"戏", "开始"},
                        {"附件", "配件"}, {"范围", "开始射击"}, {"范围外", "范围外"}};
  LanguageManager::mLanguage = Language::Chinese;
  for (const Case& c : cases) EXPECT_EQ(Shown(MakeLabel(c.written, "x")), c.shown) << c.written;
  // The same Chinese text with English chosen: the correction does not touch the English version.
  LanguageManager::mLanguage = Language::English;
  EXPECT_EQ(Shown(MakeLabel("范围", "Range")), "Range");
}

TEST_F(LanguageTest, LineBreaksAreShownAsLines) {
  EXPECT_EQ(game::WithLineBreaks("Tap*to shoot"), "Tap\nto shoot");
  // The raw string holds a backslash and an n as two characters, and both forms of break become a
  // real line end. In the next case a backslash before another letter, or at the very end, stays.
  EXPECT_EQ(game::WithLineBreaks(R"(one\ntwo*three)"), "one\ntwo\nthree");
  EXPECT_EQ(game::WithLineBreaks(R"(back\slash\)"), R"(back\slash\)");
  LanguageManager::mLanguage = Language::English;
  EXPECT_EQ(Shown(MakeLabel("开始*射击", "Start*shooting")), "Start\nshooting");
}

TEST_F(LanguageTest, AMissingVersionLeavesTheTextAlone) {
  LanguageManager::mLanguage = Language::English;
  LanguageTextComponent* c = MakeLabel("中文", "English");
  // An unset version differs from an empty one: switching to it keeps the text already shown, here
  // "English", and does not blank the label.
  c->EnglishText.reset();
  c->ChangLanguage(Language::English);
  EXPECT_EQ(Shown(c), "English");
  c->ChangLanguage(Language::Chinese);
  EXPECT_EQ(Shown(c), "中文");
}

TEST_F(LanguageTest, PicturesSwitchThroughTheManager) {
  LanguageManager::mLanguage = Language::Chinese;
  GameObject* go = GameObject::Create("Title");
  auto* image = go->AddComponent<platform::Image>();
  auto* c = go->AddComponent<game::LanguageImageComponent>();
  c->ChineseSprite = "ui/title_cn";
  c->EnglishSprite = "ui/title_en";
  LanguageManager::ChangLanguge();
  EXPECT_EQ(image->sprite, "ui/title_cn");
  // Setting the static alone changes nothing on screen; pictures wait for ChangLanguge.
  LanguageManager::mLanguage = Language::English;
  go->SetActive(false);
  go->SetActive(true);  // enabling alone does not switch a picture
  EXPECT_EQ(image->sprite, "ui/title_cn");
  LanguageManager::ChangLanguge();
  EXPECT_EQ(image->sprite, "ui/title_en");
}

TEST_F(LanguageTest, StoreClearingKeyWorksOnlyInADeveloperRun) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer run" : "player run");
    Restart(dev);
    MakeManager();
    Frame();
    platform::Prefs::SetInt("HoltCoins", 50);
    // The key press is seen during the next frame and released after it, so the press does not
    // carry into the second round. The saved value must survive in the player run and be gone in
    // the developer run.
    platform::Input::SimulateKeyDown(platform::KeyCode::R);
    Frame();
    platform::Input::SimulateKeyUp(platform::KeyCode::R);
    EXPECT_EQ(platform::Prefs::HasKey("HoltCoins"), !dev);
  }
}

}  // namespace
