#include "content/BattleScene.h"

#include <string>

#include "arsenal/CameraController.h"
#include "arsenal/FixedCamera.h"
#include "arsenal/GetTouchListener.h"
#include "arsenal/SoldierController.h"
#include "arsenal/UpgradedCharacterParameter.h"
#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "battle/LevelEnemyManager.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleArt.h"
#include "content/BattleField.h"
#include "content/BattleHud.h"
#include "content/Content.h"
#include "content/EffectTemplates.h"
#include "content/SoldierAnimator.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vector2;
using platform::Vector3;
namespace Layers = platform::SortingLayers;

namespace {

SpriteRenderer* Sprite(GameObject* go, const char* path, Vector2 size, int layer, int order,
                       Color color = Color::White()) {
  auto* s = go->AddComponent<SpriteRenderer>();
  s->sprite = path;
  s->size = size;
  s->sortingLayer = layer;
  s->sortingOrder = order;
  s->color = color;
  return s;
}

GameObject* SpriteObject(const char* name, platform::Transform* parent, Vector3 at, const char* path, Vector2 size,
                         int layer, int order, Color color = Color::White()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  Sprite(go, path, size, layer, order, color);
  return go;
}

platform::TextMesh* WorldText(const char* name, platform::Transform* parent, Vector3 at, int size, Color color,
                              int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* t = go->AddComponent<platform::TextMesh>();
  t->fontSize = size;
  t->characterSize = 0.1f;
  t->color = color;
  t->sortingLayer = Layers::Effects;
  t->sortingOrder = order;
  return t;
}

platform::AudioClipRef Clip(const char* path) { return platform::AudioClip::Load(path); }

void BuildCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition(BattleField::kCameraStart);
  auto* cam = go->AddComponent<platform::Camera>();
  cam->orthographicSize = BattleField::kOrthographicSize;
  cam->backgroundColor = Color::Hex(0x6d8f4a);
  go->AddComponent<FixedCamera>()->orthographicSize = BattleField::kOrthographicSize;
  auto* pan = go->AddComponent<CameraController>();
  pan->limitLeft = BattleField::kCameraLimitLeft;
  pan->limitRight = BattleField::kCameraLimitRight;
}

void BuildSound(GameObject* go) {
  auto* s = go->AddComponent<SoundManager>();
  s->musicsGame = Clip(Art::kMusicBattle);
  s->musicsGameVolume = 0.5f;
  s->soundClick = Clip(Art::kSoundClick);
  s->coinCollect = Clip(Art::kSoundCoin);
  s->soundFail = Clip(Art::kSoundFail);
  for (const char* scream : {Art::kSoundScream1, Art::kSoundScream2, Art::kSoundScream3})
    if (auto c = Clip(scream)) s->soundScreams.push_back(c);
  s->soundPause = Clip(Art::kSoundPause);
  s->soundAddArcher = Clip(Art::kSoundAddArcher);
  s->soundUpgradeArcher = Clip(Art::kSoundUpgradeArcher);
  s->soundPurchased = Clip(Art::kSoundPurchased);
  s->soundUpgrade = Clip(Art::kSoundUpgrade);
  s->soundNotEnoughCoin = Clip(Art::kSoundNotEnoughCoin);
  s->soundVictoryPanel = Clip(Art::kSoundVictory);
  s->soundStar1 = Clip(Art::kSoundStar1);
  s->soundStar2 = Clip(Art::kSoundStar2);
  s->soundStar3 = Clip(Art::kSoundStar3);
  s->BTsoundOpen = Clip(Art::kSoundBoostOpen);
  s->BTsoundHide = Clip(Art::kSoundBoostHide);
  s->BTsoundUseBoost = Clip(Art::kSoundBoostUse);
}

void BuildManagers() {
  GameObject* go = GameObject::Create("GameManager");
  go->AddComponent<GameManager>();
  BuildSound(go);
  go->AddComponent<FloatingTextManager>()->FloatingText = platform::Templates::Find(Effects::kFloatingText);
  go->AddComponent<GetTouchListener>();
  auto* pool = go->AddComponent<SpawnSystemHelper>();
  for (const auto& [t, copies] : BattlePreloadList()) {
    pool->objectsToPreload.push_back(t);
    pool->objectsToPreloadTimes.push_back(copies);
  }
}

// The field the enemies cross: grass, a trodden path towards the gate, and
// trees and rocks along the edges, laid out the same way in every battle.
void BuildBackground() {
  GameObject* root = GameObject::Create("Battlefield");
  const float w = BattleField::kFieldHalfWidth * 2;
  // The ground picture is 1.6 : 1; three side by side cover everything the view may show.
  for (int k = -1; k <= 1; ++k)
    SpriteObject("Ground", root->transform(), {16.0f * static_cast<float>(k), -1.5f, 0}, Art::kField, {16.02f, 10},
                 Layers::Background, 0);
  (void)w;
  SpriteObject("Path", root->transform(), {0, -1.0f, 0}, Art::kPath, {6, 12}, Layers::Background, 1);
  struct Decor {
    const char* sprite;
    float x, y, size;
  };
  static constexpr Decor kDecor[] = {
      {Art::kTree, -9.2f, 1.6f, 2.2f},  {Art::kTree, -7.6f, -0.4f, 1.8f}, {Art::kTree, -10.8f, -2.2f, 2.4f},
      {Art::kTree, 8.8f, 1.2f, 2.3f},   {Art::kTree, 10.6f, -1.0f, 2.0f}, {Art::kTree, 7.4f, -2.6f, 1.7f},
      {Art::kRock, -6.8f, 1.9f, 0.9f},  {Art::kRock, 6.6f, 0.5f, 0.8f},   {Art::kRock, -8.4f, -3.3f, 0.7f},
      {Art::kRock, 9.4f, -3.6f, 0.9f},  {Art::kBush, -6.4f, -1.8f, 1.0f}, {Art::kBush, 6.9f, -1.3f, 1.1f},
      {Art::kBush, -12.4f, 0.4f, 1.2f}, {Art::kBush, 12.2f, 0.8f, 1.2f},  {Art::kTree, -13.6f, 1.8f, 2.4f},
      {Art::kTree, 13.4f, -2.0f, 2.2f},
  };
  int i = 0;
  for (const Decor& d : kDecor) {
    // Lower things stand in front.
    const int order = 10 + static_cast<int>((3 - d.y) * 10);
    SpriteObject(("Decor" + std::to_string(i++)).c_str(), root->transform(), {d.x, d.y, 0}, d.sprite,
                 {d.size, d.size}, Layers::Background, order);
  }
}

// One soldier of a slot: inactive until hired.
SoldierController* BuildSoldier(GameObject* slot, const SoldierDef& def, UpgradedCharacterParameter* type,
                                int index) {
  GameObject* go = GameObject::Create("Soldier" + std::to_string(index + 1) + " " + def.name, slot->transform());
  go->transform()->SetLocalPosition({0, 0.3f, 0});
  GameObject* body = GameObject::Create("body", go->transform());
  body->transform()->SetLocalPosition({0, def.size.y * 0.5f - 0.2f, 0});
  Sprite(body, def.sprite.c_str(), def.size, Layers::Units, 40);
  auto* anim = go->AddComponent<platform::Animator>();
  anim->SetController(def.animator.empty() ? SoldierAnimator::For(def.sprite)
                                           : platform::Animator::LoadController(def.animator));
  GameObject* fire = GameObject::Create("FirePoint", go->transform());
  fire->transform()->SetLocalPosition({def.firePoint.x, def.firePoint.y, 0});
  auto* s = go->AddComponent<SoldierController>();
  s->upgradedCharacterID = type;
  s->damage = def.damage;
  s->shootingRate = def.shootingRate;
  s->firePoint = fire->transform();
  s->layerAsTarget = BattleField::kEnemyMask;
  s->checkRadius = def.checkRadius;
  s->bullet = platform::Templates::Find(def.bullet);
  s->bulletSpeed = def.bulletSpeed;
  if (!def.soundShowup.empty()) s->soundShowup = Clip(def.soundShowup.c_str());
  if (!def.soundShoot.empty()) s->soundShoot = Clip(def.soundShoot.c_str());
  s->soundShootVolume = def.soundShootVolume;
  s->anim = anim;
  go->SetActive(false);
  return s;
}

void BuildSlots(GameObject* fortress, BattleSceneIndex& index) {
  const SoldierSet& set = LoadedContent().soldiers;
  // One parameter object per soldier type, shared by every soldier of the type.
  GameObject* typesRoot = GameObject::Create("SoldierTypes");
  std::vector<std::pair<std::string, UpgradedCharacterParameter*>> types;
  for (const SoldierTypeDef& t : set.types) {
    auto* p = GameObject::Create(t.ID, typesRoot->transform())->AddComponent<UpgradedCharacterParameter>();
    p->ID = t.ID;
    p->UpgradeSteps = t.UpgradeSteps;
    types.emplace_back(t.ID, p);
  }
  auto typeOf = [&types](const std::string& id) -> UpgradedCharacterParameter* {
    for (auto& [name, p] : types)
      if (name == id) return p;
    return nullptr;
  };
  for (size_t k = 0; k < set.slots.size(); ++k) {
    const SlotDef& def = set.slots[k];
    GameObject* slot = GameObject::Create("Slot" + std::to_string(k + 1), fortress->transform());
    slot->layer = BattleField::kSlotLayer;
    slot->transform()->SetLocalPosition({def.position.x, def.position.y, 0});
    slot->AddComponent<platform::BoxCollider2D>(Vector2{1.3f, 1.5f}, Vector2{0, 0.3f});
    SpriteObject("Pad", slot->transform(), {0, 0, 0}, Art::kSlotPad, {1.4f, 0.7f}, Layers::Default, 30);
    GameObject* add =
        SpriteObject("AddIcon", slot->transform(), {0, 0.45f, 0}, Art::kSlotAdd, {0.7f, 0.7f}, Layers::Effects, 40);
    GameObject* upgrade = GameObject::Create("UpgradeIcon", slot->transform());
    upgrade->transform()->SetLocalPosition({0, -0.42f, 0});
    SpriteObject("Arrow", upgrade->transform(), {-0.42f, 0, 0}, Art::kSlotUpgrade, {0.32f, 0.32f}, Layers::Effects, 41);
    SpriteObject("Coin", upgrade->transform(), {-0.14f, 0, 0}, Art::kCoin, {0.26f, 0.26f}, Layers::Effects, 41);
    platform::TextMesh* price = WorldText("Price", upgrade->transform(), {0.2f, 0, 0}, 30, Color::Hex(0xffe566), 42);
    price->anchor = platform::TextAnchor::MiddleLeft;
    price->alignment = platform::TextAlignment::Left;
    GameObject* lock =
        SpriteObject("Locked", slot->transform(), {0, 0.4f, 0}, Art::kSlotLock, {0.6f, 0.6f}, Layers::Effects, 40);
    platform::TextMesh* unlock = WorldText("UnlockText", slot->transform(), {0, 0.45f, 0}, 22, Color::White(), 43);
    unlock->lineSpacing = 0.9f;

    std::vector<platform::Handle<SoldierController>> soldiers;
    for (size_t s = 0; s < def.soldiers.size(); ++s) {
      const SoldierDef* soldier = set.Soldier(def.soldiers[s]);
      if (soldier) soldiers.emplace_back(BuildSoldier(slot, *soldier, typeOf(soldier->type), static_cast<int>(s)));
    }
    auto* a = slot->AddComponent<AddAndUpgradePlayer>();
    a->unlockAtLevel = def.unlockAtLevel;
    a->addIcon = add;
    a->upgradeIcon = upgrade;
    a->locked = lock;
    a->upgradeFX = platform::Templates::Find(Effects::kUpgrade);
    a->prices = def.prices;
    a->Players = std::move(soldiers);
    a->priceTxt = price;
    a->unlockAtLevelTxt = unlock;
    index.slots.emplace_back(a);
  }
}

void BuildFortress(BattleSceneIndex& index) {
  GameObject* go = GameObject::Create("Fortress");
  go->layer = BattleField::kFortressLayer;
  go->transform()->SetPosition(BattleField::kFortressAt);
  go->AddComponent<platform::BoxCollider2D>(BattleField::kFortressBox);
  auto* f = go->AddComponent<TheFortrest>();
  f->maxHealth = 1000;
  f->currentHealth = 1000;
  f->amount = 0.06f;
  f->shakeX = true;
  index.fortress = f;

  // The wall is drawn wider than the view may pan, so it never ends on screen.
  // Wall pieces of the picture's own 6.67 : 1 shape, side by side.
  for (int k = -1; k <= 1; ++k)
    SpriteObject("Wall", go->transform(), {12.6f * static_cast<float>(k), -0.2f, 0}, Art::kWall, {12.66f, 1.9f},
                 Layers::Default, 0);
  for (float x : {-8.6f, 8.6f, -15.0f, 15.0f})
    SpriteObject("Tower", go->transform(), {x, 0.35f, 0}, Art::kTower, {2.2f, 2.9f}, Layers::Default, 5);
  SpriteObject("Banner", go->transform(), {-5.4f, 0.9f, 0}, Art::kBanner, {0.7f, 1.3f}, Layers::Default, 6);

  GameObject* bow = GameObject::Create("Crossbow", go->transform());
  bow->transform()->SetLocalPosition({BattleField::kCrossbowLocal.x, BattleField::kCrossbowLocal.y, 0});
  GameObject* body = SpriteObject("body", bow->transform(), {0, 0.15f, 0}, Art::kCrossbow, {1.3f, 1.3f}, Layers::Units, 46);
  (void)body;
  GameObject* fire = GameObject::Create("FirePoint", bow->transform());
  fire->transform()->SetLocalPosition({0, 0.7f, 0});
  auto* anim = bow->AddComponent<platform::Animator>();
  anim->SetController(SoldierAnimator::Crossbow());
  auto* c = bow->AddComponent<CrossbowController>();
  c->speed = 22;
  c->damage = 25;
  c->shootingRate = 0.55f;
  c->firePoint = fire->transform();
  c->layerAsTarget = BattleField::kEnemyMask;
  c->checkRadius = 6.3f;
  c->soundShoot = Clip(Art::kSoundCrossbow);
  c->normalArrow = platform::Templates::Find(Arsenal::kNormalArrow);
  c->freezeArrow = platform::Templates::Find(Arsenal::kFreezeArrow);
  c->lightningArrow = platform::Templates::Find(Arsenal::kLightningArrow);
  c->poisonedArrow = platform::Templates::Find(Arsenal::kPoisonArrow);
  c->crossBowAnimator = anim;
  index.crossbow = c;

  BuildSlots(go, index);
}

void BuildSpawner() {
  GameObject* go = GameObject::Create("Spawner");
  auto* spawner = go->AddComponent<LevelEnemyManager>();
  LevelData::PlaceSpawnPoints(*spawner, LoadedContent().levels.spawnPoints);
}

}  // namespace

void BattleScene::Build(platform::Scene&) {
  BuildCamera();
  BuildManagers();
  GameObject* indexGo = GameObject::Create("SceneIndex");
  auto* index = indexGo->AddComponent<BattleSceneIndex>();
  BuildBackground();
  BuildFortress(*index);
  BuildSpawner();
  BattleHud::Build(*index);
}

}  // namespace game
