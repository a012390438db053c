#pragma once
// The cosmetic items as the designers write them in assets/data/skins.json:
// for every family the items in id order, each with its two names, its price
// and its pictures (format in docs/content.md). Read once at start-up; the
// prices go to Skins, the pictures stay here for the shops, the battle and the
// home page.
//
// Each picture is a resource path. The first item of the fortress, quill and
// role families is the look the battle has always had; with nothing loaded
// (tests that build a battle from their own data) those defaults stand.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "progression/Skins.h"

namespace game {

struct SkinLook {
  std::string zh, en;  // names on the shop card
  int price = 0;       // coins; 0 for the video items
  std::string icon;    // the shop card's picture
  // Fortress: the wall intact, cracked and ruined, and the tower.
  std::array<std::string, 3> wall{};
  std::string tower;
  // Quill: the crossbow (spanned and loosed) and its plain arrow.
  std::string crossbow, crossbowShot, arrow;
  // Role: the folder the soldiers' pictures are taken from ("sprites/soldiers/").
  std::string soldiers;
  // Wear: what the home page's hero puts on (a picture the size of the hero's).
  std::string wear;
};

struct SkinSet {
  std::array<std::vector<SkinLook>, kSkinFamilyCount> families{};
  const std::vector<SkinLook>& Of(SkinFamily family) const { return families[static_cast<size_t>(family)]; }
  SkinCatalog Catalog() const;
};

namespace SkinData {

inline constexpr std::string_view kFile = "data/skins.json";
inline constexpr int kMaxItems = 12;
inline constexpr int kMaxWears = 4;  // the hero has four wear places
inline constexpr std::string_view kDefaultSoldiers = "sprites/soldiers/";

// The set, or false with one message naming the file, the place and the rule
// broken in `error` (`out` untouched).
bool Parse(std::string_view text, std::string_view file, SkinSet& out, std::string& error);
// Reads the file under the assets folder, keeps the set and hands the prices
// to Skins. False with the message (also logged) when the file is missing or bad.
bool Load(std::string& error);
// The same from a text already read (tests).
bool LoadFrom(std::string_view text, std::string& error);
void Forget();  // back to nothing loaded (tests)

const SkinSet& Loaded();
// The look of an item, or nullptr outside what was loaded.
const SkinLook* Look(SkinFamily family, int id);

// What the battle shows for the stored choices (the defaults when nothing is
// loaded or the choice is not the player's).
std::array<std::string, 3> WallPictures();
std::string TowerPicture();
std::string CrossbowPicture();
std::string ArrowPicture();
// A soldier's picture prefix in the chosen role skin ("sprites/soldiers/archer1"
// -> "sprites/skins/role_guard/archer1"); the prefix itself for the default.
std::string SoldierPrefix(std::string_view defaultPrefix);
// The soldier's animator in the chosen role skin: the default controller file
// `animatorPath` with its pictures taken from the skin's folder, so a skin
// soldier moves exactly as the default one. The default's own controller for
// the default skin; nullptr when the file cannot be read or parsed (logged).
std::shared_ptr<const platform::AnimatorController> SoldierController(std::string_view animatorPath);
// The crossbow's animator in the chosen quill skin: `standard` (the default
// skin's) with the skin's two pictures in place of the default ones.
std::shared_ptr<const platform::AnimatorController> CrossbowController(
    std::shared_ptr<const platform::AnimatorController> standard);

}  // namespace SkinData
}  // namespace game
