#pragma once
// The soldiers the player hires onto the wall, as the designers write them in
// assets/data/soldiers.json: soldier types (the identifier their shop upgrades
// are stored under, and the upgrade steps), the soldiers themselves (each of one
// type), and the slots on the wall with their soldier lists, prices and unlock
// levels, and the bullets they shoot. Read once at start-up and checked; a file that breaks a rule gives a
// single message naming the file, the place and the rule. Format in
// docs/content.md.
#include <string>
#include <string_view>
#include <vector>

#include "progression/UpgradeStep.h"
#include "enemies/EnemyKindDef.h"
#include "platform/core/Math.h"

namespace game {

struct SoldierTypeDef {
  std::string ID;
  std::vector<UpgradeStep> UpgradeSteps;
};

struct SoldierDef {
  std::string name;
  std::string type;  // a SoldierTypeDef ID
  std::string sprite;
  platform::Vector2 size{0.9f, 1.1f};
  std::string animator;  // optional controller
  int damage = 20;
  float shootingRate = 1;
  float checkRadius = 6;
  std::string bullet;  // a registered bullet template
  float bulletSpeed = 35;
  platform::Vector2 firePoint{0, 0.35f};
  std::string soundShowup, soundShoot;
  float soundShootVolume = 0.5f;
};

struct SlotDef {
  platform::Vector2 position;  // on the wall, relative to the fortress
  int unlockAtLevel = 1;
  std::vector<std::string> soldiers;  // names, weakest first
  std::vector<int> prices;            // prices[k] for soldier k
};

struct SoldierSet {
  std::vector<BulletKindDef> bullets;  // the soldiers' own missiles
  std::vector<SoldierTypeDef> types;
  std::vector<SoldierDef> soldiers;
  std::vector<SlotDef> slots;

  const SoldierDef* Soldier(std::string_view name) const;
  const SoldierTypeDef* Type(std::string_view id) const;
};

class SoldierData {
 public:
  static constexpr std::string_view kFile = "data/soldiers.json";
  static constexpr int kMaxSlots = 6;

  // A soldier's bullet is one of the file's bullets or a registered template. False with the message in `error`
  // and `out` untouched when the text breaks a rule.
  static bool Parse(std::string_view text, std::string_view file, SoldierSet& out, std::string& error);
  // The file from the assets folder; the set is kept for the battle scene.
  static bool Load(std::string& error);
  // The file's bullets become templates under their paths.
  static void RegisterBullets(const SoldierSet& set);
  static const SoldierSet& Loaded();
  static void SetLoaded(SoldierSet set);
};

}  // namespace game
