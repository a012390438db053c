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

void Show(const platform::Handle<platform::Button>& b, bool shown) {
  if (platform::Button* button = b.get(); button && button->gameObject()->activeSelf() != shown)
    button->gameObject()->SetActive(shown);
}

// The home page's counters as the open shops want them, and where coins fly.
void Apply() {
  MainPanel* main = UIManager::Instance().GetPanel<MainPanel>();
  const bool covered = !gOpen.empty();
  if (main) {
    Show(main->coinsBtn, !covered);
    Show(main->brawnBtn, !covered);
  }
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

void Reset() { gOpen.clear(); }

}  // namespace game::ShopCover
