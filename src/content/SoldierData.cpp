/*
 * Turns the soldiers' JSON into a SoldierSet, checking names and ranges while reading. SetOf reads
 * bullets, types, soldiers and slots in that order, because each later part is checked against
 * names gathered from earlier ones. Load puts a good result into one process-wide set, which
 * Loaded and SetLoaded also use. Turning the bullets into templates is a separate step,
 * RegisterBullets, which the caller has to make.
 */
#include "content/SoldierData.h"

#include <spdlog/fmt/fmt.h>

#include <set>
#include <utility>

#include "content/DataFields.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

using namespace data;
using platform::data::FloatRange;
using platform::data::Quote;

// Points on the battlefield and sizes, in world units.
constexpr FloatRange kPlace{-1e4, 1e4};
constexpr FloatRange kSize{0, 1e4, true};

SoldierTypeDef TypeOf(const Value& v) {
  v.Keys({"ID", "UpgradeSteps"});
  SoldierTypeDef t;
  const Value id = v.Get("ID");
  t.ID = id.Text();
  if (t.ID.empty()) id.Fail("must not be empty: it names the stored upgrades");
  const Value steps = v.Get("UpgradeSteps").List();
  for (size_t i = 0; i < steps.Size(); ++i) {
    const Value step = steps.Item(i).Keys({"price", "rangeDamageStep"});
    UpgradeStep s;
    s.price = step.Get("price").Int({0, 1000000});
    s.rangeDamageStep = step.Get("rangeDamageStep").Int({0, 100000});
    t.UpgradeSteps.push_back(s);
  }
  return t;
}

// The two sets hold the type IDs and bullet paths already read from the same file. Optional
// numbers and points pass the member's initial value as the fallback, so those defaults are
// changed in the header, not here.
SoldierDef SoldierOf(const Value& v, const std::set<std::string>& types, const std::set<std::string>& bullets) {
  v.Keys({"name", "type", "sprite", "size", "animator", "damage", "shootingRate", "checkRadius", "bullet",
          "bulletSpeed", "firePoint", "soundShowup", "soundShoot", "soundShootVolume"});
  SoldierDef s;
  const Value name = v.Get("name");
  s.name = name.Text();
  if (s.name.empty()) name.Fail("must not be empty");
  const Value type = v.Get("type");
  s.type = type.Text();
  if (!types.count(s.type)) type.Fail(fmt::format("no soldier type has the ID {}", Quote(s.type)));
  s.sprite = v.Text("sprite");
  s.size = v.Point("size", s.size, kSize);
  // The animator may be absent or empty. Any other path is loaded now just to prove that it works;
  // the controller itself is not kept in the definition.
  if (auto animator = v.Find("animator")) {
    s.animator = animator->Text();
    if (!s.animator.empty() && !platform::Animator::LoadController(s.animator))
      animator->Fail(fmt::format("no usable animator controller at {}", Quote(s.animator)));
  }
  s.damage = v.Int("damage", {0, 1000000}, s.damage);
  s.shootingRate = v.Float("shootingRate", {0.05, 60}, s.shootingRate);
  s.checkRadius = v.Float("checkRadius", {0.1, 100}, s.checkRadius);
  const Value bullet = v.Get("bullet");
  s.bullet = bullet.Text();
  // The file's own bullets are looked up by path in the set, since parsing does not register them.
  // Any other bullet must already be a registered template when the file is parsed, so the order
  // at start-up matters.
  if (!bullets.count(s.bullet) && !platform::Templates::Find(s.bullet))
    bullet.Fail(fmt::format("{} is neither a bullet of this file nor a registered template", Quote(s.bullet)));
  s.bulletSpeed = v.Float("bulletSpeed", {0.1, 1000}, s.bulletSpeed);
  s.firePoint = v.Point("firePoint", s.firePoint, kPlace);
  s.soundShowup = v.Text("soundShowup");
  s.soundShoot = v.Text("soundShoot");
  s.soundShootVolume = v.Float("soundShootVolume", platform::data::kFraction, s.soundShootVolume);
  return s;
}

SlotDef SlotOf(const Value& v, const std::set<std::string>& soldiers) {
  v.Keys({"position", "unlockAtLevel", "soldiers", "prices"});
  SlotDef s;
  s.position = v.Get("position").Point(kPlace);
  s.unlockAtLevel = v.Int("unlockAtLevel", {1, 100000}, s.unlockAtLevel);
  const Value names = v.Get("soldiers").List();
  if (names.Size() == 0) names.Fail("must name at least one soldier");
  for (size_t i = 0; i < names.Size(); ++i) {
    const Value item = names.Item(i);
    std::string name = item.Text();
    if (!soldiers.count(name)) item.Fail(fmt::format("no soldier is called {}", Quote(name)));
    s.soldiers.push_back(std::move(name));
  }
  const Value prices = v.Get("prices").List();
  // Surplus prices are accepted: three soldiers with four prices pass, three with two do not.
  for (size_t i = 0; i < prices.Size(); ++i) s.prices.push_back(prices.Item(i).Int({0, 1000000}));
  // The slot reads prices[k] for soldier k: a short list would read past its end.
  if (s.prices.size() < s.soldiers.size())
    prices.Fail(fmt::format("holds {} prices for {} soldiers; every soldier needs its price", s.prices.size(),
                            s.soldiers.size()));
  return s;
}

SoldierSet SetOf(const Value& root) {
  root.Keys({"bullets", "types", "soldiers", "slots"});
  SoldierSet out;
  std::set<std::string> types, soldiers, bullets;
  // Bullets are the one optional section. Without it the set stays empty and each soldier's bullet
  // has to be a registered template.
  if (auto list = root.Find("bullets")) {
    list->List();
    for (size_t i = 0; i < list->Size(); ++i) {
      const Value item = list->Item(i);
      out.bullets.push_back(BulletKindOf(item));
      // insert().second is false when the path is already in the set, which is how duplicates are
      // found; types and soldiers use the same test.
      if (!bullets.insert(out.bullets.back().path).second)
        item.FailAt("path", fmt::format("{} is defined twice", Quote(out.bullets.back().path)));
    }
  }
  const Value t = root.Get("types").List();
  if (t.Size() == 0) t.Fail("must hold at least one soldier type");
  for (size_t i = 0; i < t.Size(); ++i) {
    const Value item = t.Item(i);
    out.types.push_back(TypeOf(item));
    if (!types.insert(out.types.back().ID).second)
      item.FailAt("ID", fmt::format("the ID {} is used twice", Quote(out.types.back().ID)));
  }
  const Value s = root.Get("soldiers").List();
  if (s.Size() == 0) s.Fail("must hold at least one soldier");
  for (size_t i = 0; i < s.Size(); ++i) {
    const Value item = s.Item(i);
    out.soldiers.push_back(SoldierOf(item, types, bullets));
    if (!soldiers.insert(out.soldiers.back().name).second)
      item.FailAt("name", fmt::format("the name {} is used twice", Quote(out.soldiers.back().name)));
  }
  const Value slots = root.Get("slots").List();
  // With kMaxSlots at 6, an empty list and a list of seven are both refused before a slot is read.
  if (slots.Size() == 0 || slots.Size() > static_cast<size_t>(SoldierData::kMaxSlots))
    slots.Fail(fmt::format("must hold from 1 to {} slots (it holds {})", SoldierData::kMaxSlots, slots.Size()));
  for (size_t i = 0; i < slots.Size(); ++i) out.slots.push_back(SlotOf(slots.Item(i), soldiers));
  return out;
}

// Created empty on first use, so Loaded() before a successful Load or a SetLoaded gives a set with
// no soldiers or slots.
SoldierSet& LoadedSet() {
  static SoldierSet set;
  return set;
}

}  // namespace

// Linear search returning a pointer into the vector, or null for an unknown name. The pointer must
// not outlive the set or a change to its soldiers, which includes replacing the loaded set.
const SoldierDef* SoldierSet::Soldier(std::string_view name) const {
  for (const SoldierDef& s : soldiers)
    if (s.name == name) return &s;
  return nullptr;
}

// In a parsed set each soldier's type is found here, since SoldierOf has checked it. A set built
// by hand has no such guarantee, so test for null.
const SoldierTypeDef* SoldierSet::Type(std::string_view id) const {
  for (const SoldierTypeDef& t : types)
    if (t.ID == id) return &t;
  return nullptr;
}

bool SoldierData::Parse(std::string_view text, std::string_view file, SoldierSet& out, std::string& error) {
  SoldierSet set;
  // Reading fills a local set that is moved to the caller only on success, so a failure halfway
  // leaves no partial data in the output.
  if (!platform::data::Read(text, file, [&set](const Value& root) { set = SetOf(root); }, error)) return false;
  out = std::move(set);
  return true;
}

// Both failures, an unreadable file and a broken rule, end at the same log line with the message
// also left in the argument. The previously loaded set then stays in place.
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
  // The lambda captures its own copy of the definition, because the template can be instantiated
  // long after this set has been replaced or destroyed.
  for (const BulletKindDef& b : set.bullets)
    platform::Templates::Register(b.path, [b](platform::GameObject& go) { BuildBulletKind(go, b); });
}

const SoldierSet& SoldierData::Loaded() { return LoadedSet(); }
void SoldierData::SetLoaded(SoldierSet set) { LoadedSet() = std::move(set); }

}  // namespace game
