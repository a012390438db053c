#pragma once
// A small battlefield for the enemy, wave and fortress tests: named collision
// layers, a main camera, a battle controller already in Playing, the pool with
// the floating-text label, the enemy health bar and the coin templates, and a
// way to read the labels shown so far.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "battle/GameManager.h"
#include "enemies/CoinController.h"
#include "enemies/Enemy.h"
#include "enemies/FloatingText.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/SpawnSystemHelper.h"
#include "localisation/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace battle_test {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kFortressLayer = 9;
inline constexpr int kBulletLayer = 10;
inline constexpr int kFortressMask = 1 << kFortressLayer;
inline constexpr int kEnemyMask = 1 << kEnemyLayer;

class BattleTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform::Layers::SetName(kEnemyLayer, "Enemy");
    platform::Layers::SetName(kFortressLayer, "Fortress");
    platform::Layers::SetName(kBulletLayer, "EnemyBullet");
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<platform::Camera>();
    gm = platform::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->State(game::GameState::Playing);
    pool = platform::GameObject::Create("Pool")->AddComponent<game::SpawnSystemHelper>();
    labelTemplate = platform::Templates::Register("UI/FloatingText", [](platform::GameObject& go) {
      platform::GameObject* text = platform::GameObject::Create("Text", go.transform());
      go.AddComponent<game::FloatingText>()->floatingText = text->AddComponent<platform::Text>();
    });
    texts = platform::GameObject::Create("FloatingTexts")->AddComponent<game::FloatingTextManager>();
    texts->FloatingText = labelTemplate;
    game::SpawnSystemHelper::PreloadObject(labelTemplate, kLabels);
    platform::Templates::Register(game::Enemy::kHealthBarTemplate, [](platform::GameObject& go) {
      auto* bar = go.AddComponent<game::HealthBarEnemyNew>();
      auto* bg = platform::GameObject::Create("Background", go.transform())->AddComponent<platform::SpriteRenderer>();
      bg->color = {0, 0, 0, 0.8f};
      platform::GameObject* fill = platform::GameObject::Create("Fill", go.transform());
      bar->backgroundImage = bg;
      bar->barImage = fill->AddComponent<platform::SpriteRenderer>();
      bar->barImage->color = {1, 0, 0, 1};
      bar->healthBar = fill->transform();
    });
  }

  // Texts of the labels handed out so far that are still showing, oldest first.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    auto& copies = pool->instantiatedObjects.at(labelTemplate);
    for (int i = 0; i < pool->poolCursors.at(labelTemplate); ++i)
      if (platform::GameObject* go = copies[static_cast<size_t>(i)].get(); go && go->activeSelf())
        out.push_back(go->GetComponent<game::FloatingText>()->floatingText->text);
    return out;
  }
  game::FloatingText* Label(int i) const {
    return pool->instantiatedObjects.at(labelTemplate)[static_cast<size_t>(i)]->GetComponent<game::FloatingText>();
  }
  void ClearLabels() {
    for (auto& copy : pool->instantiatedObjects.at(labelTemplate))
      if (copy) copy->SetActive(false);
    pool->poolCursors[labelTemplate] = 0;
  }

  // An enemy template: a walking enemy on the enemy layer with its three effect
  // visuals, finished by `configure`; copies get their creation step at the next frame.
  const platform::Template* EnemyKind(const std::string& path,
                                      std::function<void(platform::GameObject&, game::SmartEnemyGrounded&)> configure = {}) {
    return platform::Templates::Register(path, [configure](platform::GameObject& go) {
      go.layer = kEnemyLayer;
      go.AddComponent<platform::CircleCollider2D>(0.5f);
      auto* e = go.AddComponent<game::SmartEnemyGrounded>();
      e->freezeFX = platform::GameObject::Create("FreezeFX", go.transform());
      e->poisonFX = platform::GameObject::Create("PoisonFX", go.transform());
      e->lightningFX = platform::GameObject::Create("LightningFX", go.transform());
      e->soundAggressiveDelayMin = e->soundAggressiveDelayMax = 1000;  // quiet unless a test wants growls
      if (configure) configure(go, *e);
    });
  }
  game::SmartEnemyGrounded* Spawn(const platform::Template* kind, platform::Vector2 at = {}) {
    platform::GameObject* go = platform::Instantiate(kind, {at.x, at.y, 0});
    Frame();  // creation: health bar, walking state
    return go->GetComponent<game::SmartEnemyGrounded>();
  }

  static constexpr int kLabels = 64;
  platform::Camera* camera = nullptr;
  game::GameManager* gm = nullptr;
  game::SpawnSystemHelper* pool = nullptr;
  game::FloatingTextManager* texts = nullptr;
  const platform::Template* labelTemplate = nullptr;
};

}  // namespace battle_test
