/*
 * Reads the enemy and level data files, checks them strictly and turns them into registered
 * templates and a GameLevelSetup with its waves. The static functions walk the data from the root
 * down, and a failed check ends the walk at once and comes back from the Parse functions as false
 * with an error text. Order matters: level groups look their enemies up among the registered
 * templates, so LoadAll registers the enemy kinds before it parses the levels. The accepted level
 * set is kept in one static object that Loaded exposes.
 */
#include "content/LevelData.h"

#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <set>
#include <utility>

#include "battle/LevelWave.h"
#include "content/DataFields.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

using platform::Vector2;

namespace {

using namespace data;
using platform::data::kAboveZero;
using platform::data::kFraction;
using platform::data::kNotNegative;
using platform::data::kNotNegativeInt;
using platform::data::kPercent;
using platform::data::Quote;

// Shared by melee and range damage; 0 is allowed, negative values are not.
constexpr platform::data::FloatRange kDamage{0, 1e6};

// Every listed effect must be a registered template.
std::vector<std::string> OptTemplates(const Value& object, std::string_view key) {
  std::vector<std::string> out;
  const std::optional<Value> list = object.Find(key);
  // A missing key is no error and gives an empty list.
  if (!list) return out;
  out = list->Texts();
  for (size_t i = 0; i < out.size(); ++i)
    if (!platform::Templates::Find(out[i]))
      list->Item(i).Fail(fmt::format("no template is registered at {}", Quote(out[i])));
  return out;
}

// ---- enemy kinds ----------------------------------------------------------

DIEBEHAVIOR DieBehaviorOf(const Value& o) {
  const std::optional<Value> v = o.Find("dieBehavior");
  // Leaving the key out means NORMAL, but a name that is present must match exactly, including its
  // capitals.
  if (!v) return DIEBEHAVIOR::NORMAL;
  const std::string name = v->Text();
  if (name == "NORMAL") return DIEBEHAVIOR::NORMAL;
  if (name == "DESTROY") return DIEBEHAVIOR::DESTROY;
  if (name == "BLOWUP") return DIEBEHAVIOR::BLOWUP;
  // Fail does not return, which is why no value follows it; the checks below rely on this too.
  v->Fail(fmt::format("must be \"NORMAL\", \"DESTROY\" or \"BLOWUP\" (it is {})", Quote(name)));
}

MeleeDef MeleeOf(const Value& v) {
  // The keys this object may have. A new field needs its name here as well as a line that reads
  // it.
  v.Keys({"targetLayer", "maxTargetPerHit", "checkPointOffset", "radiusCheck", "dealDamage", "attackDamageDelay",
          "criticalPercent", "meleeRate", "soundAttacks", "soundAttacksVol"});
  MeleeDef m;
  m.targetLayer = LayerMaskOf(v, "targetLayer");
  // The last argument is the struct's own initial value, used when the key is absent, so the
  // defaults live in the struct and not in this parser.
  m.maxTargetPerHit = v.Int("maxTargetPerHit", {1, 1000}, m.maxTargetPerHit);
  m.checkPointOffset = v.Point("checkPointOffset", m.checkPointOffset);
  m.radiusCheck = v.Float("radiusCheck", kAboveZero, m.radiusCheck);
  m.dealDamage = v.Float("dealDamage", kDamage, m.dealDamage);
  m.attackDamageDelay = v.Float("attackDamageDelay", kNotNegative, m.attackDamageDelay);
  m.criticalPercent = v.Int("criticalPercent", {0, 100}, m.criticalPercent);
  m.meleeRate = v.Float("meleeRate", kNotNegative, m.meleeRate);
  m.soundAttacks = v.Texts("soundAttacks");
  m.soundAttacksVol = v.Float("soundAttacksVol", kFraction, m.soundAttacksVol);
  return m;
}

RangeDef RangeOf(const Value& v, const std::set<std::string>& bullets) {
  v.Keys({"targetAsLayer", "soundShoot", "soundShootVolume", "bulletSpeed", "shootingPoint", "damage",
          "checkTargetDistance", "bullet", "shootingRate"});
  RangeDef r;
  r.targetAsLayer = LayerMaskOf(v, "targetAsLayer");
  r.soundShoot = v.Text("soundShoot");
  r.soundShootVolume = v.Float("soundShootVolume", kFraction, r.soundShootVolume);
  r.bulletSpeed = v.Float("bulletSpeed", kNotNegative, r.bulletSpeed);
  r.shootingPoint = v.Point("shootingPoint", r.shootingPoint);
  r.damage = v.Float("damage", kDamage, r.damage);
  r.checkTargetDistance = v.Float("checkTargetDistance", kAboveZero, r.checkTargetDistance);
  // Get makes the bullet a required key, while the fields with a default may be left out.
  const Value bullet = v.Get("bullet");
  r.bullet = bullet.Text();
  // The bullets of this file are not registered yet while it is being parsed, so their names come
  // in as a set. Looking only at the templates would refuse them.
  if (!bullets.count(r.bullet) && !platform::Templates::Find(r.bullet))
    bullet.Fail(fmt::format("{} is neither a bullet of this file nor a registered template", Quote(r.bullet)));
  r.shootingRate = v.Float("shootingRate", kNotNegative, r.shootingRate);
  return r;
}

CoinDropDef CoinOf(const Value& v) {
  v.Keys({"chanceSpawnCoin", "coinGiveMin", "coinGiveMax"});
  CoinDropDef c;
  c.chanceSpawnCoin = v.Float("chanceSpawnCoin", kFraction, c.chanceSpawnCoin);
  c.coinGiveMin = v.Int("coinGiveMin", {0, 1000000}, c.coinGiveMin);
  c.coinGiveMax = v.Int("coinGiveMax", {0, 1000000}, c.coinGiveMax);
  // Because the upper bound is exclusive, equal values would leave no amount to pick: 5 and 5
  // fails, 5 and 6 means exactly 5. The check runs after the defaults are filled in, so it also
  // covers files that give just one of the two.
  if (c.coinGiveMax <= c.coinGiveMin)
    v.FailAt("coinGiveMax", fmt::format("must be greater than \"coinGiveMin\" ({} is not above {}); the upper bound "
                                        "is exclusive",
                                        c.coinGiveMax, c.coinGiveMin));
  return c;
}

EnemyKindDef EnemyOf(const Value& v, const std::set<std::string>& bullets) {
  v.Keys({"path", "sprite", "size", "animator", "layer", "colliderRadius", "walkSpeed", "dieBehavior", "health",
          "hitFX", "disableFX", "bloodPuddleFX", "explosionFX", "randomHitPoint", "randomBloodPuddlePoint",
          "healthBarOffset", "canBeFreeze", "canBePoison", "resistPoisonPercent", "soundHit", "soundHitVol",
          "soundDie", "soundDieVol", "soundDieBlow", "soundDieBlowVol", "soundAggressive", "soundAggressiveVolume",
          "soundAggressiveDelayMin", "soundAggressiveDelayMax", "chanceToPlayAggressive", "melee", "range", "coin"});
  EnemyKindDef e;
  const Value path = v.Get("path");
  e.path = path.Text();
  // The path becomes the key of the enemy's template, so it cannot be empty.
  if (e.path.empty()) path.Fail("must not be empty");
  e.sprite = v.Text("sprite");
  e.size = v.Point("size", e.size);
  if (auto animator = v.Find("animator")) {
    e.animator = animator->Text();
    // The controller is loaded here just to prove that it is usable, so a bad one fails at load
    // time and not at the first spawn. An empty text is accepted and means no check.
    if (!e.animator.empty() && !platform::Animator::LoadController(e.animator))
      animator->Fail(fmt::format("no usable animator controller at {}", Quote(e.animator)));
  }
  e.layer = OptLayer(v, "layer");
  e.colliderRadius = v.Float("colliderRadius", kAboveZero, e.colliderRadius);
  e.walkSpeed = v.Float("walkSpeed", kNotNegative, e.walkSpeed);
  e.dieBehavior = DieBehaviorOf(v);
  // At least 1, so no enemy starts out dead.
  e.health = v.Int("health", {1, 100000000}, e.health);
  // Effects must already be registered when this file is parsed; unlike bullets, they cannot be
  // defined in it.
  e.hitFX = OptTemplate(v, "hitFX");
  e.disableFX = OptTemplate(v, "disableFX");
  e.bloodPuddleFX = OptTemplate(v, "bloodPuddleFX");
  e.explosionFX = OptTemplates(v, "explosionFX");
  e.randomHitPoint = v.Point("randomHitPoint", e.randomHitPoint);
  e.randomBloodPuddlePoint = v.Point("randomBloodPuddlePoint", e.randomBloodPuddlePoint);
  e.healthBarOffset = v.Point("healthBarOffset", e.healthBarOffset);
  e.canBeFreeze = v.Bool("canBeFreeze", e.canBeFreeze);
  e.canBePoison = v.Bool("canBePoison", e.canBePoison);
  e.resistPoisonPercent = v.Float("resistPoisonPercent", kPercent, e.resistPoisonPercent);
  e.soundHit = v.Texts("soundHit");
  e.soundHitVol = v.Float("soundHitVol", kFraction, e.soundHitVol);
  e.soundDie = v.Texts("soundDie");
  e.soundDieVol = v.Float("soundDieVol", kFraction, e.soundDieVol);
  e.soundDieBlow = v.Texts("soundDieBlow");
  e.soundDieBlowVol = v.Float("soundDieBlowVol", kFraction, e.soundDieBlowVol);
  e.soundAggressive = v.Texts("soundAggressive");
  e.soundAggressiveVolume = v.Float("soundAggressiveVolume", kFraction, e.soundAggressiveVolume);
  e.soundAggressiveDelayMin = v.Float("soundAggressiveDelayMin", kNotNegative, e.soundAggressiveDelayMin);
  e.soundAggressiveDelayMax = v.Float("soundAggressiveDelayMax", kNotNegative, e.soundAggressiveDelayMax);
  // Equal delays are fine here, in contrast to the coin range, where the upper bound must be
  // greater.
  if (e.soundAggressiveDelayMax < e.soundAggressiveDelayMin)
    v.FailAt("soundAggressiveDelayMax", "must not be below \"soundAggressiveDelayMin\"");
  e.chanceToPlayAggressive = v.Float("chanceToPlayAggressive", kFraction, e.chanceToPlayAggressive);
  // Each block is optional, and an absent one leaves its field as the struct made it. Only range
  // needs the bullet names.
  if (auto m = v.Find("melee")) e.melee = MeleeOf(*m);
  if (auto r = v.Find("range")) e.range = RangeOf(*r, bullets);
  if (auto c = v.Find("coin")) e.coin = CoinOf(*c);
  return e;
}

EnemyKinds KindsOf(const Value& root) {
  root.Keys({"bullets", "enemies"});
  EnemyKinds out;
  std::set<std::string> paths, bullets;
  // Bullets and enemies share one set of paths because both end up in the same template table,
  // where a second entry with the same path would replace the first.
  auto claim = [&paths](const std::string& path, const Value& at) {
    if (!paths.insert(path).second) at.FailAt("path", fmt::format("{} is defined twice", Quote(path)));
  };
  // Bullets come first, so that every name is known when an enemy's range block refers to it.
  if (auto list = root.Find("bullets")) {
    // Called for its check alone; the entries are then read by index.
    list->List();
    for (size_t i = 0; i < list->Size(); ++i) {
      const Value item = list->Item(i);
      out.bullets.push_back(BulletKindOf(item));
      claim(out.bullets.back().path, item);
      bullets.insert(out.bullets.back().path);
    }
  }
  const Value list = root.Get("enemies").List();
  if (list.Size() == 0) list.Fail("must name at least one enemy kind");
  for (size_t i = 0; i < list.Size(); ++i) {
    const Value item = list.Item(i);
    out.enemies.push_back(EnemyOf(item, bullets));
    // Claimed after parsing, so an error inside the entry is reported before a duplicate path.
    claim(out.enemies.back().path, item);
  }
  return out;
}

// ---- levels ---------------------------------------------------------------

EnemySpawn GroupOf(const Value& v, int spawnPoints) {
  v.Keys({"delayOnBegin", "enemy", "numberWaves", "spawmAmountEnemyTogether", "waveRate"});
  EnemySpawn g;
  g.delayOnBegin = v.Float("delayOnBegin", kNotNegative, g.delayOnBegin);
  const Value kinds = v.Get("enemy").List();
  if (kinds.Size() == 0) kinds.Fail("must name at least one enemy kind");
  // Each name is turned into a template pointer at once, so the enemy kinds must be registered
  // before this runs. The same kind may be listed more than once.
  for (size_t i = 0; i < kinds.Size(); ++i) {
    const Value kind = kinds.Item(i);
    const std::string path = kind.Text();
    const platform::Template* t = platform::Templates::Find(path);
    if (!t) kind.Fail(fmt::format("unknown enemy kind {}", Quote(path)));
    g.enemy.push_back(t);
  }
  g.numberWaves = v.Int("numberWaves", kNotNegativeInt, g.numberWaves);
  g.spawmAmountEnemyTogether = v.Int("spawmAmountEnemyTogether", kNotNegativeInt, g.spawmAmountEnemyTogether);
  // With 3 spawn points, 3 enemies together pass and 4 fail. Zero is allowed and adds nothing to
  // the level's total.
  if (g.spawmAmountEnemyTogether > spawnPoints)
    v.FailAt("spawmAmountEnemyTogether",
             fmt::format("{} enemies per pass but the battlefield has only {} spawn points; each enemy of a pass "
                         "needs its own point",
                         g.spawmAmountEnemyTogether, spawnPoints));
  g.waveRate = v.Float("waveRate", kNotNegative, g.waveRate);
  return g;
}

LevelSet LevelsOf(const Value& root) {
  root.Keys({"spawnPoints", "levels"});
  LevelSet out;
  const Value points = root.Get("spawnPoints").List();
  if (points.Size() == 0) points.Fail("must hold at least one point");
  // Read before the levels because each group is checked against the number of points.
  for (size_t i = 0; i < points.Size(); ++i) out.spawnPoints.push_back(points.Item(i).Point());
  const int spawnPoints = static_cast<int>(out.spawnPoints.size());

  const Value levels = root.Get("levels").List();
  if (levels.Size() == 0) levels.Fail("must hold at least one level");
  for (size_t l = 0; l < levels.Size(); ++l) {
    const Value lv = levels.Item(l).Keys({"level", "Waves"});
    // Entry 0 must be level 1, entry 1 level 2 and so on. This one comparison catches gaps,
    // duplicates and wrong order: a 6 in the fifth place fails because 5 was expected.
    const int expected = static_cast<int>(l) + 1;
    const Value number = lv.Get("level");
    const int n = number.Int(platform::data::kAnyInt);
    if (n != expected)
      number.Fail(fmt::format(
          "is {} but level {} was expected: every level from 1 up needs exactly one entry, in order", n, expected));
    LevelEntry entry;
    entry.level = n;
    const Value waves = lv.Get("Waves").List();  // a playable level without a wave list cannot start
    // Counts the enemies of the whole level over all its waves; 4 waves of 3 together add 12.
    int64_t total = 0;
    for (size_t w = 0; w < waves.Size(); ++w) {
      const Value wv = waves.Item(w).Keys({"wait", "enemySpawns"});
      EnemyWave wave;
      wave.wait = wv.Float("wait", kNotNegative, wave.wait);
      // A wave without groups is valid and carries only its wait.
      if (auto groups = wv.Find("enemySpawns")) {
        groups->List();
        for (size_t g = 0; g < groups->Size(); ++g) {
          const Value group = groups->Item(g);
          wave.enemySpawns.push_back(GroupOf(group, spawnPoints));
          const EnemySpawn& s = wave.enemySpawns.back();
          // Widened before the multiplication, since two large int values could overflow. The
          // limit is checked after each group, so the running total stays small as well.
          total += static_cast<int64_t>(s.numberWaves) * s.spawmAmountEnemyTogether;
          if (total > LevelData::kMaxEnemiesPerLevel)
            group.Fail(fmt::format("level {} would spawn more than {} enemies", n, LevelData::kMaxEnemiesPerLevel));
        }
      }
      entry.Waves.push_back(std::move(wave));
    }
    out.levels.push_back(std::move(entry));
  }
  return out;
}

LevelSet& LoadedSet() {
  // Made on first use and empty until LoadAll has succeeded.
  static LevelSet set;
  return set;
}

}  // namespace

bool LevelData::ParseEnemyKinds(std::string_view text, std::string_view file, EnemyKinds& out, std::string& error) {
  // Parsed into a local and moved to `out` only on success, so a failed read leaves the caller's
  // data as it was.
  EnemyKinds kinds;
  if (!platform::data::Read(text, file, [&kinds](const Value& root) { kinds = KindsOf(root); }, error)) return false;
  out = std::move(kinds);
  return true;
}

void LevelData::RegisterEnemyKinds(const EnemyKinds& kinds) {
  // Each builder captures its own copy of the definition. The templates stay registered after
  // `kinds` is gone, as it is a local in LoadAll, so a reference would dangle.
  for (const BulletKindDef& b : kinds.bullets)
    platform::Templates::Register(b.path, [b](platform::GameObject& go) { BuildBulletKind(go, b); });
  for (const EnemyKindDef& e : kinds.enemies)
    platform::Templates::Register(e.path, [e](platform::GameObject& go) { BuildEnemyKind(go, e); });
}

// Call this after RegisterEnemyKinds, or the levels that name those kinds are refused. As with the
// enemies, `out` changes only on success.
bool LevelData::ParseLevels(std::string_view text, std::string_view file, LevelSet& out, std::string& error) {
  LevelSet set;
  if (!platform::data::Read(text, file, [&set](const Value& root) { set = LevelsOf(root); }, error)) return false;
  out = std::move(set);
  return true;
}

GameLevelSetup* LevelData::CreateLevelSetup(const LevelSet& set) {
  platform::GameObject* root = platform::CreateBuilt("GameLevelSetup", [&set](platform::GameObject& go) {
    auto* setup = go.AddComponent<GameLevelSetup>();
    // One child per level, in the order of the set. For a parsed set that means levelWaves[0] is
    // level 1.
    for (const LevelEntry& entry : set.levels) {
      platform::GameObject* child = platform::GameObject::Create("Level " + std::to_string(entry.level), go.transform());
      auto* wave = child->AddComponent<LevelWave>();
      wave->level = entry.level;
      // The waves are copied, so the setup does not depend on `set` afterwards; the copies still
      // point to the same enemy templates.
      wave->Waves = entry.Waves;
      setup->levelWaves.emplace_back(wave);
    }
  });
  return root->GetComponent<GameLevelSetup>();
}

void LevelData::PlaceSpawnPoints(LevelEnemyManager& spawner, const std::vector<Vector2>& points) {
  // Adds to the positions the manager already has, in the order of the file. The points become its
  // children but are placed in world coordinates, with z at 0.
  for (size_t i = 0; i < points.size(); ++i) {
    platform::GameObject* p =
        platform::GameObject::Create("SpawnPoint " + std::to_string(i + 1), spawner.transform());
    p->transform()->SetPosition({points[i].x, points[i].y, 0});
    spawner.spawnPositions.emplace_back(p->transform());
  }
}

bool LevelData::LoadAll(std::string& error) {
  // Returns nothing if the file cannot be read and leaves the reason in `error`; the Parse
  // functions write their reasons to the same string.
  auto read = [&error](std::string_view file) -> std::optional<std::string> {
    std::optional<std::string> text = platform::Assets::ReadText(file);
    if (!text) error = fmt::format("{}: the file cannot be read (under {})", file, platform::Assets::Root().string());
    return text;
  };
  EnemyKinds kinds;
  LevelSet levels;
  bool ok = false;
  if (auto text = read(kEnemiesFile); text && ParseEnemyKinds(*text, kEnemiesFile, kinds, error)) {
    // Must stand between the two parses. If the level file then fails, the enemy templates stay
    // registered although LoadAll returns false.
    RegisterEnemyKinds(kinds);
    if (auto lv = read(kLevelsFile); lv && ParseLevels(*lv, kLevelsFile, levels, error)) ok = true;
  }
  if (!ok) {
    platform::Log::Error(error);
    return false;
  }
  // Uses `levels` before the next line moves it away; swapped, the setup would be built from a
  // moved-from set.
  CreateLevelSetup(levels);
  LoadedSet() = std::move(levels);
  return true;
}

// A reference to the stored set, not a copy: a later successful LoadAll changes what it shows.
const LevelSet& LevelData::Loaded() { return LoadedSet(); }

}  // namespace game
