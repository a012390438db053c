/*
 * Fills and wires the dialog for a locked level, choosing between a video offer and a plain notice
 * by comparing the tapped level with stored progress, and comparing again when the watch button is
 * pressed.
 */
#include "home/LevelUnlockPanel.h"

#include <utility>

#include "audio/BKMusic.h"
#include "home/Level.h"
#include "host/AdShow.h"
#include "localisation/Texts.h"
#include "panels/UIManager.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void Show(const platform::Handle<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void Close() {
  UIManager::Instance().HidePanel<LevelUnlockPanel>();
  Sound();
}

}  // namespace

// With 4 levels passed, 5 is already open to play, so the video is worth level 6.
int LevelUnlockPanel::Unlockable() { return GlobalValue::LevelPass() + 2; }

// Replaces placeholders from left to right: "{} then {}" with 5 and 6 gives "5 then 6". Searching
// resumes after each inserted number; surplus numbers are dropped and surplus placeholders stay in
// the text.
std::string LevelUnlockPanel::Fill(std::string_view key, std::initializer_list<int> numbers) {
  std::string text = Texts::Get(key);
  size_t from = 0;
  for (int n : numbers) {
    const size_t at = text.find("{}", from);
    if (at == std::string::npos) break;
    const std::string number = std::to_string(n);
    text.replace(at, 2, number);
    from = at + number.size();
  }
  return text;
}

// With 4 passed, level 6 gets the offer with numbers 5 and 6, while level 9 gets the notice with 9
// and 8. The three buttons are switched on every call, so a reused panel keeps nothing from the
// previous question.
void LevelUnlockPanel::Ask(int level) {
  level_ = level;
  offered_ = level == Unlockable();
  if (title) title->text = Texts::Get(offered_ ? "map.unlock_title" : "map.locked_title");
  if (question)
    question->text = offered_ ? Fill("map.unlock_question", {level - 1, level})
                              : Fill("map.locked_question", {level, level - 1});
  Show(watchBtn, offered_);
  Show(noBtn, offered_);
  Show(okBtn, !offered_);
}

void LevelUnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void LevelUnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
}

void LevelUnlockPanel::Init() {
  if (noBtn) noBtn->onClick.AddListener(Close);
  if (okBtn) okBtn->onClick.AddListener(Close);
  if (closeBtn) closeBtn->onClick.AddListener(Close);
  platform::Handle<LevelUnlockPanel> self(this);
  if (watchBtn) watchBtn->onClick.AddListener([self] {
    LevelUnlockPanel* p = self.get();
    if (!p || p->isHiding() || !p->offered_) return;
    // Asked again, in case the map changed under the dialog.
    if (p->level_ == Unlockable()) Level::Video(p->level_);
    Sound();
  });
}

}  // namespace game
