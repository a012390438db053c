#pragma once
// The battlefield of the arsenal tests: an enemy layer, a main camera at the
// origin showing 10 units of height, the battle controller in Playing, the
// pool with the floating labels, a sound service, a scripted host that records
// the ad moments, and a damage receiver that records its hits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameTest.h"
#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "common/ICanTakeDamage.h"
#include "enemies/FloatingText.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "localisation/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace arsenal_test {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kEnemyMask = 1 << kEnemyLayer;

// Records every hit it takes.
class Dummy : public platform::Component, public game::ICanTakeDamage {
 public:
  struct Hit {
    float damage;
    platform::Vector2 point;
    platform::GameObject* instigator;  // compared only: it may be gone by the time a test looks
    game::WeaponEffect* record;
    game::WEAPON_EFFECT forced;
  };
  std::vector<Hit> hits;
  void TakeDamage(float damage, platform::Vector2, platform::Vector2 hitPoint, platform::GameObject* instigator,
                  game::BODYPART, game::WeaponEffect* weaponEffect, game::WEAPON_EFFECT forceEffect) override {
    hits.push_back({damage, hitPoint, instigator, weaponEffect, forceEffect});
  }
};

class ArsenalTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform::Layers::SetName(kEnemyLayer, "Enemy");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<platform::Camera>();  // at the origin, 10 units high
    gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->State(game::GameState::Playing);
    pool = GameObject::Create("Pool")->AddComponent<game::SpawnSystemHelper>();
    labelTemplate = platform::Templates::Register("UI/FloatingText", [](GameObject& go) {
      GameObject* text = GameObject::Create("Text", go.transform());
      go.AddComponent<game::FloatingText>()->floatingText = text->AddComponent<platform::Text>();
    });
    texts = GameObject::Create("FloatingTexts")->AddComponent<game::FloatingTextManager>();
    texts->FloatingText = labelTemplate;
    game::SpawnSystemHelper::PreloadObject(labelTemplate, kLabels);
    sounds = platform::GameObject::Create("Sounds")->AddComponent<game::SoundManager>();
  }

  using GameObject = platform::GameObject;

  // The game's services plus a scripted host that records what the game sends.
  platform::StandardSystemsOptions Services() override {
    platform::StandardSystemsOptions o = GameTest::Services();
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    o.host = std::move(channel);
    return o;
  }

  // Texts of the labels handed out so far that are still showing, oldest first.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    auto& copies = pool->instantiatedObjects.at(labelTemplate);
    for (int i = 0; i < pool->poolCursors.at(labelTemplate); ++i)
      if (GameObject* go = copies[static_cast<size_t>(i)].get(); go && go->activeSelf())
        out.push_back(go->GetComponent<game::FloatingText>()->floatingText->text);
    return out;
  }
  game::FloatingText* Label(int i) const {
    return pool->instantiatedObjects.at(labelTemplate)[static_cast<size_t>(i)]->GetComponent<game::FloatingText>();
  }

  // A receiver on the enemy layer with a circle collider of `radius` at `at`.
  Dummy* Enemy(platform::Vector2 at, float radius = 0.5f, const std::string& name = "Enemy") {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->layer = kEnemyLayer;
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<platform::CircleCollider2D>(radius);
    return go->AddComponent<Dummy>();
  }

  // Where the camera shows a world point, and the pointer put there.
  platform::Vector2 ScreenOf(platform::Vector2 world) const {
    platform::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void PointerAt(platform::Vector2 world) { platform::Input::SimulatePointerMove(ScreenOf(world)); }

  // Ad moments the game announced with this placement code.
  size_t AdMoments(std::string_view code) const {
    size_t n = 0;
    for (auto& m : host->sent())
      if (m.name == "ADShowNative" && m.text == code) ++n;
    return n;
  }
  size_t Plays(std::string_view clip) { return recorder().Count(platform::AudioEventKind::PlayOneShot, clip); }

  static constexpr int kLabels = 16;
  platform::Camera* camera = nullptr;
  game::GameManager* gm = nullptr;
  game::SpawnSystemHelper* pool = nullptr;
  game::FloatingTextManager* texts = nullptr;
  const platform::Template* labelTemplate = nullptr;
  platform::ScriptedHost* host = nullptr;
  game::SoundManager* sounds = nullptr;
};

}  // namespace arsenal_test
