#pragma once
// The map's pages: a strip of `howManyBlocks` pages, `step` units apart,
// moved so one page shows; the page indicator ("2/3") and the map music.
// Pages turn at once (no animation) and never past the first or last page.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class MapControllerUI : public platform::Component {
 public:
  static constexpr const char* kMusic = "Sounds/MapMusic";

  platform::Handle<platform::RectTransform> BlockLevel;  // the strip of pages
  int howManyBlocks = 3;
  float step = 720;
  float newPosX = 0;  // 0 shows page 1, -step * (n - 1) page n
  platform::Handle<platform::Text> worldTxt;
  // The page arrows: each shows only where there is a page to turn to, so no
  // arrow on the first or last page does nothing.
  platform::Handle<platform::GameObject> preButton, nextButton;
  int currentPos = 0;  // zero-based page shown
  std::string music = kMusic;
  bool allowPressButton = true;

  void Next();
  void Pre();
  // Shows page `world` (1-based), held to the pages there are.
  void SetCurrentWorld(int world);
  void SetMapPosition();
  void SetWorldNumber();
  void SetArrows();
  // A developer's shortcut (only in a --dev run): every level opens (1000
  // more levels counted as passed) and the scene starts again.
  void UnlockAllLevels();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Turn(int delta);
};

}  // namespace game
