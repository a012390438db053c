#pragma once
// The player's cosmetic items: four families, each a short list of items
// addressed by id (0, 1, 2 ...), each item stored as 0 (not owned), 1 (owned)
// or 2 (owned and in use), and one stored choice per family.
//
//   family     item key          choice key             got by   default item
//   Fortress   "HoltItemSkin"+id "CurrentHoltSkinNum"   coins    0
//   Role       "RunItemSkin"+id  "CurrentSkinNum"       coins    0
//   Wear       "RunItemWear"+id  "CurrentWearNum"       coins    none (-1)
//   Quill      "QuillItemSkin"+id "CurrentQuillSkinNum" video    0
//
// How many items a family has and what the coin ones cost come from the skins
// data (data/skins.json), handed over at start-up; until then every family is
// empty and nothing can be chosen. Buying goes through Upgrades::BuySkin.
//
// The rules the shops rely on: an id outside the family is refused; using an
// item not owned is refused; an unlock only turns a not-owned item into an
// owned one (never demotes the item in use); at most one item of a family is
// in use. Every change is saved at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

enum class SkinFamily : uint8_t { Fortress = 0, Role = 1, Wear = 2, Quill = 3 };
inline constexpr size_t kSkinFamilyCount = 4;

enum class SkinState : int32_t { NotOwned = 0, Owned = 1, InUse = 2 };

// The prices of every family's items, index = id (video items cost 0).
struct SkinCatalog {
  std::array<std::vector<int>, kSkinFamilyCount> prices{};
  const std::vector<int>& Of(SkinFamily family) const { return prices[static_cast<size_t>(family)]; }
};

enum class SkinUse : uint8_t {
  Used,       // now in use (also when it already was)
  NotOwned,   // refused: the item is not the player's
  Unknown,    // refused: no such item in the family
};

class Skins {
 public:
  Skins() = delete;

  static void SetCatalog(const SkinCatalog& catalog);
  static void ForgetCatalog();  // back to empty families (tests)
  static bool HasCatalog();
  static const SkinCatalog& Catalog();

  static int Count(SkinFamily family);
  static bool InRange(SkinFamily family, int id) { return id >= 0 && id < Count(family); }
  static int Price(SkinFamily family, int id);  // 0 outside the family

  // The stored state of an item; 0 outside the family. A damaged stored value
  // (negative, above 2) reads as not owned.
  static SkinState State(SkinFamily family, int id);
  static bool Owns(SkinFamily family, int id) { return State(family, id) != SkinState::NotOwned; }
  // The stored choice of a family (the wear's -1 means nothing worn). Only a
  // choice the player owns counts; anything else reads as the family's default
  // (item 0, or -1 for the wear), so a damaged store never shows what is not
  // the player's.
  static int Current(SkinFamily family);

  // First set-up of a family with a default item: when item 0 was never
  // stored, it becomes the item in use and the choice 0. Later calls change
  // nothing. True when it wrote.
  static bool EnsureDefault(SkinFamily family);

  // Puts the owned item `id` in use; the one in use before goes back to owned.
  static SkinUse Use(SkinFamily family, int id);

  // A not-owned item in range becomes owned. False (and nothing changes) for
  // an id outside the family or an item already owned.
  static bool Unlock(SkinFamily family, int id);

  // Marks `id` owned (purchase after payment; Upgrades calls it).
  static void MarkOwned(SkinFamily family, int id);

 private:
  static void Save();
};

}  // namespace game
