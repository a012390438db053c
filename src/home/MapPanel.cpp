/*
 * Pauses the game under the level map and leads back to the home page. ShowPanel's hold and
 * HidePanel's release must name the same owner, or time would stay held.
 */
#include "home/MapPanel.h"

#include <utility>

#include "audio/BKMusic.h"
#include "common/PauseOwners.h"
#include "home/LoadPanel.h"
#include "home/MainPanel.h"
#include "host/AdShow.h"
#include "platform/core/TimeScale.h"
#include "panels/UIManager.h"
#include "platform/core/Time.h"

namespace game {

void MapPanel::ShowPanel() {
  BasePanel::ShowPanel();
  platform::TimeScale::Hold(PauseOwner::Map);
  AdShow::AdPause();
}

void MapPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  platform::TimeScale::Release(PauseOwner::Map);
  AdShow::AdInGame();
}

void MapPanel::Back() {
  // A second press during the exit must not swap the panels again.
  if (isHiding()) return;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(MainPanel::kButtonSound);
  UIManager& ui = UIManager::Instance();
  ui.HidePanel<MapPanel>();
  ui.HidePanel<LoadPanel>();
  ui.ShowPanel<MainPanel>();
}

}  // namespace game
