#include "content/EffectTemplates.h"

#include <map>
#include <string>
#include <utility>

#include "content/BattleArt.h"
#include "content/RisingLabel.h"
#include "content/UiBuilder.h"
#include "enemies/AutoDisableParticleSystemHelper.h"
#include "enemies/CoinController.h"
#include "enemies/FloatingText.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SortingOrderLayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"

namespace game::Effects {

using platform::Color;
using platform::GameObject;
using platform::ParticleSettings;
using platform::Vector2;

std::shared_ptr<const platform::AnimatorController> ControllerOr(std::string_view path, std::string_view name,
                                                                 std::string_view fallbackJson) {
  if (platform::Assets::Resolve(path, {".json"})) {
    if (auto c = platform::Animator::LoadController(path)) return c;
  }
  static std::map<std::string, std::shared_ptr<const platform::AnimatorController>, std::less<>> builtIn;
  auto it = builtIn.find(name);
  if (it != builtIn.end()) return it->second;
  std::string error;
  auto c = platform::AnimatorController::Parse(fallbackJson, std::string(name), &error);
  if (!c) platform::Log::Errorf("built-in animator \"{}\": {}", name, error);
  builtIn.emplace(std::string(name), c);
  return c;
}

namespace {

// A one-shot burst of dots or sprites that switches itself off once it has died out.
struct Burst {
  int count = 10;
  Vector2 lifetime{0.3f, 0.5f};
  Vector2 speed{1.5f, 3.5f};
  float angle = 90;
  float spread = 360;
  float radius = 0;
  Vector2 size{0.06f, 0.12f};
  Color color{1, 1, 1, 1};
  Color color2{1, 1, 1, 1};
  Vector2 gravity{0, 0};
  float drag = 0;
  bool shrink = true;
  const char* sprite = "";
  int order = 0;
};

ParticleSettings SettingsOf(const Burst& b) {
  ParticleSettings s;
  s.duration = 0.1f;
  s.bursts = {{0, b.count}};
  s.maxParticles = b.count;
  s.lifetime = {b.lifetime.x, b.lifetime.y};
  s.speed = {b.speed.x, b.speed.y};
  s.angle = b.angle;
  s.spread = b.spread;
  s.radius = b.radius;
  s.size = {b.size.x, b.size.y};
  s.rotation = {0, 360};
  s.color = b.color;
  s.color2 = b.color2;
  s.gravity = b.gravity;
  s.drag = b.drag;
  if (b.shrink) s.sizeOverLife = {{0, 1}, {1, 0.2f}};
  s.colorOverLife = {{0, Color(1, 1, 1, 1)}, {0.7f, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}};
  s.sprite = b.sprite;
  s.sortingOrder = b.order;
  return s;
}

GameObject& AddBurst(GameObject& go, const Burst& b) {
  go.AddComponent<platform::ParticleEmitter>(SettingsOf(b));
  return go;
}

void RegisterBurst(const char* path, std::initializer_list<Burst> layers) {
  std::vector<Burst> all(layers);
  platform::Templates::Register(path, [all](GameObject& go) {
    AddBurst(go, all.front());
    for (size_t i = 1; i < all.size(); ++i)
      AddBurst(*GameObject::Create("Layer" + std::to_string(i), go.transform()), all[i]);
    go.AddComponent<AutoDisableParticleSystemHelper>()->OnlyDeactivate = true;
  });
}

constexpr const char* kCoinAnimatorJson = R"({
  "parameters": [{"name": "collected", "type": "bool"}],
  "entry": "Drop",
  "clips": [
    {"name": "Drop", "length": 0.35, "tracks": [
      {"path": "body", "property": "position", "keys": [[0, [0, 0]], [0.18, [0, 0.45]], [0.35, [0, 0]]]},
      {"path": "body", "property": "scale", "keys": [[0, 0.2], [0.18, 1.15], [0.35, 1]]}]},
    {"name": "Idle", "length": 0.8, "loop": true, "tracks": [
      {"path": "body", "property": "position", "keys": [[0, [0, 0]], [0.4, [0, 0.08]], [0.8, [0, 0]]]}]},
    {"name": "Collect", "length": 0.6, "tracks": [
      {"path": "body", "property": "position", "keys": [[0, [0, 0]], [0.6, [0, 1.4]]]},
      {"path": "body", "property": "scale", "keys": [[0, 1.2], [0.6, 0.5]]},
      {"path": "body", "property": "alpha", "keys": [[0, 1], [0.3, 1], [0.6, 0]]}]}
  ],
  "states": [{"name": "Drop", "clip": "Drop"}, {"name": "Idle", "clip": "Idle"}, {"name": "Collect", "clip": "Collect"}],
  "transitions": [
    {"from": "*", "to": "Collect", "when": [{"param": "collected", "is": true}]},
    {"from": "Drop", "to": "Idle"}
  ]
})";

void RegisterHealthBar() {
  platform::Templates::Register("HealthBar", [](GameObject& go) {
    auto* bar = go.AddComponent<HealthBarEnemyNew>();
    GameObject* back = GameObject::Create("Background", go.transform());
    auto* backSprite = back->AddComponent<platform::SpriteRenderer>();
    backSprite->sprite = Art::kHealthBarBack;
    backSprite->size = {1.0f, 0.16f};
    backSprite->color = Color::Hex(0x1b1b1b, 0.85f);
    backSprite->sortingLayer = platform::SortingLayers::Effects;
    backSprite->sortingOrder = 50;
    // The fill scales from its left end, so its picture hangs to the right of its origin.
    GameObject* fill = GameObject::Create("Fill", go.transform());
    fill->transform()->SetLocalPosition({-0.46f, 0, 0});
    auto* fillSprite = fill->AddComponent<platform::SpriteRenderer>();
    fillSprite->sprite = Art::kHealthBarFill;
    fillSprite->size = {0.92f, 0.1f};
    fillSprite->pivot = {0, 0.5f};
    fillSprite->color = Color::Hex(0xe8412c);
    fillSprite->sortingLayer = platform::SortingLayers::Effects;
    fillSprite->sortingOrder = 51;
    bar->healthBar = fill->transform();
    bar->backgroundImage = backSprite;
    bar->barImage = fillSprite;
  });
}

void RegisterCoin() {
  platform::Templates::Register("Coin", [](GameObject& go) {
    GameObject* body = GameObject::Create("body", go.transform());
    auto* sprite = body->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = Art::kCoin;
    sprite->size = {0.45f, 0.45f};
    sprite->sortingLayer = platform::SortingLayers::Effects;
    sprite->sortingOrder = 20;
    auto* anim = go.AddComponent<platform::Animator>();
    anim->SetController(ControllerOr(Art::kCoinAnimator, "coin", kCoinAnimatorJson));
    go.AddComponent<CoinController>();
  });
}

void RegisterFloatingText() {
  platform::Templates::Register(kFloatingText, [](GameObject& go) {
    platform::RectTransform::Of(&go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 48}, {0, 0});
    go.AddComponent<FloatingText>();
    platform::Text* label = ui::Label("Text", go.transform(), ui::Place{{0.5f, 0.5f}, {0, 0}, {220, 48}}, "",
                                      {24, Color::White(), platform::TextAnchor::MiddleCenter});
    label->wrap = false;
    go.AddComponent<RisingLabel>()->text = label;
  });
}

}  // namespace

void RegisterEffectTemplates() {
  RegisterHealthBar();
  RegisterCoin();
  RegisterFloatingText();

  const Color white(1, 1, 1, 1);
  RegisterBurst(kHitSpark, {Burst{8, {0.15f, 0.3f}, {2, 4}, 90, 360, 0.05f, {0.05f, 0.1f},
                                  Color::Hex(0xfff3b0), Color::Hex(0xffb040), {0, -4}, 2, true, Art::kSpark, 5}});
  RegisterBurst(kBlood, {Burst{10, {0.35f, 0.6f}, {1, 2.5f}, 90, 160, 0.1f, {0.06f, 0.13f}, Color::Hex(0xa01515),
                               Color::Hex(0x6a0b0b), {0, -6}, 1, false, Art::kSpark, 2}});
  RegisterBurst(kExplosion,
                {Burst{26, {0.35f, 0.7f}, {2, 5.5f}, 90, 360, 0.2f, {0.18f, 0.35f}, Color::Hex(0xffe08a),
                       Color::Hex(0xff6a1a), {0, 0}, 3, true, Art::kSpark, 8},
                 Burst{12, {0.7f, 1.2f}, {0.5f, 1.5f}, 90, 360, 0.3f, {0.35f, 0.6f}, Color::Hex(0x5a5550, 0.8f),
                       Color::Hex(0x2e2b29, 0.7f), {0, 1.2f}, 1, false, Art::kSpark, 6}});
  RegisterBurst(kBigExplosion,
                {Burst{48, {0.5f, 0.9f}, {3, 8}, 90, 360, 0.4f, {0.25f, 0.5f}, Color::Hex(0xfff0a0),
                       Color::Hex(0xff5010), {0, 0}, 3, true, Art::kSpark, 8},
                 Burst{20, {1.0f, 1.6f}, {0.6f, 2}, 90, 360, 0.6f, {0.5f, 0.9f}, Color::Hex(0x5a5550, 0.8f),
                       Color::Hex(0x2e2b29, 0.7f), {0, 1}, 1, false, Art::kSpark, 6}});
  RegisterBurst(kSmoke, {Burst{14, {0.5f, 0.9f}, {0.3f, 1.2f}, 90, 360, 0.35f, {0.25f, 0.45f},
                               Color::Hex(0xd8d2c4, 0.8f), Color::Hex(0x9a9488, 0.7f), {0, 0.8f}, 1.5f, false,
                               Art::kSpark, 4}});
  RegisterBurst(kArrowHit, {Burst{5, {0.12f, 0.25f}, {1, 2.5f}, 90, 360, 0, {0.04f, 0.08f}, white,
                                  Color::Hex(0xe0c090), {0, -3}, 2, true, Art::kSpark, 5}});
  RegisterBurst(kUpgrade, {Burst{30, {0.5f, 0.9f}, {1.5f, 3.5f}, 90, 140, 0.3f, {0.08f, 0.16f},
                                 Color::Hex(0xffe566), Color::Hex(0x8cf0ff), {0, -2}, 1, true, Art::kSpark, 9}});
  RegisterBurst(kBlast, {Burst{36, {0.4f, 0.8f}, {3, 7}, 90, 360, 0.3f, {0.2f, 0.4f}, Color::Hex(0xfff0a0),
                               Color::Hex(0xff7020), {0, 0}, 3.5f, true, Art::kSpark, 8},
                         Burst{16, {0.8f, 1.4f}, {0.5f, 2}, 90, 360, 0.5f, {0.4f, 0.8f}, Color::Hex(0x605850, 0.8f),
                               Color::Hex(0x302c28, 0.7f), {0, 1}, 1, false, Art::kSpark, 6}});
  RegisterBurst(kFrostHit, {Burst{10, {0.3f, 0.5f}, {1, 2.5f}, 90, 360, 0.1f, {0.06f, 0.12f},
                                  Color::Hex(0xd8f6ff), Color::Hex(0x7fd4ff), {0, -1}, 2, true, Art::kSpark, 5}});
}

}  // namespace game::Effects
