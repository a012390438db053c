#include "home/ShopCover.h"

#include <algorithm>
#include <string>
#include <vector>

#include "home/MainPanel.h"
#include "panels/RewardMoment.h"
#include "panels/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resets.h"

namespace game::ShopCover {

namespace {

struct Open_ {
  std::string shop;
  platform::Handle<platform::Transform> counter;
};
std::vector<Open_> gOpen;
// What the cover switched off, to be switched on again when it lifts (what was
// off already, a button the channel hides, stays off).
std::vector<platform::Handle<platform::GameObject>> gHidden;

platform::GameObject* PageContent(MainPanel& main) {
  for (platform::Transform* c : main.transform()->children())
    if (c->gameObject()->name == "Content") return c->gameObject();
  return nullptr;
}

// Everything on the home page steps aside under a shop but its backdrop (with
// the mirrored pieces that carry it past its edges on the widest phones) and
// the hero, who stands wholly behind every board and wears what the role shop
// chooses as it is chosen.
void Cover(MainPanel* main) {
  if (!gHidden.empty() || !main) return;
  platform::GameObject* content = PageContent(*main);
  if (!content) return;
  for (platform::Transform* c : content->transform()->children()) {
    platform::GameObject* piece = c->gameObject();
    if (piece->name.starts_with("Backdrop") || piece->name == "Hero" || !piece->activeSelf()) continue;
    piece->SetActive(false);
    gHidden.emplace_back(piece);
  }
}

void Uncover() {
  for (const auto& h : gHidden)
    if (platform::GameObject* piece = h.get()) piece->SetActive(true);
  gHidden.clear();
}

// The home page as the open shops want it, and where coins fly.
void Apply() {
  MainPanel* main = UIManager::Instance().GetPanel<MainPanel>();
  const bool covered = !gOpen.empty();
  if (covered) Cover(main);
  else Uncover();
  if (covered) {
    RewardMoment::SetCounter(Currency::Coins, gOpen.back().counter.get());
  } else if (main && main->coins) {
    RewardMoment::SetCounter(Currency::Coins, main->coins->transform());
  }
}

[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "shop cover", &Reset);

}  // namespace

void Open(std::string_view shop, platform::Transform* counter) {
  std::erase_if(gOpen, [shop](const Open_& o) { return o.shop == shop; });
  gOpen.push_back({std::string(shop), platform::Handle<platform::Transform>(counter)});
  Apply();
}

void Close(std::string_view shop) {
  const size_t before = gOpen.size();
  std::erase_if(gOpen, [shop](const Open_& o) { return o.shop == shop; });
  if (gOpen.size() != before) Apply();
}

bool Covered() { return !gOpen.empty(); }

void Reset() {
  gOpen.clear();
  gHidden.clear();
}

}  // namespace game::ShopCover
