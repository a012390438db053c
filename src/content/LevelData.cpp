#include "content/LevelData.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "battle/LevelWave.h"
#include "content/DataReader.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"

namespace game {

using Json = nlohmann::json;
using platform::Vector2;

namespace {

using namespace data;

struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  const char* rule = nullptr;  // what the range means, for the message
};
constexpr Range kNonNegative{0, std::numeric_limits<double>::infinity(), "must not be negative"};
constexpr Range kPositive{1e-6, std::numeric_limits<double>::infinity(), "must be greater than 0"};
constexpr Range kFraction{0, 1, "must be from 0 to 1"};
constexpr Range kPercent{0, 100, "must be from 0 to 100"};

void CheckRange(double v, Range r, const std::string& where) {
  if (v < r.min || v > r.max) Fail(where, fmt::format("{} (it is {})", r.rule ? r.rule : "is out of range", v));
}

float FloatOf(const Json& v, const std::string& where, Range r) {
  if (!v.is_number()) Fail(where, "must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail(where, "must be a finite number");
  CheckRange(d, r, where);
  return static_cast<float>(d);
}

int IntOf(const Json& v, const std::string& where, Range r) {
  if (!v.is_number_integer()) Fail(where, "must be a whole number");
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
    Fail(where, "is too large");
  const int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Fail(where, "is too large");
  CheckRange(static_cast<double>(i), r, where);
  return static_cast<int>(i);
}

float OptFloat(const Json& o, std::string_view key, const std::string& where, float fallback, Range r) {
  const Json* v = Member(o, key);
  return v ? FloatOf(*v, Join(where, key), r) : fallback;
}

int OptInt(const Json& o, std::string_view key, const std::string& where, int fallback, Range r) {
  const Json* v = Member(o, key);
  return v ? IntOf(*v, Join(where, key), r) : fallback;
}

bool OptBool(const Json& o, std::string_view key, const std::string& where, bool fallback) {
  const Json* v = Member(o, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(Join(where, key), "must be true or false");
  return v->get<bool>();
}

std::vector<std::string> OptStrings(const Json& o, std::string_view key, const std::string& where) {
  std::vector<std::string> out;
  const Json* v = Member(o, key);
  if (!v) return out;
  const std::string at = Join(where, key);
  if (!v->is_array()) Fail(at, "must be a list of texts");
  for (size_t i = 0; i < v->size(); ++i) out.push_back(StringOf((*v)[i], fmt::format("{} item {}", at, i + 1)));
  return out;
}

Vector2 Vector2Of(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) Fail(where, "must be a point [x, y]");
  return {FloatOf(v[0], where + " x", {}), FloatOf(v[1], where + " y", {})};
}

Vector2 OptVector2(const Json& o, std::string_view key, const std::string& where, Vector2 fallback) {
  const Json* v = Member(o, key);
  return v ? Vector2Of(*v, Join(where, key)) : fallback;
}

int LayerOf(const std::string& name, const std::string& where) {
  const int layer = platform::LayerMask::NameToLayer(name);
  if (layer < 0) Fail(where, fmt::format("there is no collision layer called \"{}\"", name));
  return layer;
}

int OptLayer(const Json& o, std::string_view key, const std::string& where) {
  const Json* v = Member(o, key);
  return v ? LayerOf(StringOf(*v, Join(where, key)), Join(where, key)) : 0;
}

// Effect templates come from the battle's content and must exist before the kinds are read.
std::string OptTemplate(const Json& o, std::string_view key, const std::string& where) {
  std::string path = OptString(o, key, where);
  if (!path.empty() && !platform::Templates::Find(path))
    Fail(Join(where, key), fmt::format("no template is registered at \"{}\"", path));
  return path;
}

// ---- enemy kinds ----------------------------------------------------------

DIEBEHAVIOR DieBehaviorOf(const Json& o, const std::string& where) {
  const std::string v = OptString(o, "dieBehavior", where);
  if (v.empty() || v == "NORMAL") return DIEBEHAVIOR::NORMAL;
  if (v == "DESTROY") return DIEBEHAVIOR::DESTROY;
  if (v == "BLOWUP") return DIEBEHAVIOR::BLOWUP;
  Fail(Join(where, "dieBehavior"), fmt::format("must be \"NORMAL\", \"DESTROY\" or \"BLOWUP\" (it is \"{}\")", v));
}

MeleeDef MeleeOf(const Json& v, const std::string& where) {
  RequireObject(v, where);
  CheckKeys(v, where, {"targetLayer", "maxTargetPerHit", "checkPointOffset", "radiusCheck", "dealDamage",
                       "attackDamageDelay", "criticalPercent", "meleeRate", "soundAttacks", "soundAttacksVol"});
  MeleeDef m;
  m.targetLayer = LayerMaskOf(v, "targetLayer", where);
  m.maxTargetPerHit = OptInt(v, "maxTargetPerHit", where, m.maxTargetPerHit, {1, 1000, "must be from 1 to 1000"});
  m.checkPointOffset = OptVector2(v, "checkPointOffset", where, m.checkPointOffset);
  m.radiusCheck = OptFloat(v, "radiusCheck", where, m.radiusCheck, kPositive);
  m.dealDamage = OptFloat(v, "dealDamage", where, m.dealDamage, {0, 1e6, "must be from 0 to 1000000"});
  m.attackDamageDelay = OptFloat(v, "attackDamageDelay", where, m.attackDamageDelay, kNonNegative);
  m.criticalPercent = OptInt(v, "criticalPercent", where, m.criticalPercent, kPercent);
  m.meleeRate = OptFloat(v, "meleeRate", where, m.meleeRate, kNonNegative);
  m.soundAttacks = OptStrings(v, "soundAttacks", where);
  m.soundAttacksVol = OptFloat(v, "soundAttacksVol", where, m.soundAttacksVol, kFraction);
  return m;
}

RangeDef RangeOf(const Json& v, const std::string& where, const std::set<std::string>& bullets) {
  RequireObject(v, where);
  CheckKeys(v, where, {"targetAsLayer", "soundShoot", "soundShootVolume", "bulletSpeed", "shootingPoint", "damage",
                       "checkTargetDistance", "bullet", "shootingRate"});
  RangeDef r;
  r.targetAsLayer = LayerMaskOf(v, "targetAsLayer", where);
  r.soundShoot = OptString(v, "soundShoot", where);
  r.soundShootVolume = OptFloat(v, "soundShootVolume", where, r.soundShootVolume, kFraction);
  r.bulletSpeed = OptFloat(v, "bulletSpeed", where, r.bulletSpeed, kNonNegative);
  r.shootingPoint = OptVector2(v, "shootingPoint", where, r.shootingPoint);
  r.damage = OptFloat(v, "damage", where, r.damage, {0, 1e6, "must be from 0 to 1000000"});
  r.checkTargetDistance = OptFloat(v, "checkTargetDistance", where, r.checkTargetDistance, kPositive);
  r.bullet = StringOf(Require(v, "bullet", where), Join(where, "bullet"));
  if (!bullets.count(r.bullet) && !platform::Templates::Find(r.bullet))
    Fail(Join(where, "bullet"), fmt::format("\"{}\" is neither a bullet of this file nor a registered template", r.bullet));
  r.shootingRate = OptFloat(v, "shootingRate", where, r.shootingRate, kNonNegative);
  return r;
}

CoinDropDef CoinOf(const Json& v, const std::string& where) {
  RequireObject(v, where);
  CheckKeys(v, where, {"chanceSpawnCoin", "coinGiveMin", "coinGiveMax"});
  CoinDropDef c;
  c.chanceSpawnCoin = OptFloat(v, "chanceSpawnCoin", where, c.chanceSpawnCoin, kFraction);
  c.coinGiveMin = OptInt(v, "coinGiveMin", where, c.coinGiveMin, {0, 1e6, "must be from 0 to 1000000"});
  c.coinGiveMax = OptInt(v, "coinGiveMax", where, c.coinGiveMax, {0, 1e6, "must be from 0 to 1000000"});
  if (c.coinGiveMax <= c.coinGiveMin)
    Fail(Join(where, "coinGiveMax"), fmt::format("must be greater than \"coinGiveMin\" ({} is not above {}); the "
                                                 "upper bound is exclusive",
                                                 c.coinGiveMax, c.coinGiveMin));
  return c;
}

EnemyKindDef EnemyOf(const Json& v, const std::string& where, const std::set<std::string>& bullets) {
  RequireObject(v, where);
  CheckKeys(v, where,
            {"path", "sprite", "size", "animator", "layer", "colliderRadius", "walkSpeed", "dieBehavior", "health",
             "hitFX", "disableFX", "bloodPuddleFX", "explosionFX", "randomHitPoint", "randomBloodPuddlePoint",
             "healthBarOffset", "canBeFreeze", "canBePoison", "resistPoisonPercent", "soundHit", "soundHitVol",
             "soundDie", "soundDieVol", "soundDieBlow", "soundDieBlowVol", "soundAggressive", "soundAggressiveVolume",
             "soundAggressiveDelayMin", "soundAggressiveDelayMax", "chanceToPlayAggressive", "melee", "range", "coin"});
  EnemyKindDef e;
  e.path = StringOf(Require(v, "path", where), Join(where, "path"));
  if (e.path.empty()) Fail(Join(where, "path"), "must not be empty");
  e.sprite = OptString(v, "sprite", where);
  e.size = OptVector2(v, "size", where, e.size);
  e.animator = OptString(v, "animator", where);
  if (!e.animator.empty() && !platform::Animator::LoadController(e.animator))
    Fail(Join(where, "animator"), fmt::format("no usable animator controller at \"{}\"", e.animator));
  e.layer = OptLayer(v, "layer", where);
  e.colliderRadius = OptFloat(v, "colliderRadius", where, e.colliderRadius, kPositive);
  e.walkSpeed = OptFloat(v, "walkSpeed", where, e.walkSpeed, kNonNegative);
  e.dieBehavior = DieBehaviorOf(v, where);
  e.health = OptInt(v, "health", where, e.health, {1, 1e8, "must be from 1 to 100000000"});
  e.hitFX = OptTemplate(v, "hitFX", where);
  e.disableFX = OptTemplate(v, "disableFX", where);
  e.bloodPuddleFX = OptTemplate(v, "bloodPuddleFX", where);
  e.explosionFX = OptStrings(v, "explosionFX", where);
  for (const std::string& fx : e.explosionFX)
    if (!platform::Templates::Find(fx))
      Fail(Join(where, "explosionFX"), fmt::format("no template is registered at \"{}\"", fx));
  e.randomHitPoint = OptVector2(v, "randomHitPoint", where, e.randomHitPoint);
  e.randomBloodPuddlePoint = OptVector2(v, "randomBloodPuddlePoint", where, e.randomBloodPuddlePoint);
  e.healthBarOffset = OptVector2(v, "healthBarOffset", where, e.healthBarOffset);
  e.canBeFreeze = OptBool(v, "canBeFreeze", where, e.canBeFreeze);
  e.canBePoison = OptBool(v, "canBePoison", where, e.canBePoison);
  e.resistPoisonPercent = OptFloat(v, "resistPoisonPercent", where, e.resistPoisonPercent, kPercent);
  e.soundHit = OptStrings(v, "soundHit", where);
  e.soundHitVol = OptFloat(v, "soundHitVol", where, e.soundHitVol, kFraction);
  e.soundDie = OptStrings(v, "soundDie", where);
  e.soundDieVol = OptFloat(v, "soundDieVol", where, e.soundDieVol, kFraction);
  e.soundDieBlow = OptStrings(v, "soundDieBlow", where);
  e.soundDieBlowVol = OptFloat(v, "soundDieBlowVol", where, e.soundDieBlowVol, kFraction);
  e.soundAggressive = OptStrings(v, "soundAggressive", where);
  e.soundAggressiveVolume = OptFloat(v, "soundAggressiveVolume", where, e.soundAggressiveVolume, kFraction);
  e.soundAggressiveDelayMin = OptFloat(v, "soundAggressiveDelayMin", where, e.soundAggressiveDelayMin, kNonNegative);
  e.soundAggressiveDelayMax = OptFloat(v, "soundAggressiveDelayMax", where, e.soundAggressiveDelayMax, kNonNegative);
  if (e.soundAggressiveDelayMax < e.soundAggressiveDelayMin)
    Fail(Join(where, "soundAggressiveDelayMax"), "must not be below \"soundAggressiveDelayMin\"");
  e.chanceToPlayAggressive = OptFloat(v, "chanceToPlayAggressive", where, e.chanceToPlayAggressive, kFraction);
  if (const Json* m = Member(v, "melee")) e.melee = MeleeOf(*m, Join(where, "melee"));
  if (const Json* r = Member(v, "range")) e.range = RangeOf(*r, Join(where, "range"), bullets);
  if (const Json* c = Member(v, "coin")) e.coin = CoinOf(*c, Join(where, "coin"));
  return e;
}

BulletKindDef BulletOf(const Json& v, const std::string& where) {
  RequireObject(v, where);
  CheckKeys(v, where, {"path", "sprite", "size", "layer", "radius", "LayerCollision", "Speed", "Damage", "timeToLive",
                       "DestroyEffect", "spawnGrenade", "soundHitEnemy", "soundHitEnemyVolume"});
  BulletKindDef b;
  b.path = StringOf(Require(v, "path", where), Join(where, "path"));
  if (b.path.empty()) Fail(Join(where, "path"), "must not be empty");
  b.sprite = OptString(v, "sprite", where);
  b.size = OptVector2(v, "size", where, b.size);
  b.layer = OptLayer(v, "layer", where);
  b.radius = OptFloat(v, "radius", where, b.radius, kPositive);
  b.LayerCollision = LayerMaskOf(v, "LayerCollision", where);
  b.Speed = OptFloat(v, "Speed", where, b.Speed, kNonNegative);
  b.Damage = OptInt(v, "Damage", where, b.Damage, {0, 1e6, "must be from 0 to 1000000"});
  b.timeToLive = OptFloat(v, "timeToLive", where, b.timeToLive, kPositive);
  b.DestroyEffect = OptTemplate(v, "DestroyEffect", where);
  b.spawnGrenade = OptString(v, "spawnGrenade", where);  // the grenade may come later; skipped until then
  b.soundHitEnemy = OptString(v, "soundHitEnemy", where);
  b.soundHitEnemyVolume = OptFloat(v, "soundHitEnemyVolume", where, b.soundHitEnemyVolume, kFraction);
  return b;
}

EnemyKinds KindsOf(const Json& root) {
  RequireObject(root, "");
  CheckKeys(root, "", {"bullets", "enemies"});
  EnemyKinds out;
  std::set<std::string> paths, bullets;
  auto claim = [&paths](const std::string& path, const std::string& where) {
    if (!paths.insert(path).second) Fail(where, fmt::format("\"{}\" is defined twice", path));
  };
  if (const Json* list = Member(root, "bullets")) {
    if (!list->is_array()) Fail("\"bullets\"", "must be a list ([...])");
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string where = fmt::format("bullet {}", i + 1);
      out.bullets.push_back(BulletOf((*list)[i], where));
      claim(out.bullets.back().path, where);
      bullets.insert(out.bullets.back().path);
    }
  }
  const Json& list = RequireArray(root, "enemies", "");
  if (list.empty()) Fail("\"enemies\"", "must name at least one enemy kind");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = fmt::format("enemy {}", i + 1);
    out.enemies.push_back(EnemyOf(list[i], where, bullets));
    claim(out.enemies.back().path, where);
  }
  return out;
}

// ---- levels ---------------------------------------------------------------

EnemySpawn GroupOf(const Json& v, const std::string& where, int spawnPoints) {
  RequireObject(v, where);
  CheckKeys(v, where, {"delayOnBegin", "enemy", "numberWaves", "spawmAmountEnemyTogether", "waveRate"});
  EnemySpawn g;
  g.delayOnBegin = OptFloat(v, "delayOnBegin", where, g.delayOnBegin, kNonNegative);
  const Json& kinds = RequireArray(v, "enemy", where);
  if (kinds.empty()) Fail(Join(where, "enemy"), "must name at least one enemy kind");
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string path = StringOf(kinds[i], Join(where, "enemy"));
    const platform::Template* t = platform::Templates::Find(path);
    if (!t) Fail(Join(where, "enemy"), fmt::format("unknown enemy kind \"{}\"", path));
    g.enemy.push_back(t);
  }
  g.numberWaves = OptInt(v, "numberWaves", where, g.numberWaves, kNonNegative);
  g.spawmAmountEnemyTogether =
      OptInt(v, "spawmAmountEnemyTogether", where, g.spawmAmountEnemyTogether, kNonNegative);
  if (g.spawmAmountEnemyTogether > spawnPoints)
    Fail(Join(where, "spawmAmountEnemyTogether"),
         fmt::format("{} enemies per pass but the battlefield has only {} spawn points; each enemy of a pass "
                     "needs its own point",
                     g.spawmAmountEnemyTogether, spawnPoints));
  g.waveRate = OptFloat(v, "waveRate", where, g.waveRate, kNonNegative);
  return g;
}

LevelSet LevelsOf(const Json& root) {
  RequireObject(root, "");
  CheckKeys(root, "", {"spawnPoints", "levels"});
  LevelSet out;
  const Json& points = RequireArray(root, "spawnPoints", "");
  if (points.empty()) Fail("\"spawnPoints\"", "must hold at least one point");
  for (size_t i = 0; i < points.size(); ++i)
    out.spawnPoints.push_back(Vector2Of(points[i], fmt::format("spawn point {}", i + 1)));
  const int spawnPoints = static_cast<int>(out.spawnPoints.size());

  const Json& levels = RequireArray(root, "levels", "");
  if (levels.empty()) Fail("\"levels\"", "must hold at least one level");
  for (size_t l = 0; l < levels.size(); ++l) {
    const Json& lv = levels[l];
    const int expected = static_cast<int>(l) + 1;
    std::string where = fmt::format("levels entry {}", expected);
    RequireObject(lv, where);
    CheckKeys(lv, where, {"level", "Waves"});
    const int number = IntOf(Require(lv, "level", where), Join(where, "level"), {});
    if (number != expected)
      Fail(Join(where, "level"),
           fmt::format("is {} but level {} was expected: every level from 1 up needs exactly one entry, in order",
                       number, expected));
    where = fmt::format("level {}", number);
    LevelEntry entry;
    entry.level = number;
    const Json& waves = RequireArray(lv, "Waves", where);  // a playable level without a wave list cannot start
    int64_t total = 0;
    for (size_t w = 0; w < waves.size(); ++w) {
      const std::string waveAt = fmt::format("{}, wave {}", where, w + 1);
      const Json& wv = waves[w];
      RequireObject(wv, waveAt);
      CheckKeys(wv, waveAt, {"wait", "enemySpawns"});
      EnemyWave wave;
      wave.wait = OptFloat(wv, "wait", waveAt, wave.wait, kNonNegative);
      if (const Json* groups = Member(wv, "enemySpawns")) {
        if (!groups->is_array()) Fail(Join(waveAt, "enemySpawns"), "must be a list ([...])");
        for (size_t g = 0; g < groups->size(); ++g) {
          const std::string groupAt = fmt::format("{}, group {}", waveAt, g + 1);
          wave.enemySpawns.push_back(GroupOf((*groups)[g], groupAt, spawnPoints));
          const EnemySpawn& s = wave.enemySpawns.back();
          total += static_cast<int64_t>(s.numberWaves) * s.spawmAmountEnemyTogether;
          if (total > LevelData::kMaxEnemiesPerLevel)
            Fail(groupAt, fmt::format("the level would spawn more than {} enemies", LevelData::kMaxEnemiesPerLevel));
        }
      }
      entry.Waves.push_back(std::move(wave));
    }
    out.levels.push_back(std::move(entry));
  }
  return out;
}

LevelSet& LoadedSet() {
  static LevelSet set;
  return set;
}

}  // namespace

bool LevelData::ParseEnemyKinds(std::string_view text, std::string_view file, EnemyKinds& out, std::string& error) {
  try {
    EnemyKinds kinds = KindsOf(ParseText(text, LevelData::kMaxFileBytes));
    out = std::move(kinds);
    return true;
  } catch (const BadData& bad) {
    error = Message(file, bad);
    return false;
  }
}

void LevelData::RegisterEnemyKinds(const EnemyKinds& kinds) {
  for (const BulletKindDef& b : kinds.bullets)
    platform::Templates::Register(b.path, [b](platform::GameObject& go) { BuildBulletKind(go, b); });
  for (const EnemyKindDef& e : kinds.enemies)
    platform::Templates::Register(e.path, [e](platform::GameObject& go) { BuildEnemyKind(go, e); });
}

bool LevelData::ParseLevels(std::string_view text, std::string_view file, LevelSet& out, std::string& error) {
  try {
    LevelSet set = LevelsOf(ParseText(text, LevelData::kMaxFileBytes));
    out = std::move(set);
    return true;
  } catch (const BadData& bad) {
    error = Message(file, bad);
    return false;
  }
}

GameLevelSetup* LevelData::CreateLevelSetup(const LevelSet& set) {
  platform::GameObject* root = platform::CreateBuilt("GameLevelSetup", [&set](platform::GameObject& go) {
    auto* setup = go.AddComponent<GameLevelSetup>();
    for (const LevelEntry& entry : set.levels) {
      platform::GameObject* child = platform::GameObject::Create("Level " + std::to_string(entry.level), go.transform());
      auto* wave = child->AddComponent<LevelWave>();
      wave->level = entry.level;
      wave->Waves = entry.Waves;
      setup->levelWaves.emplace_back(wave);
    }
  });
  return root->GetComponent<GameLevelSetup>();
}

void LevelData::PlaceSpawnPoints(LevelEnemyManager& spawner, const std::vector<Vector2>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    platform::GameObject* p =
        platform::GameObject::Create("SpawnPoint " + std::to_string(i + 1), spawner.transform());
    p->transform()->SetPosition({points[i].x, points[i].y, 0});
    spawner.spawnPositions.emplace_back(p->transform());
  }
}

bool LevelData::LoadAll(std::string& error) {
  auto read = [&error](std::string_view file) -> std::optional<std::string> {
    std::optional<std::string> text = platform::Assets::ReadText(file);
    if (!text) error = fmt::format("{}: the file cannot be read (under {})", file, platform::Assets::Root().string());
    return text;
  };
  EnemyKinds kinds;
  LevelSet levels;
  bool ok = false;
  if (auto text = read(kEnemiesFile); text && ParseEnemyKinds(*text, kEnemiesFile, kinds, error)) {
    RegisterEnemyKinds(kinds);
    if (auto lv = read(kLevelsFile); lv && ParseLevels(*lv, kLevelsFile, levels, error)) ok = true;
  }
  if (!ok) {
    platform::Log::Error(error);
    return false;
  }
  CreateLevelSetup(levels);
  LoadedSet() = std::move(levels);
  return true;
}

const LevelSet& LevelData::Loaded() { return LoadedSet(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "level data", [] { LoadedSet() = {}; });
}  // namespace

}  // namespace game
