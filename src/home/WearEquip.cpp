/*
 * Hides every wear object, then shows the one at the stored index, so an index out of range leaves
 * none visible.
 */
#include "home/WearEquip.h"

#include "progression/Skins.h"

namespace game {

void WearEquip::Refresh() {
  for (auto& wear : wears)
    if (platform::GameObject* go = wear.get()) go->SetActive(false);
  const int chosen = Skins::Current(SkinFamily::Wear);
  if (chosen < 0 || chosen >= kMaxWears || static_cast<size_t>(chosen) >= wears.size()) return;
  if (platform::GameObject* go = wears[static_cast<size_t>(chosen)].get()) go->SetActive(true);
}

}  // namespace game
