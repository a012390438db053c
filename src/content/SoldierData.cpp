#include "content/SoldierData.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "content/DataReader.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/Resets.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"

namespace game {

using Json = nlohmann::json;

namespace {

using namespace data;

double Number(const Json& o, std::string_view key, const std::string& where, double fallback, double min, double max) {
  const Json* v = Member(o, key);
  if (!v) return fallback;
  const std::string at = Join(where, key);
  if (!v->is_number()) Fail(at, "must be a number");
  const double d = v->get<double>();
  if (!std::isfinite(d) || d < min || d > max) Fail(at, fmt::format("must be from {} to {} (it is {})", min, max, d));
  return d;
}

int Whole(const Json& v, const std::string& at, int min, int max) {
  if (!v.is_number_integer()) Fail(at, "must be a whole number");
  const long long i = v.get<long long>();
  if (i < min || i > max) Fail(at, fmt::format("must be from {} to {} (it is {})", min, max, i));
  return static_cast<int>(i);
}

int WholeOr(const Json& o, std::string_view key, const std::string& where, int fallback, int min, int max) {
  const Json* v = Member(o, key);
  return v ? Whole(*v, Join(where, key), min, max) : fallback;
}

platform::Vector2 Point(const Json& o, std::string_view key, const std::string& where, platform::Vector2 fallback,
                        bool required = false) {
  const Json* v = required ? &Require(o, key, where) : Member(o, key);
  if (!v) return fallback;
  const std::string at = Join(where, key);
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    Fail(at, "must be a point [x, y]");
  const double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e4 || std::fabs(y) > 1e4)
    Fail(at, "must be a point of finite numbers");
  return {static_cast<float>(x), static_cast<float>(y)};
}

SoldierTypeDef TypeOf(const Json& v, const std::string& where) {
  CheckKeys(v, where, {"ID", "UpgradeSteps"});
  SoldierTypeDef t;
  t.ID = StringOf(Require(v, "ID", where), Join(where, "ID"));
  if (t.ID.empty()) Fail(Join(where, "ID"), "must not be empty: it names the stored upgrades");
  const Json& steps = RequireArray(v, "UpgradeSteps", where);
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string at = fmt::format("{}, upgrade step {}", where, i + 1);
    CheckKeys(steps[i], at, {"price", "rangeDamageStep"});
    UpgradeStep s;
    s.price = Whole(Require(steps[i], "price", at), Join(at, "price"), 0, 1000000);
    s.rangeDamageStep = Whole(Require(steps[i], "rangeDamageStep", at), Join(at, "rangeDamageStep"), 0, 100000);
    t.UpgradeSteps.push_back(s);
  }
  return t;
}

BulletKindDef BulletOf(const Json& v, const std::string& where) {
  CheckKeys(v, where, {"path", "sprite", "size", "layer", "radius", "LayerCollision", "Speed", "Damage", "timeToLive",
                       "DestroyEffect", "spawnGrenade", "soundHitEnemy", "soundHitEnemyVolume"});
  BulletKindDef b;
  b.path = StringOf(Require(v, "path", where), Join(where, "path"));
  if (b.path.empty()) Fail(Join(where, "path"), "must not be empty");
  b.sprite = OptString(v, "sprite", where);
  b.size = Point(v, "size", where, b.size);
  if (const Json* layer = Member(v, "layer")) {
    const std::string name = StringOf(*layer, Join(where, "layer"));
    b.layer = platform::LayerMask::NameToLayer(name);
    if (b.layer < 0) Fail(Join(where, "layer"), fmt::format("there is no collision layer called \"{}\"", name));
  }
  b.radius = static_cast<float>(Number(v, "radius", where, b.radius, 0.001, 100));
  b.LayerCollision = LayerMaskOf(v, "LayerCollision", where);
  b.Speed = static_cast<float>(Number(v, "Speed", where, b.Speed, 0, 1000));
  b.Damage = WholeOr(v, "Damage", where, b.Damage, 0, 1000000);
  b.timeToLive = static_cast<float>(Number(v, "timeToLive", where, b.timeToLive, 0.01, 600));
  for (auto [key, field] : {std::pair{"DestroyEffect", &b.DestroyEffect}, std::pair{"spawnGrenade", &b.spawnGrenade}}) {
    *field = OptString(v, key, where);
    if (!field->empty() && !platform::Templates::Find(*field))
      Fail(Join(where, key), fmt::format("no template is registered at \"{}\"", *field));
  }
  b.soundHitEnemy = OptString(v, "soundHitEnemy", where);
  b.soundHitEnemyVolume = static_cast<float>(Number(v, "soundHitEnemyVolume", where, b.soundHitEnemyVolume, 0, 1));
  return b;
}

SoldierDef SoldierOf(const Json& v, const std::string& where, const std::set<std::string>& types,
                     const std::set<std::string>& bullets) {
  CheckKeys(v, where, {"name", "type", "sprite", "size", "animator", "damage", "shootingRate", "checkRadius", "bullet",
                       "bulletSpeed", "firePoint", "soundShowup", "soundShoot", "soundShootVolume"});
  SoldierDef s;
  s.name = StringOf(Require(v, "name", where), Join(where, "name"));
  if (s.name.empty()) Fail(Join(where, "name"), "must not be empty");
  s.type = StringOf(Require(v, "type", where), Join(where, "type"));
  if (!types.count(s.type)) Fail(Join(where, "type"), fmt::format("no soldier type has the ID \"{}\"", s.type));
  s.sprite = OptString(v, "sprite", where);
  s.size = Point(v, "size", where, s.size);
  if (s.size.x <= 0 || s.size.y <= 0) Fail(Join(where, "size"), "must be greater than 0 both ways");
  s.animator = OptString(v, "animator", where);
  if (!s.animator.empty() && !platform::Animator::LoadController(s.animator))
    Fail(Join(where, "animator"), fmt::format("no usable animator controller at \"{}\"", s.animator));
  s.damage = WholeOr(v, "damage", where, s.damage, 0, 1000000);
  s.shootingRate = static_cast<float>(Number(v, "shootingRate", where, s.shootingRate, 0.05, 60));
  s.checkRadius = static_cast<float>(Number(v, "checkRadius", where, s.checkRadius, 0.1, 100));
  s.bullet = StringOf(Require(v, "bullet", where), Join(where, "bullet"));
  if (!bullets.count(s.bullet) && !platform::Templates::Find(s.bullet))
    Fail(Join(where, "bullet"),
         fmt::format("\"{}\" is neither a bullet of this file nor a registered template", s.bullet));
  s.bulletSpeed = static_cast<float>(Number(v, "bulletSpeed", where, s.bulletSpeed, 0.1, 1000));
  s.firePoint = Point(v, "firePoint", where, s.firePoint);
  s.soundShowup = OptString(v, "soundShowup", where);
  s.soundShoot = OptString(v, "soundShoot", where);
  s.soundShootVolume = static_cast<float>(Number(v, "soundShootVolume", where, s.soundShootVolume, 0, 1));
  return s;
}

SlotDef SlotOf(const Json& v, const std::string& where, const std::set<std::string>& soldiers) {
  CheckKeys(v, where, {"position", "unlockAtLevel", "soldiers", "prices"});
  SlotDef s;
  s.position = Point(v, "position", where, {}, true);
  s.unlockAtLevel = WholeOr(v, "unlockAtLevel", where, s.unlockAtLevel, 1, 100000);
  const Json& names = RequireArray(v, "soldiers", where);
  if (names.empty()) Fail(Join(where, "soldiers"), "must name at least one soldier");
  for (size_t i = 0; i < names.size(); ++i) {
    std::string name = StringOf(names[i], Join(where, "soldiers"));
    if (!soldiers.count(name)) Fail(Join(where, "soldiers"), fmt::format("no soldier is called \"{}\"", name));
    s.soldiers.push_back(std::move(name));
  }
  const Json& prices = RequireArray(v, "prices", where);
  for (size_t i = 0; i < prices.size(); ++i)
    s.prices.push_back(Whole(prices[i], fmt::format("{} item {}", Join(where, "prices"), i + 1), 0, 1000000));
  // The slot reads prices[k] for soldier k: a short list would read past its end.
  if (s.prices.size() < s.soldiers.size())
    Fail(Join(where, "prices"), fmt::format("holds {} prices for {} soldiers; every soldier needs its price",
                                            s.prices.size(), s.soldiers.size()));
  return s;
}

SoldierSet SetOf(const Json& root) {
  CheckKeys(root, "", {"bullets", "types", "soldiers", "slots"});
  SoldierSet out;
  std::set<std::string> types, soldiers, bullets;
  if (const Json* list = Member(root, "bullets")) {
    if (!list->is_array()) Fail("\"bullets\"", "must be a list ([...])");
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string where = fmt::format("bullet {}", i + 1);
      out.bullets.push_back(BulletOf((*list)[i], where));
      if (!bullets.insert(out.bullets.back().path).second)
        Fail(where, fmt::format("\"{}\" is defined twice", out.bullets.back().path));
    }
  }
  const Json& t = RequireArray(root, "types", "");
  if (t.empty()) Fail("\"types\"", "must hold at least one soldier type");
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string where = fmt::format("type {}", i + 1);
    out.types.push_back(TypeOf(t[i], where));
    if (!types.insert(out.types.back().ID).second)
      Fail(where, fmt::format("the ID \"{}\" is used twice", out.types.back().ID));
  }
  const Json& s = RequireArray(root, "soldiers", "");
  if (s.empty()) Fail("\"soldiers\"", "must hold at least one soldier");
  for (size_t i = 0; i < s.size(); ++i) {
    const std::string where = fmt::format("soldier {}", i + 1);
    out.soldiers.push_back(SoldierOf(s[i], where, types, bullets));
    if (!soldiers.insert(out.soldiers.back().name).second)
      Fail(where, fmt::format("the name \"{}\" is used twice", out.soldiers.back().name));
  }
  const Json& slots = RequireArray(root, "slots", "");
  if (slots.empty() || slots.size() > static_cast<size_t>(SoldierData::kMaxSlots))
    Fail("\"slots\"", fmt::format("must hold from 1 to {} slots", SoldierData::kMaxSlots));
  for (size_t i = 0; i < slots.size(); ++i) out.slots.push_back(SlotOf(slots[i], fmt::format("slot {}", i + 1), soldiers));
  return out;
}

SoldierSet& LoadedSet() {
  static SoldierSet set;
  return set;
}

}  // namespace

const SoldierDef* SoldierSet::Soldier(std::string_view name) const {
  for (const SoldierDef& s : soldiers)
    if (s.name == name) return &s;
  return nullptr;
}

const SoldierTypeDef* SoldierSet::Type(std::string_view id) const {
  for (const SoldierTypeDef& t : types)
    if (t.ID == id) return &t;
  return nullptr;
}

bool SoldierData::Parse(std::string_view text, std::string_view file, SoldierSet& out, std::string& error) {
  try {
    SoldierSet set = SetOf(ParseText(text, kMaxFileBytes));
    out = std::move(set);
    return true;
  } catch (const BadData& bad) {
    error = Message(file, bad);
    return false;
  }
}

bool SoldierData::Load(std::string& error) {
  std::optional<std::string> text = platform::Assets::ReadText(kFile);
  if (!text) {
    error = fmt::format("{}: the file cannot be read (under {})", kFile, platform::Assets::Root().string());
  } else {
    SoldierSet set;
    if (Parse(*text, kFile, set, error)) {
      LoadedSet() = std::move(set);
      return true;
    }
  }
  platform::Log::Error(error);
  return false;
}

void SoldierData::RegisterBullets(const SoldierSet& set) {
  for (const BulletKindDef& b : set.bullets)
    platform::Templates::Register(b.path, [b](platform::GameObject& go) { BuildBulletKind(go, b); });
}

const SoldierSet& SoldierData::Loaded() { return LoadedSet(); }
void SoldierData::SetLoaded(SoldierSet set) { LoadedSet() = std::move(set); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "soldier data", [] { LoadedSet() = {}; });
}  // namespace

}  // namespace game
