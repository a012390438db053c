/*
 * Reads the skin file, keeps its looks for the whole game and answers which pictures and animators
 * the chosen skins call for. Load fetches the text and LoadFrom parses it, gives the prices to
 * Skins and stores the looks. Skins knows which item of a family is chosen, by its position in the
 * list, and Chosen turns that into a look. Where there is none, callers get the standard art, so
 * the questions can be asked even before a file is loaded.
 */
#include "content/SkinData.h"

#include <spdlog/fmt/fmt.h>

#include <initializer_list>
#include <optional>
#include <utility>

#include "content/BattleArt.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/data/DataReader.h"

namespace game {

namespace data = platform::data;

// Prices are pushed in list order, so an id means the same item in the catalog and in `families`.
SkinCatalog SkinSet::Catalog() const {
  SkinCatalog c;
  for (size_t f = 0; f < kSkinFamilyCount; ++f)
    for (const SkinLook& look : families[f]) c.prices[f].push_back(look.price);
  return c;
}

namespace SkinData {

namespace {

constexpr data::IntRange kPrice{0, 1000000};

struct Kept {
  SkinSet set;
  bool loaded = false;
};

// Created on the first call, so it does not depend on the order in which the program's static
// objects are set up.
Kept& TheSet() {
  static Kept kept;
  return kept;
}

// Checks that a picture is named, not that it exists.
std::string Picture(const data::Value& v, std::string_view key) {
  const data::Value p = v.Get(key);
  std::string text = p.Text();
  if (text.empty()) p.Fail("must name a picture");
  return text;
}

// Each family has its own set of keys. A new field needs its key in the family's list as well as
// the line that reads it.
void ReadItem(const data::Value& item, SkinFamily family, SkinLook& look) {
  switch (family) {
    case SkinFamily::Fortress: {
      item.Keys({"zh", "en", "price", "icon", "wall", "tower"});
      // The order is whole, cracked, ruined, the same as in the standard art of WallPictures.
      const data::Value wall = item.Get("wall").List(3, 3);
      for (size_t k = 0; k < 3; ++k) {
        look.wall[k] = wall.Item(k).Text();
        if (look.wall[k].empty()) wall.Item(k).Fail("must name a picture");
      }
      look.tower = Picture(item, "tower");
      break;
    }
    case SkinFamily::Role:
      item.Keys({"zh", "en", "price", "icon", "soldiers"});
      look.soldiers = Picture(item, "soldiers");
      // SoldierPrefix and SoldierController put the folder straight in front of a file name, so
      // the slash has to be part of it.
      if (look.soldiers.back() != '/') item.Get("soldiers").Fail("must be a folder ending in \"/\"");
      break;
    case SkinFamily::Wear:
      item.Keys({"zh", "en", "price", "icon", "wear"});
      look.wear = Picture(item, "wear");
      break;
    case SkinFamily::Quill:
      // Unlocked by a video: no price.
      item.Keys({"zh", "en", "icon", "crossbow", "crossbowShot", "arrow"});
      look.crossbow = Picture(item, "crossbow");
      look.crossbowShot = Picture(item, "crossbowShot");
      look.arrow = Picture(item, "arrow");
      break;
  }
  look.zh = item.Get("zh").Text();
  look.en = item.Get("en").Text();
  if (look.en.empty()) item.Get("en").Fail("must not be empty");
  if (look.zh.empty()) item.Get("zh").Fail("must not be empty");
  look.price = family == SkinFamily::Quill ? 0 : item.Get("price").Int(kPrice);
  look.icon = Picture(item, "icon");
}

}  // namespace

bool Parse(std::string_view text, std::string_view file, SkinSet& out, std::string& error) {
  SkinSet next;  // kept only when the whole file is good
  const bool ok = data::Read(text, file, [&next](const data::Value& root) {
    root.Keys({"fortress", "role", "wear", "quill"});
    const std::pair<std::string_view, SkinFamily> families[] = {{"fortress", SkinFamily::Fortress},
                                                                {"role", SkinFamily::Role},
                                                                {"wear", SkinFamily::Wear},
                                                                {"quill", SkinFamily::Quill}};
    for (auto [name, family] : families) {
      // Wears have a limit of their own, and no family may be empty.
      const size_t most = family == SkinFamily::Wear ? kMaxWears : kMaxItems;
      const data::Value list = root.Get(name).List(1, most);
      std::vector<SkinLook>& items = next.families[static_cast<size_t>(family)];
      items.resize(list.Size());
      // The position in the file becomes the item's id, so reordering a list changes which look an
      // id stands for.
      for (size_t k = 0; k < list.Size(); ++k) ReadItem(list.Item(k), family, items[k]);
    }
  }, error);
  if (ok) out = std::move(next);
  return ok;
}

// A bad file is logged and leaves the earlier looks and catalog in place.
bool LoadFrom(std::string_view text, std::string& error) {
  SkinSet set;
  if (!Parse(text, kFile, set, error)) {
    platform::Log::Error(error);
    return false;
  }
  // The catalog has to be made before the next line moves the looks out of `set`.
  Skins::SetCatalog(set.Catalog());
  TheSet().set = std::move(set);
  TheSet().loaded = true;
  return true;
}

bool Load(std::string& error) {
  std::optional<std::string> text = platform::Assets::ReadText(kFile);
  if (!text) {
    error = fmt::format("{}: the file cannot be read (under {})", kFile, platform::Assets::Root().string());
    platform::Log::Error(error);
    return false;
  }
  // LoadFrom logs its own errors, so nothing is logged again here.
  return LoadFrom(*text, error);
}

// Clears both halves, so Skins does not go on offering prices for looks that are gone.
void Forget() {
  TheSet() = Kept{};
  Skins::ForgetCatalog();
}

const SkinSet& Loaded() { return TheSet().set; }

// With four items the ids 0 to 3 are valid; any other id, or an empty family, gives nullptr. The
// pointer leads into the kept set, so it must not be held across LoadFrom or Forget.
const SkinLook* Look(SkinFamily family, int id) {
  const std::vector<SkinLook>& items = Loaded().Of(family);
  if (id < 0 || static_cast<size_t>(id) >= items.size()) return nullptr;
  return &items[static_cast<size_t>(id)];
}

namespace {
const SkinLook* Chosen(SkinFamily family) { return Look(family, Skins::Current(family)); }
// The looks read from the file; the catalog handed to Skins has its own reset.
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "skin looks", [] { TheSet() = Kept{}; });
}  // namespace

std::array<std::string, 3> WallPictures() {
  if (const SkinLook* look = Chosen(SkinFamily::Fortress)) return look->wall;
  return {Art::kWall, Art::kWallCracked, Art::kWallRuined};
}

std::string TowerPicture() {
  const SkinLook* look = Chosen(SkinFamily::Fortress);
  return look ? look->tower : Art::kTower;
}

// The crossbow and the arrow come from the same quill look, so they change together.
std::string CrossbowPicture() {
  const SkinLook* look = Chosen(SkinFamily::Quill);
  return look ? look->crossbow : Art::kCrossbow;
}

std::string ArrowPicture() {
  const SkinLook* look = Chosen(SkinFamily::Quill);
  return look ? look->arrow : Art::kArrow;
}

std::string SoldierPrefix(std::string_view defaultPrefix) {
  const SkinLook* look = Chosen(SkinFamily::Role);
  if (!look || look->soldiers == kDefaultSoldiers) return std::string(defaultPrefix);
  const size_t slash = defaultPrefix.rfind('/');
  // Keeps the file name and swaps the folder: "a/b/archer" with the skin folder "c/d/" becomes
  // "c/d/archer". A prefix without a slash is taken whole.
  const std::string_view name = slash == std::string_view::npos ? defaultPrefix : defaultPrefix.substr(slash + 1);
  return look->soldiers + std::string(name);
}

namespace {

// The controller file `path` with every text `from` replaced by its `to`, parsed
// under its own name; nullptr when it cannot be read or parsed (logged).
std::shared_ptr<const platform::AnimatorController> Reskinned(
    std::string_view path, std::initializer_list<std::pair<std::string, std::string>> swaps, std::string_view skin) {
  const std::string file = std::string(path) + ".json";
  std::optional<std::string> json = platform::Assets::ReadText(file);
  if (!json) {
    platform::Log::Errorf("skins: the animator {} cannot be read", file);
    return nullptr;
  }
  std::string text = std::move(*json);
  // The swaps run one after another over the same text, so a later one also sees what an earlier
  // one put in. The search goes on behind the inserted text; otherwise a `to` that contains its
  // `from` would be replaced forever.
  for (const auto& [from, to] : swaps)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  std::string error;
  // The name carries the skin as well as the path, which keeps the versions of one controller
  // apart.
  auto controller = platform::AnimatorController::Parse(text, std::string(skin) + ":" + std::string(path), &error);
  if (!controller) platform::Log::Errorf("skins: the animator {}: {}", file, error);
  return controller;
}

// Adds the opening quote only, so a match has to start a JSON string but may go on after it, as a
// folder does.
std::string Quoted(std::string_view text) { return '"' + std::string(text); }

}  // namespace

std::shared_ptr<const platform::AnimatorController> SoldierController(std::string_view animatorPath) {
  const SkinLook* look = Chosen(SkinFamily::Role);
  if (!look || look->soldiers == kDefaultSoldiers) return platform::Animator::LoadController(animatorPath);
  // Every path that begins with the standard folder moves to the skin's folder, and the file names
  // stay.
  return Reskinned(animatorPath, {{Quoted(kDefaultSoldiers), Quoted(look->soldiers)}}, look->soldiers);
}

std::shared_ptr<const platform::AnimatorController> CrossbowController(
    std::shared_ptr<const platform::AnimatorController> standard) {
  const SkinLook* look = Chosen(SkinFamily::Quill);
  if (!look || look->crossbow == Art::kCrossbow) return standard;
  // Without a controller file there is nothing to rewrite, so the standard one is kept and no
  // error is logged.
  if (!platform::Assets::Find(Art::kCrossbowAnimator, {".json"})) return standard;
  // The closing quote makes these match whole paths, so a longer path that merely begins the same
  // way is left alone.
  return Reskinned(Art::kCrossbowAnimator,
                   {{Quoted(Art::kCrossbowShot) + "\"", Quoted(look->crossbowShot) + "\""},
                    {Quoted(Art::kCrossbow) + "\"", Quoted(look->crossbow) + "\""}},
                   look->crossbow);
}

}  // namespace SkinData
}  // namespace game
