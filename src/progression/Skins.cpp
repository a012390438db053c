/*
 * Answers what the player owns and wears by combining two sources: the catalog held in memory,
 * whose list lengths decide which ids exist, and the item and choice keys in the preferences
 * store. Each family is mapped to its pair of keys, so one set of rules serves them all. The
 * catalog has to be set first, since with empty families every id is out of range and nothing is
 * written.
 */
#include "progression/Skins.h"

#include "platform/core/Resets.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"

namespace game {

namespace {

struct Loaded {
  SkinCatalog catalog;
  bool set = false;
};

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
Loaded& TheCatalog() {
  static Loaded loaded;
  return loaded;
}

const Keys::IntKeyPrefix& ItemKey(SkinFamily family) {
  switch (family) {
    case SkinFamily::Role: return Keys::RunItemSkin;
    case SkinFamily::Wear: return Keys::RunItemWear;
    case SkinFamily::Quill: return Keys::QuillItemSkin;
    case SkinFamily::Fortress: break;
  }
  // Fortress leaves the switch by break and ends here, which also gives the function a return on
  // every path.
  return Keys::HoltItemSkin;
}

const Keys::IntKey& ChoiceKey(SkinFamily family) {
  switch (family) {
    case SkinFamily::Role: return Keys::CurrentSkinNum;
    case SkinFamily::Wear: return Keys::CurrentWearNum;
    case SkinFamily::Quill: return Keys::CurrentQuillSkinNum;
    case SkinFamily::Fortress: break;
  }
  return Keys::CurrentHoltSkinNum;
}

bool HasDefaultItem(SkinFamily family) { return family != SkinFamily::Wear; }

int DefaultChoice(SkinFamily family) { return HasDefaultItem(family) ? 0 : -1; }

}  // namespace

void Skins::SetCatalog(const SkinCatalog& catalog) {
  TheCatalog().catalog = catalog;
  TheCatalog().set = true;
}

void Skins::ForgetCatalog() { TheCatalog() = Loaded{}; }
bool Skins::HasCatalog() { return TheCatalog().set; }
const SkinCatalog& Skins::Catalog() { return TheCatalog().catalog; }

int Skins::Count(SkinFamily family) { return static_cast<int>(Catalog().Of(family).size()); }

int Skins::Price(SkinFamily family, int id) {
  return InRange(family, id) ? Catalog().Of(family)[static_cast<size_t>(id)] : 0;
}

SkinState Skins::State(SkinFamily family, int id) {
  if (!InRange(family, id)) return SkinState::NotOwned;
  const int32_t v = ItemKey(family).Get(id);
  if (v == 1) return SkinState::Owned;
  if (v == 2) return SkinState::InUse;
  return SkinState::NotOwned;
}

int Skins::Current(SkinFamily family) {
  const int stored = ChoiceKey(family).Get();
  // Owns checks the range too, so a choice of 5 in a family of 4 items falls back to the default,
  // and so does the wear's -1.
  if (Owns(family, stored)) return stored;
  return DefaultChoice(family);
}

bool Skins::EnsureDefault(SkinFamily family) {
  if (!HasDefaultItem(family) || !InRange(family, 0)) return false;
  // An absent key and a stored 0 both read as 0, so either one triggers the set-up.
  if (ItemKey(family).Get(0) != 0) return false;
  ItemKey(family).Set(0, static_cast<int32_t>(SkinState::InUse));
  ChoiceKey(family).Set(0);
  Save();
  return true;
}

SkinUse Skins::Use(SkinFamily family, int id) {
  if (!InRange(family, id)) return SkinUse::Unknown;
  if (!Owns(family, id)) return SkinUse::NotOwned;
  const Keys::IntKeyPrefix& key = ItemKey(family);
  // Goes through the whole family rather than just the stored choice, so even if several items
  // were marked in use, only `id` is left so.
  for (int k = 0; k < Count(family); ++k)
    if (k != id && key.Get(k) == static_cast<int32_t>(SkinState::InUse)) key.Set(k, static_cast<int32_t>(SkinState::Owned));
  key.Set(id, static_cast<int32_t>(SkinState::InUse));
  ChoiceKey(family).Set(id);
  Save();
  return SkinUse::Used;
}

bool Skins::Unlock(SkinFamily family, int id) {
  if (!InRange(family, id) || Owns(family, id)) return false;
  MarkOwned(family, id);
  return true;
}

void Skins::MarkOwned(SkinFamily family, int id) {
  // An owned item is left alone because writing Owned over InUse would take it out of use.
  if (!InRange(family, id) || Owns(family, id)) return;
  ItemKey(family).Set(id, static_cast<int32_t>(SkinState::Owned));
  Save();
}

void Skins::Save() { platform::Prefs::Save(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "skin catalog", &Skins::ForgetCatalog);
}  // namespace

}  // namespace game
