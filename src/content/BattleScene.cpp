#include "content/BattleScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arsenal/CameraController.h"
#include "arsenal/FixedCamera.h"
#include "arsenal/GetTouchListener.h"
#include "arsenal/SoldierController.h"
#include "arsenal/UpgradedCharacterParameter.h"
#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/LevelEnemyManager.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleArt.h"
#include "content/BattleField.h"
#include "content/BattleHud.h"
#include "content/Layout.h"
#include "content/Content.h"
#include "content/EffectTemplates.h"
#include "content/SkinData.h"
#include "content/SoldierAnimator.h"
#include "content/WallLook.h"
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

constexpr std::string_view kSlotLayout = "ui/scenes/SoldierSlot.json";

// Puts a picture on an object that already exists. It is separate from SpriteObject so that an
// object with other components, such as a slot's unlock text, can carry its own picture.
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

// The position is local to the parent. The object is returned rather than its renderer, so a
// caller can keep it as something to switch on and off, as the slot icons are.
GameObject* SpriteObject(const char* name, platform::Transform* parent, Vector3 at, const char* path, Vector2 size,
                         int layer, int order, Color color = Color::White()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  Sprite(go, path, size, layer, order, color);
  return go;
}

platform::AudioClipRef Clip(const char* path) { return platform::AudioClip::Load(path); }

void BuildCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition(BattleField::kCameraStart);
  auto* cam = go->AddComponent<platform::Camera>();
  cam->orthographicSize = BattleField::kOrthographicSize;
  cam->backgroundColor = Color::Hex(0x6d8f4a);
  auto* fixed = go->AddComponent<FixedCamera>();
  fixed->orthographicSize = BattleField::kOrthographicSize;
  fixed->leastOrthographicSize = BattleField::kOrthographicSize;
  auto* pan = go->AddComponent<CameraController>();
  pan->limitLeft = BattleField::kCameraLimitLeft;
  pan->limitRight = BattleField::kCameraLimitRight;
  // However far the player pans, every lane the enemies come down stays in view.
  const auto& lanes = LoadedContent().levels.spawnPoints;
  if (!lanes.empty()) {
    pan->keepLeft = lanes.front().x;
    pan->keepRight = lanes.front().x;
    for (const Vector2& p : lanes) {
      pan->keepLeft = std::min(pan->keepLeft, p.x);
      pan->keepRight = std::max(pan->keepRight, p.x);
    }
    pan->keepLeft -= BattleField::kLaneMargin;
    pan->keepRight += BattleField::kLaneMargin;
  }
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
  s->musicsGameRise = Clip(Art::kMusicBattleRise);
  s->musicVictoryBed = Clip(Art::kMusicVictoryBed);
  s->musicDefeatBed = Clip(Art::kMusicDefeatBed);
  s->soundWaveStart = Clip(Art::kSoundWaveStart);
  s->soundBossEntry = Clip(Art::kSoundBossEntry);
  s->soundWallImpact = Clip(Art::kSoundWallImpact);
  s->soundLowWall = Clip(Art::kSoundLowWall);
}

// The battle's managers; returns the floating-text manager the HUD shows its labels through.
FloatingTextManager* BuildManagers() {
  GameObject* go = GameObject::Create("GameManager");
  go->AddComponent<GameManager>();
  go->AddComponent<GameScene>();  // the top bar, the host's question, the back key
  BuildSound(go);
  auto* labels = go->AddComponent<FloatingTextManager>();
  labels->FloatingText = platform::Templates::Find(Effects::kFloatingText);
  go->AddComponent<GetTouchListener>();
  auto* pool = go->AddComponent<SpawnSystemHelper>();
  // The two lists run in parallel: entry i of the counts belongs to entry i of the templates. Both
  // must be pushed in the same pass and in the same order.
  for (const auto& [t, copies] : BattlePreloadList()) {
    pool->objectsToPreload.push_back(t);
    pool->objectsToPreloadTimes.push_back(copies);
  }
  return labels;
}

// Units and scenery overlap by where their feet are: lower is nearer.
int FootOrder(float footY) { return static_cast<int>(std::lround(-footY * 20)); }

// The field the enemies cross: grass, the road to the gate, and scenery along
// the edges, laid out the same way in every battle.
void BuildBackground() {
  GameObject* root = GameObject::Create("Battlefield");
  // Rows above and below the field, for the screen shapes that show more of it
  // (4:3 shows above the spawn line and below the wall). The ground is not a
  // repeating picture: each neighbour is its mirror image, so the edges meet
  // without a seam (the road repeats down by itself). Below the wall lies its footing, drawn a little taller so it
  // reaches up under the wall; the road ends at the gate (its piece there stays,
  // unseen, so the field keeps the same objects in every battle).
  for (int row = -1; row <= 1; ++row) {
    const float y = -2.5f + 10.0f * static_cast<float>(row);
    const bool footing = row < 0;
    for (int k = -1; k <= 1; ++k) {
      GameObject* ground = SpriteObject("Ground", root->transform(), {16.0f * static_cast<float>(k), y, 0},
                                        footing ? Art::kWallBase : Art::kField,
                                        footing ? Vector2{16.04f, 10.44f} : Vector2{16.04f, 10.02f},
                                        Layers::Background, footing ? 2 : 0);  // over the road's end
      auto* sprite = ground->GetComponent<SpriteRenderer>();
      sprite->flipX = k != 0 && !footing;
      sprite->flipY = row != 0 && !footing;
    }
    SpriteObject("Road", root->transform(), {0, y, 0}, Art::kPath, {5, 10.02f}, Layers::Background,
                                    1, footing ? Color{1, 1, 1, 0} : Color::White());
  }
  struct Prop {
    const char* sprite;
    float x, y, w, h;
  };
  static constexpr Prop kProps[] = {
      {Art::kTree, -6.4f, -0.6f, 2.2f, 2.4f},      {Art::kTreePine, -7.6f, -2.6f, 1.66f, 2.4f},
      {Art::kRock, -6.2f, -3.9f, 1.0f, 0.75f},     {Art::kBush, -7.0f, -4.6f, 1.1f, 0.79f},
      {Art::kFlowers, -3.9f, -1.3f, 0.55f, 0.41f}, {Art::kGrassTuft, -4.1f, -3.3f, 0.45f, 0.38f},
      {Art::kBanner, -5.9f, -4.4f, 0.62f, 1.6f},   {Art::kTreePine, 6.6f, -0.9f, 1.66f, 2.4f},
      {Art::kTree, 7.3f, -3.0f, 2.2f, 2.4f},       {Art::kStump, 6.0f, -2.0f, 0.75f, 0.6f},
      {Art::kRockSmall, 5.9f, -4.1f, 0.6f, 0.45f}, {Art::kFence, 7.0f, -4.6f, 2.0f, 0.75f},
      {Art::kGrassTuft, 4.1f, -0.4f, 0.45f, 0.38f}, {Art::kFlowers, 3.9f, -3.6f, 0.55f, 0.41f},
      {Art::kBanner, 5.9f, -4.4f, 0.62f, 1.6f},    {Art::kTree, -9.6f, 0.2f, 2.2f, 2.4f},
      {Art::kTreePine, -10.4f, -3.5f, 1.66f, 2.4f}, {Art::kBush, -9.2f, -1.8f, 1.1f, 0.79f},
      {Art::kTree, 10.2f, -0.2f, 2.2f, 2.4f},      {Art::kTreePine, 9.6f, -3.9f, 1.66f, 2.4f},
      {Art::kRock, 9.0f, -1.6f, 1.0f, 0.75f},      {Art::kGrassTuft, -1.9f, -2.2f, 0.45f, 0.38f},
      {Art::kGrassTuft, 2.2f, -1.0f, 0.45f, 0.38f}, {Art::kRockSmall, -12.0f, -2.4f, 0.6f, 0.45f},
      {Art::kTree, -12.8f, -1.0f, 2.2f, 2.4f},     {Art::kTree, 12.6f, -2.2f, 2.2f, 2.4f},
  };
  int i = 0;
  for (const Prop& p : kProps)
    SpriteObject(("Prop" + std::to_string(i++)).c_str(), root->transform(), {p.x, p.y, 0}, p.sprite, {p.w, p.h},
                 Layers::Units, FootOrder(p.y - p.h / 2));
}

// One soldier of a slot: inactive until hired.
SoldierController* BuildSoldier(GameObject* slot, const SoldierDef& def, UpgradedCharacterParameter* type,
                                int index) {
  GameObject* go = GameObject::Create("Soldier" + std::to_string(index + 1) + " " + def.name, slot->transform());
  go->transform()->SetLocalPosition({0, 0.3f, 0});
  GameObject* body = GameObject::Create("body", go->transform());
  // The role skin dresses the soldier in its own pictures; its size and aim stay.
  const std::string sprite = SkinData::SoldierPrefix(def.sprite);
  Sprite(body, (sprite + "_90").c_str(), def.size, Layers::Foreground, 3);
  auto* anim = go->AddComponent<platform::Animator>();
  // A soldier whose definition names no animator gets a controller made for its skinned sprite
  // prefix. A named one is looked up through the skin instead.
  anim->SetController(def.animator.empty() ? SoldierAnimator::For(sprite) : SkinData::SoldierController(def.animator));
  GameObject* fire = GameObject::Create("FirePoint", go->transform());
  fire->transform()->SetLocalPosition({def.firePoint.x, def.firePoint.y, 0});
  auto* s = go->AddComponent<SoldierController>();
  // Soldiers of one type hold the same parameter object, so a change to it reaches them all. It is
  // null when the content has no type with the soldier's ID.
  s->upgradedCharacterID = type;
  s->damage = def.damage;
  s->shootingRate = def.shootingRate;
  s->firePoint = fire->transform();
  s->layerAsTarget = BattleField::kEnemyMask;
  s->checkRadius = def.checkRadius;
  s->bullet = platform::Templates::Find(def.bullet);
  s->bulletSpeed = def.bulletSpeed;
  // An empty sound name means the soldier has no such sound, so no load is tried and the field
  // keeps its default.
  if (!def.soundShowup.empty()) s->soundShowup = Clip(def.soundShowup.c_str());
  if (!def.soundShoot.empty()) s->soundShoot = Clip(def.soundShoot.c_str());
  s->soundShootVolume = def.soundShootVolume;
  s->anim = anim;
  // Switching off the root takes the body and fire point out of the active hierarchy too, so a
  // soldier not yet hired does not count in BattleRun's trace.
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
    GameObject* slot = GameObject::Create("Slot" + std::to_string(k + 1));
    slot->layer = BattleField::kSlotLayer;
    slot->transform()->SetPosition(fortress->transform()->position() + Vector3{def.position.x, def.position.y, 0});
    slot->AddComponent<platform::BoxCollider2D>(Vector2{1.2f, 1.6f}, Vector2{0, 0.45f});
    // The pad, the hire sign, the upgrade sign with the next soldier's price
    // under the pad (hidden behind the hire sign until the first hire), the
    // lock, and a locked slot's words on a parchment plaque that shows only
    // while the slot is locked.
    const ui::Parts sign = ui::Layout::Build(kSlotLayout, *slot);

    std::vector<platform::Handle<SoldierController>> soldiers;
    for (size_t s = 0; s < def.soldiers.size(); ++s) {
      const SoldierDef* soldier = set.Soldier(def.soldiers[s]);
      if (soldier) soldiers.emplace_back(BuildSoldier(slot, *soldier, typeOf(soldier->type), static_cast<int>(s)));
    }
    auto* a = slot->AddComponent<AddAndUpgradePlayer>();
    a->unlockAtLevel = def.unlockAtLevel;
    a->addIcon = sign.Object("AddIcon");
    a->upgradeIcon = sign.Object("UpgradeIcon");
    a->locked = sign.Object("Locked");
    a->upgradeFX = platform::Templates::Find(Effects::kUpgrade);
    a->prices = def.prices;
    a->Players = std::move(soldiers);
    a->priceTxt = sign.WorldText("UpgradeIcon/Price");
    a->unlockAtLevelTxt = sign.WorldText("UnlockText");
    a->unlockPlaque = sign.Sprite("UnlockText");
    index.slots.emplace_back(a);
  }
}

void BuildFortress(BattleSceneIndex& index) {
  GameObject* go = GameObject::Create("Fortress");
  go->layer = BattleField::kFortressLayer;
  // Must be set before BuildSlots runs at the end of this function, since the slots read this
  // position.
  go->transform()->SetPosition(BattleField::kFortressAt);
  go->AddComponent<platform::BoxCollider2D>(BattleField::kFortressBox);
  auto* f = go->AddComponent<TheFortrest>();
  f->maxHealth = 1000;
  f->currentHealth = 1000;
  f->amount = 0.06f;
  f->shakeX = true;
  index.fortress = f;

  // The pictures are not the fortress's children: a fallen fortress switches its
  // object off, and its ruin should stay in view. The wall is drawn wider than
  // the view may pan, so it never ends on screen, and shows the health left.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(BattleField::kFortressAt);
  auto* look = wall->AddComponent<WallLook>();
  look->fortress = f;
  // Set before the pieces are made, because each starts with the first picture; the skin must
  // supply at least one.
  look->pictures = SkinData::WallPictures();
  for (int k = -1; k <= 1; ++k)
    look->pieces.emplace_back(Sprite(GameObject::Create("Piece", wall->transform()), look->pictures[0].c_str(),
                                     {16.02f, 2.4f}, Layers::Foreground, 0));
  // The index becomes a float before 1 is taken off, because 0 - 1 would wrap round in size_t. The
  // pieces land at -16, 0 and 16, and at 16.02 wide they overlap a little and cover about 24 units
  // to each side.
  for (size_t k = 0; k < look->pieces.size(); ++k)
    look->pieces[k]->transform()->SetLocalPosition({16.0f * (static_cast<float>(k) - 1), 0, 0});
  SpriteObject("Tower", wall->transform(), {0, 0.1f, 0}, SkinData::TowerPicture().c_str(), {2, 2},
               Layers::Foreground, 1);

  GameObject* bow = GameObject::Create("Crossbow");
  // An object of its own, placed in world space by adding the local offset to the fortress's
  // position, so it is not switched off with the fortress.
  bow->transform()->SetPosition(BattleField::kFortressAt +
                                Vector3{BattleField::kCrossbowLocal.x, BattleField::kCrossbowLocal.y, 0});
  SpriteObject("body", bow->transform(), {0, 0, 0}, SkinData::CrossbowPicture().c_str(), {1.5f, 1.5f},
               Layers::Foreground, 4);
  GameObject* fire = GameObject::Create("FirePoint", bow->transform());
  fire->transform()->SetLocalPosition({0, 0.6f, 0});
  auto* anim = bow->AddComponent<platform::Animator>();
  anim->SetController(SkinData::CrossbowController(SoldierAnimator::Crossbow()));
  auto* c = bow->AddComponent<CrossbowController>();
  c->speed = 22;
  c->damage = 22;
  c->shootingRate = 0.6f;
  c->firePoint = fire->transform();
  c->layerAsTarget = BattleField::kEnemyMask;
  c->checkRadius = 6.3f;
  c->soundShoot = Clip(Art::kSoundCrossbow);
  // The four arrow templates are looked up once, here, so they must be registered under these
  // names before the scene is built.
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
  // These are the same spawn points BuildCamera measures its keep range from, so the lanes kept in
  // view are the ones enemies really use.
  LevelData::PlaceSpawnPoints(*spawner, LoadedContent().levels.spawnPoints);
}

}  // namespace

bool BattleScene::Register(std::string& error) {
  using ui::Kind;
  return ui::Layout::Register(kSlotLayout,
                              {{"AddIcon", Kind::Sprite},
                               {"UpgradeIcon", Kind::Node},
                               {"UpgradeIcon/Price", Kind::WorldText},
                               {"Locked", Kind::Sprite},
                               {"UnlockText", Kind::WorldText}},
                              error);
}

// The managers come before the index, so their label manager is held in a local until there is an
// index to store it in. BuildFortress needs the index to exist, and the HUD comes last so that it
// finds the fortress, crossbow and slots already filled in.
void BattleScene::Build(platform::Scene&) {
  BuildCamera();
  FloatingTextManager* labels = BuildManagers();
  GameObject* indexGo = GameObject::Create("SceneIndex");
  auto* index = indexGo->AddComponent<BattleSceneIndex>();
  index->floatingTexts = labels;
  BuildBackground();
  BuildFortress(*index);
  BuildSpawner();
  BattleHud::Build(*index);
}

}  // namespace game
