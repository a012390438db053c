// World-space texts follow the language too. Kept apart from the screen text
// tests: the world text and screen text headers are not meant to meet.
#include <gtest/gtest.h>

#include "../battle/GameTest.h"
#include "localisation/LanguageManager.h"
#include "localisation/LanguageTextMeshComponent.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace {

using game::Language;
using game::LanguageManager;

class LanguageTextMeshTest : public game_test::GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    LanguageManager::mLanguage = Language::English;
  }
};

TEST_F(LanguageTextMeshTest, WorldTextSwitchesWhenEnabledAndThroughTheManager) {
  LanguageManager::mLanguage = Language::Chinese;
  platform::GameObject* go = platform::GameObject::Create("Hint");
  go->SetActive(false);
  auto* mesh = go->AddComponent<platform::TextMesh>();
  auto* c = go->AddComponent<game::LanguageTextMeshComponent>();
  c->ChineseText = "拖动*投掷";
  c->EnglishText = "Drag*to throw";
  go->SetActive(true);
  EXPECT_EQ(mesh->text, "拖动\n投掷");
  LanguageManager::mLanguage = Language::English;
  LanguageManager::ChangLanguge();
  EXPECT_EQ(mesh->text, "Drag\nto throw");
}

}  // namespace
