/*
 * Drives the small home dialogs. Each panel's Init wires its buttons, while ShowPanel and
 * HidePanel wrap the shared entrance and exit with calls that tell the host which kind of screen
 * is up. Two flows are less direct: the exit dialog stays inactive until the host answers, with
 * entered_ recording whether it ever appeared, and a language change tears down the home screen
 * and leaves reopenAfterReload for the next one to read. Listeners and host answers that need
 * their panel reach it through handles, because they may run after it has gone.
 */
#include "home/SmallDialogs.h"

#include <utility>

#include "audio/BKMusic.h"
#include "common/PauseOwners.h"
#include "common/SceneNames.h"
#include "host/AdShow.h"
#include "host/ChannelObj.h"
#include "host/ClientIdeSystem.h"
#include "localisation/LanguageManager.h"
#include "panels/UIManager.h"
#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/core/TimeScale.h"

namespace game {

// Static because it has to outlive the panel that sets it: the user interface is reset and the
// scene reloaded before it is read.
bool SettingPanel::reopenAfterReload = false;

namespace {

// The constant exists for its initialiser, which registers the reset during static initialisation;
// its value is not read.
[[maybe_unused]] const bool kResetRegistered = platform::RegisterReset(
    platform::ResetScope::Game, "settings reopen", [] { SettingPanel::reopenAfterReload = false; });

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

template <class P>
void CloseOn(const platform::Handle<platform::Button>& button) {
  if (button) button->onClick.AddListener([] {
    UIManager::Instance().HidePanel<P>();
    Sound();
  });
}

// Both scene names count as home. The language row and the rebuild in ChooseLanguage rely on this
// one test, so they agree on where a change takes effect.
bool AtHome() {
  const std::string scene = platform::SceneManager::ActiveSceneName();
  return scene == Scenes::Menu || scene == Scenes::MainScene;
}

}  // namespace

// ---- settings ----------------------------------------------------------------------

std::string SettingPanel::MailText(const std::string& mail) {
  return (LanguageManager::mLanguage == Language::Chinese ? "客服邮箱:" : "Email:") + mail;
}

void SettingPanel::ShowPanel() {
  BasePanel::ShowPanel();
  if (BKMusic* music = BKMusic::Instance()) {
    // Set without notifying, otherwise filling in the stored volumes would run the listeners from
    // Init and store them again.
    if (musicSlider) musicSlider->SetValueWithoutNotify(music->MusicValue());
    if (soundSlider) soundSlider->SetValueWithoutNotify(music->SoundValue());
  }
  AdShow::AdCom();
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Opened over a battle, it held the fight still.
  platform::TimeScale::Release(PauseOwner::BattleSettings);
  AdShow::AdHome();
}

void SettingPanel::Init() {
  platform::Handle<SettingPanel> self(this);
  // Without an answer the address line keeps its authored state.
  ClientIdeSystem::Control("onChannelInfo", [self](const ChannelObj& channel) {
    SettingPanel* p = self.get();
    // The answer may come after the dialog is gone, and the address label itself is optional.
    if (!p || !p->email) return;
    p->email->gameObject()->SetActive(channel.showMail);
    p->email->text = MailText(channel.mail);
  });
  CloseOn<SettingPanel>(closeBtn);
  // The slider shows what was stored, so a value the store refused never stays.
  if (musicSlider) musicSlider->onValueChanged.AddListener([self](float value) {
    BKMusic* music = BKMusic::Instance();
    SettingPanel* p = self.get();
    if (!music || !p) return;
    music->ChangeMusicValue(value);
    // Reading the value back must not notify either, or this listener would trigger itself.
    p->musicSlider->SetValueWithoutNotify(music->MusicValue());
  });
  if (soundSlider) soundSlider->onValueChanged.AddListener([self](float value) {
    BKMusic* music = BKMusic::Instance();
    SettingPanel* p = self.get();
    if (!music || !p) return;
    music->ChangeSoundValue(value);
    p->soundSlider->SetValueWithoutNotify(music->SoundValue());
  });

  // The language is chosen on the home screen only: the battle would have to
  // start again to show it.
  if (languageRow) languageRow->SetActive(AtHome());
  // The pairs hold pointers to the member handles, so nothing is copied; they are used only inside
  // this function, while the panel is alive.
  const std::pair<const platform::Handle<platform::Button>*, int> choices[] = {
      {&languageDevice, LanguageManager::kDeviceChoice},
      {&languageEnglish, static_cast<int>(Language::English)},
      {&languageChinese, static_cast<int>(Language::Chinese)}};
  for (const auto& entry : choices) {
    // A named copy: older clang cannot capture a structured binding.
    const int choice = entry.second;
    // Captures just the number: ChooseLanguage is static and may destroy this panel by resetting
    // the user interface.
    if (*entry.first) (*entry.first)->onClick.AddListener([choice] {
      Sound();
      ChooseLanguage(choice);
    });
  }
  MarkLanguage();
}

// Compares the stored choice, not the language in effect. With the device's language chosen on an
// English device, the mark sits on the device button and not on the English one.
void SettingPanel::MarkLanguage() {
  const int chosen = LanguageManager::Choice();
  const std::pair<const platform::Handle<platform::Button>*, int> choices[] = {
      {&languageDevice, LanguageManager::kDeviceChoice},
      {&languageEnglish, static_cast<int>(Language::English)},
      {&languageChinese, static_cast<int>(Language::Chinese)}};
  for (const auto& [button, choice] : choices)
    if (platform::Button* b = button->get())
      for (platform::Transform* c : b->transform()->children())
        if (c->gameObject()->name == "Mark") c->gameObject()->SetActive(choice == chosen);
}

// The choice is stored first, and a rebuild follows only if the effective language changed. On an
// English device, going from the device's language to English alters the choice alone, so moving
// the mark is enough. Away from home the choice is stored and nothing is redrawn.
void SettingPanel::ChooseLanguage(int choice) {
  const Language before = LanguageManager::mLanguage;
  LanguageManager::Choose(choice);
  if (!AtHome()) return;
  if (LanguageManager::mLanguage == before) {
    if (SettingPanel* p = UIManager::Instance().GetPanel<SettingPanel>()) p->MarkLanguage();
    return;
  }
  // Every text of the home screen is chosen when its panel is built: build the
  // screen again, with the settings open as they were.
  UIManager::Reset();
  // Set before the load, so the new scene finds it when it starts.
  reopenAfterReload = true;  // MenuScene opens it over the new home page
  platform::SceneManager::LoadScene(Scenes::Menu);
}

// ---- exit --------------------------------------------------------------------------

void ExitPanel::ShowPanel() {
  // Nothing shows until the host has answered.
  entered_ = false;
  gameObject()->SetActive(false);
  platform::Handle<ExitPanel> self(this);
  ClientIdeSystem::Control("onChannelInfo", [self](const ChannelObj& channel) {
    ExitPanel* p = self.get();
    // isHiding covers a dialog that still exists but is on its way out.
    if (!p || p->isHiding()) return;  // closed meanwhile: the player changed their mind
    if (channel.showExit) {
      AdShow::AdCom();
      // From here on HidePanel plays the real exit and tells the host that home is back.
      p->entered_ = true;
      // Named with its class on purpose: a plain ShowPanel call would be virtual and ask the host
      // all over again.
      p->BasePanel::ShowPanel();
      return;
    }
    AdShow::AdQuit();
    // entered_ is still false here, so HidePanel takes its short path and finishes at once.
    UIManager::Instance().HidePanel<ExitPanel>();
  });
}

// The callback must run on both paths, since the caller waits on it to finish closing. The short
// path skips AdHome because AdCom was not announced for a dialog that stayed hidden.
void ExitPanel::HidePanel(std::function<void()> cellBack) {
  if (!entered_) {
    // Never on the screen: no exit to play, gone at once.
    if (cellBack) cellBack();
    return;
  }
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void ExitPanel::Init() {
  CloseOn<ExitPanel>(noBtn);
  platform::Handle<ExitPanel> self(this);
  if (yesBtn) yesBtn->onClick.AddListener([self] {
    if (ExitPanel* p = self.get()) p->ExitGame();
    Sound();
  });
}

void ExitPanel::ExitGame() { AdShow::AdQuit(); }

// ---- log out -----------------------------------------------------------------------

void LogoutPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void LogoutPanel::Init() {
  CloseOn<LogoutPanel>(noBtn);
  platform::Handle<LogoutPanel> self(this);
  if (yesBtn) yesBtn->onClick.AddListener([self] {
    if (LogoutPanel* p = self.get()) p->LogoutGame();
    Sound();
  });
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(); }

// ---- skin unlock -------------------------------------------------------------------

void UnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void UnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void UnlockPanel::Init() {
  CloseOn<UnlockPanel>(closeBtn);
  // Only the click is bound here; the unlocking is a separate listener on the same button.
  if (unLockBtn) unLockBtn->onClick.AddListener([] { Sound(); });
}

// ---- wobble ------------------------------------------------------------------------

void AdBtnAnime::AdAnime() {
  platform::Transform* t = transform();
  // With fadeTime at 1 a full swing lasts two seconds; -1 repeats it without end.
  platform::Sequence::Create()
      .Append(platform::Tween::RotateLocal(t, 20, fadeTime).SetEase(platform::Ease::Linear))
      .Append(platform::Tween::RotateLocal(t, 0, fadeTime).SetEase(platform::Ease::Linear))
      .SetLoops(-1)
      .SetUpdate(true)
      .SetTarget(platform::Handle<platform::Object>(this));
}

}  // namespace game
