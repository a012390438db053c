#pragma once
// The question a locked level asks before any video plays. A video opens the
// level after the next one to play (the one in between then counts as passed,
// with no stars, and stays open to be played for them), so only that level
// offers it: the dialog names the level it opens and the one it skips, and the
// watch button asks for the "unlock" video. A level further on says which
// level it waits for, with no video. A watched video opens the level tapped,
// which pops on the map; a failed one leaves the dialog for another try.
#include <functional>
#include <string>
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class LevelUnlockPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "LevelUnlockPanel";
  platform::Handle<platform::Text> title, question;
  platform::Handle<platform::Button> watchBtn, noBtn, okBtn, closeBtn;

  // The level a video would open now: the one after the next to play.
  static int Unlockable();
  // Shows the question for locked level `level` (the video offered only
  // where it opens that level).
  void Ask(int level);
  int asked() const { return level_; }
  bool offersVideo() const { return offered_; }

  // A text of the table with each "{}" replaced by the next number.
  static std::string Fill(std::string_view key, std::initializer_list<int> numbers);

  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;

 private:
  int level_ = 0;
  bool offered_ = false;
};

}  // namespace game
