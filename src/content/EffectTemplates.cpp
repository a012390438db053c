/*
 * Registers the templates of the battle's feedback: health bar, coin, floating label, picture
 * effects and a particle burst. Each registration hands over a builder that adds components and
 * children to the object it is given, and the Burst and SpriteFx descriptions are captured by
 * value because the builder runs later. The coin's animator comes from the art when its file loads
 * and otherwise from JSON in this code, kept in a map shared by name and emptied on a game reset.
 * The floating label instead falls back to a component that moves it.
 */
#include "content/EffectTemplates.h"

#include <map>
#include <vector>
#include <string>
#include <utility>

#include "content/BattleArt.h"
#include "content/LabelOutline.h"
#include "content/RisingLabel.h"
#include "content/UiBuilder.h"
#include "enemies/AnimDisableAuto.h"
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
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"

namespace game::Effects {

using platform::Color;
using platform::GameObject;
using platform::ParticleSettings;
using platform::Vector2;

namespace {
// The built-in animators, parsed once each.
std::map<std::string, std::shared_ptr<const platform::AnimatorController>, std::less<>>& BuiltIn() {
  // A function-local static is created on first use, so it does not depend on the order in which
  // files initialise their globals. The std::less<> comparator lets find take a string_view
  // without building a string.
  static std::map<std::string, std::shared_ptr<const platform::AnimatorController>, std::less<>> builtIn;
  return builtIn;
}
// The constant exists for its initialiser, which registers the clearing of the map. Controllers
// that an animator still holds through a shared_ptr outlive the clearing.
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "built-in animators", [] { BuiltIn().clear(); });
}  // namespace

// The art's file comes first, but one that exists and fails to load also ends at the built-in
// controller. The map is keyed by name alone: a second call with the same name gets the first
// result even if its fallbackJson differs, so each built-in animator needs a name of its own.
std::shared_ptr<const platform::AnimatorController> ControllerOr(std::string_view path, std::string_view name,
                                                                 std::string_view fallbackJson) {
  if (platform::Assets::Find(path, {".json"})) {
    if (auto c = platform::Animator::LoadController(path)) return c;
  }
  auto& builtIn = BuiltIn();
  auto it = builtIn.find(name);
  if (it != builtIn.end()) return it->second;
  std::string error;
  auto c = platform::AnimatorController::Parse(fallbackJson, std::string(name), &error);
  if (!c) platform::Log::Errorf("built-in animator \"{}\": {}", name, error);
  // A failed parse is stored as well, as a null pointer. The error is therefore logged once, and
  // later calls with that name return null until the map is cleared; callers must expect that.
  builtIn.emplace(std::string(name), c);
  return c;
}

namespace {

// A one-shot burst of dots or sprites that switches itself off once it has died out.
struct Burst {
  int count = 10;
  // In lifetime, speed and size the x is the first end of a range and y the second, not a
  // direction: {0.3, 0.5} is a life from 0.3 to 0.5 seconds.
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
  // Only the pointer is copied along with the Burst, so it must point at text that lives as long
  // as the template, such as a literal or one of the Art constants.
  const char* sprite = "";
  int order = 0;
};

// Maps the short description onto the emitter's settings. What all bursts share is fixed here: one
// emission at time 0, a full range of start rotations and the fade at the end.
ParticleSettings SettingsOf(const Burst& b) {
  ParticleSettings s;
  s.duration = 0.1f;
  s.bursts = {{0, b.count}};
  // The cap equals the burst's count, so the whole burst fits at once: a count of 10 gives room
  // for 10 particles.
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
  // The keys differ only in alpha, which goes from 1 to 0.9 over the first 70 percent of the life
  // and drops to 0 in the rest, so nearly all of the fade falls at the end.
  s.colorOverLife = {{0, Color(1, 1, 1, 1)}, {0.7f, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}};
  s.sprite = b.sprite;
  s.sortingOrder = b.order;
  return s;
}

GameObject& AddBurst(GameObject& go, const Burst& b) {
  go.AddComponent<platform::ParticleEmitter>(SettingsOf(b));
  return go;
}

// The first layer's emitter sits on the template's root and each further one on a child named
// Layer1, Layer2 and so on. At least one layer is required, since front() on an empty vector is
// undefined.
void RegisterBurst(const char* path, std::initializer_list<Burst> layers) {
  // The array behind an initializer_list ends with the caller's statement, so the layers are
  // copied into a vector that the builder can keep.
  std::vector<Burst> all(layers);
  platform::Templates::Register(path, [all](GameObject& go) {
    AddBurst(go, all.front());
    for (size_t i = 1; i < all.size(); ++i)
      AddBurst(*GameObject::Create("Layer" + std::to_string(i), go.transform()), all[i]);
    go.AddComponent<AutoDisableParticleSystemHelper>()->OnlyDeactivate = true;
  });
}

// The coin starts in Drop and goes on to Idle, a transition without a condition; setting
// "collected" leads from whatever state it is in to Collect. There it rises for 0.6 seconds, fully
// opaque for the first half and fading in the second. The tracks address a child called "body", so
// that name must match the one RegisterCoin gives the picture.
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
    backSprite->size = {1.0f, 0.18f};
    backSprite->sortingLayer = platform::SortingLayers::Effects;
    backSprite->sortingOrder = 50;
    // The fill scales from its left end, so its picture hangs to the right of its origin.
    GameObject* fill = GameObject::Create("Fill", go.transform());
    // The fill is 0.94 wide on a background of width 1, so starting at -0.47 it leaves 0.03 free
    // at either end when full. At a horizontal scale of 0.5 it covers -0.47 to 0. Changing its
    // width means changing this offset to minus half of it.
    fill->transform()->SetLocalPosition({-0.47f, 0, 0});
    auto* fillSprite = fill->AddComponent<platform::SpriteRenderer>();
    fillSprite->sprite = Art::kHealthBarFill;
    fillSprite->size = {0.94f, 0.12f};
    fillSprite->pivot = {0, 0.5f};
    fillSprite->sortingLayer = platform::SortingLayers::Effects;
    // One above the background on the same layer, so the fill is not hidden behind it.
    fillSprite->sortingOrder = 51;
    bar->healthBar = fill->transform();
    bar->backgroundImage = backSprite;
    bar->barImage = fillSprite;
  });
}

void RegisterCoin() {
  platform::Templates::Register("Coin", [](GameObject& go) {
    // The picture hangs on a child because the animator on the root moves "body"; the root's own
    // position stays free for whoever places the coin.
    GameObject* body = GameObject::Create("body", go.transform());
    auto* sprite = body->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = Art::kCoin;
    sprite->size = {0.55f, 0.55f};
    sprite->sortingLayer = platform::SortingLayers::Effects;
    sprite->sortingOrder = 20;
    // The glint is a sibling of the body, not its child, so the body's bobbing and scaling do not
    // carry it along. It starts switched off, together with its sparkle emitter.
    GameObject* glint = GameObject::Create("glint", go.transform());
    auto* shine = glint->AddComponent<platform::SpriteRenderer>();
    shine->sprite = Art::kCoinGlint;
    shine->size = {0.5f, 0.5f};
    shine->sortingLayer = platform::SortingLayers::Effects;
    shine->sortingOrder = 21;
    glint->AddComponent<platform::ParticleEmitter>("particles/coin_sparkle");
    glint->SetActive(false);
    auto* anim = go.AddComponent<platform::Animator>();
    anim->SetController(ControllerOr(Art::kCoinAnimator, "coin", kCoinAnimatorJson));
    go.AddComponent<CoinController>();
  });
}

void RegisterFloatingText() {
  platform::Templates::Register(kFloatingText, [](GameObject& go) {
    platform::RectTransform::Of(&go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 48}, {0, 0});
    auto* floating = go.AddComponent<FloatingText>();
    // The HUD's top row (bars, coins, level) ends about 84 units down; the label
    // rises 64 more over its life and is 24 high.
    floating->topClear = 160;
    // The art's animator lifts and pops the child "label"; the text and its
    // outline are the label's children.
    GameObject* holder = ui::Element("label", go.transform(), ui::Place{{0.5f, 0.5f}, {0, 0}, {240, 48}});
    platform::Text* text = ui::Label("Text", holder->transform(), ui::Place{{0.5f, 0.5f}, {0, 0}, {240, 48}}, "",
                                     {24, Color::White(), platform::TextAnchor::MiddleCenter});
    // A text wider than the 240 units of its box stays on one line instead of breaking into a
    // second.
    text->wrap = false;
    LabelOutline::Add(holder, text);
    floating->floatingText = text;
    // The file test avoids a load attempt when the art has no animator. A missing file and one
    // that fails to load both give null here, and the label then gets RisingLabel to move it
    // instead.
    if (auto c = HasFile(Art::kFloatingTextAnimator) ? platform::Animator::LoadController(Art::kFloatingTextAnimator)
                                                     : nullptr)
      go.AddComponent<platform::Animator>()->SetController(c);
    else
      go.AddComponent<RisingLabel>()->text = text;
  });
}

// A pooled picture effect: its animator plays the art's frames on its own
// picture, particles on a child; it switches itself off when its clip is over.
struct SpriteFx {
  // The picture, its size and the animator have no useful default and must be given; the rest can
  // be left out from the end of the list. Values are given by position, so a new field belongs at
  // the end.
  const char* sprite;
  Vector2 size;
  const char* animator;
  std::vector<const char*> particles = {};
  int layer = platform::SortingLayers::Effects;
  int order = 5;
  Vector2 minScale{0.85f, 0.85f};
  Vector2 maxScale{1.15f, 1.15f};
  // When empty, the effect keeps the one picture above.
  std::vector<std::string> randomSprites = {};
};

// The description is taken by value and copied into the builder, so the temporaries passed by
// RegisterEffectTemplates may go.
void RegisterSpriteFx(const char* path, SpriteFx fx) {
  platform::Templates::Register(path, [fx](GameObject& go) {
    auto* s = go.AddComponent<platform::SpriteRenderer>();
    s->sprite = fx.sprite;
    s->size = fx.size;
    s->sortingLayer = fx.layer;
    s->sortingOrder = fx.order;
    for (const char* p : fx.particles) {
      auto* emitter = GameObject::Create("Particles", go.transform())->AddComponent<platform::ParticleEmitter>(p);
      // An effect drawn on another layer than the usual one takes its particles along.
      if (fx.layer != platform::SortingLayers::Effects) {
        // The settings are copied, changed and set again as a whole. The order is one above the
        // picture's, so the particles are drawn in front of it: blood at 5 gets particles at 6,
        // the upgrade burst at 20 gets them at 21. Effects on the usual layer keep the order their
        // particle file gives.
        platform::ParticleSettings moved = emitter->settings();
        moved.sortingLayer = fx.layer;
        moved.sortingOrder = fx.order + 1;
        emitter->SetSettings(moved);
      }
    }
    go.AddComponent<platform::Animator>(fx.animator);
    auto* off = go.AddComponent<AnimDisableAuto>();
    off->minScale = fx.minScale;
    off->maxScale = fx.maxScale;
    off->RandomSprite = fx.randomSprites;
    // The renderer is handed over only when there are pictures to choose from.
    if (!fx.randomSprites.empty()) off->SpriteRandom = s;
  });
}

}  // namespace

bool HasFile(std::string_view resourcePath) { return platform::Assets::Find(resourcePath, {".json"}).has_value(); }

// The short lists rely on the field order of SpriteFx and Burst: picture, size, animator,
// particles, then layer, order and the two scale limits.
void RegisterEffectTemplates() {
  RegisterHealthBar();
  RegisterCoin();
  RegisterFloatingText();

  RegisterSpriteFx(kHitSpark, {"sprites/fx/hit_1", {0.8f, 0.8f}, "animators/fx/hit_spark", {"particles/sparks"}});
  // Blood is drawn on the Default layer, unlike the other effects here, so its particles are moved
  // to that layer too.
  RegisterSpriteFx(kBlood, {"sprites/fx/blood_1", {0.9f, 0.6f}, "animators/fx/blood", {"particles/blood"},
                            platform::SortingLayers::Default, 5, {0.8f, 0.8f}, {1.15f, 1.15f},
                            {"sprites/fx/blood_1", "sprites/fx/blood_2", "sprites/fx/blood_3"}});
  RegisterSpriteFx(kExplosion, {"sprites/fx/explosion_1", {2.8f, 2.8f}, "animators/fx/explosion",
                                {"particles/explosion", "particles/smoke"}});
  // The same frames, animator and particles as the plain explosion, drawn larger, one order higher
  // and with a narrower range of scales.
  RegisterSpriteFx(kBigExplosion, {"sprites/fx/explosion_1", {3.4f, 3.4f}, "animators/fx/explosion",
                                   {"particles/explosion", "particles/smoke"}, platform::SortingLayers::Effects, 6,
                                   {0.95f, 0.95f}, {1.1f, 1.1f}});
  RegisterSpriteFx(kSmoke, {"sprites/fx/poof_1", {1.3f, 1.3f}, "animators/fx/poof", {"particles/dust"}});
  // Borrows the hit spark's picture and animator at a smaller size; the empty list means no
  // particle child.
  RegisterSpriteFx(kArrowHit, {"sprites/fx/hit_1", {0.55f, 0.55f}, "animators/fx/hit_spark", {},
                               platform::SortingLayers::Effects, 5, {0.8f, 0.8f}, {1, 1}});
  // The hire and upgrade burst plays at a slot on the wall: it is drawn over the
  // wall, the tower, the soldiers and the slot's icons and texts.
  RegisterSpriteFx(kUpgrade, {"sprites/fx/upgrade_1", {1.6f, 1.6f}, "animators/fx/upgrade", {"particles/coin_sparkle"},
                              platform::SortingLayers::Foreground, kOverWallOrder, {1, 1}, {1, 1}});
  // Order 8 puts the blast in front of both explosions, which use 5 and 6 on the same layer.
  RegisterSpriteFx(kBlast, {"sprites/fx/explosion_1", {4.4f, 4.4f}, "animators/fx/explosion",
                            {"particles/explosion", "particles/smoke"}, platform::SortingLayers::Effects, 8, {1, 1},
                            {1.08f, 1.08f}});
  // A single layer, so the emitter sits on the root and no child is made. The last values are
  // gravity, drag, shrink, picture and order.
  RegisterBurst(kFrostHit, {Burst{10, {0.3f, 0.5f}, {1, 2.5f}, 90, 360, 0.1f, {0.06f, 0.12f},
                                  Color::Hex(0xd8f6ff), Color::Hex(0x7fd4ff), {0, -1}, 2, true, Art::kSnow, 5}});
}

}  // namespace game::Effects
