#pragma once
// The small dialogs of the home page: settings (the two menu volumes, the
// language and the customer-service address), the exit and log-out questions,
// the skin-unlock question, and the wobble of a button that wants attention.
// Each opens with the shared entrance and closes with the shared exit; every
// button plays the click after its action.
#include <functional>
#include <string>
#include <string_view>

#include "localisation/Language.h"
#include "panels/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class SettingPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "SettingPanel";
  platform::Handle<platform::Button> closeBtn;
  platform::Handle<platform::Slider> musicSlider, soundSlider;
  platform::Handle<platform::Text> email;
  // The language row (home only): the device's language, English, Chinese.
  platform::Handle<platform::GameObject> languageRow;
  platform::Handle<platform::Button> languageDevice, languageEnglish, languageChinese;

  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;

  // "客服邮箱:" or "Email:" and the address.
  static std::string MailText(const std::string& mail);
  // Stores the choice (-1: the device's language) and rebuilds the home
  // screen in it at once.
  static void ChooseLanguage(int choice);
  // Set while the home screen is built again for a new language (defined in
  // SmallDialogs.cpp, beside the game's reset of it).
  static bool reopenAfterReload;

 private:
  void MarkLanguage();
};

class ExitPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "ExitPanel";
  platform::Handle<platform::Button> noBtn, yesBtn;

  // Asks the host whether the game may ask itself: yes, the dialog comes in;
  // no, the host's own quit question runs and this dialog goes at once, so
  // the exit button works again when the player stays.
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;
  void ExitGame();

 private:
  bool entered_ = false;  // the entrance played: the dialog is on the screen
};

class LogoutPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "LogoutPanel";
  platform::Handle<platform::Button> noBtn, yesBtn;

  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;
  void LogoutGame();
};

// The skin screen binds the unlocking itself to unLockBtn and closes the dialog.
class UnlockPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "UnlockPanel";
  platform::Handle<platform::Button> unLockBtn, closeBtn;

  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;
};

// Swings its button to 20 degrees and back, fadeTime seconds each way, for
// ever, on real time.
class AdBtnAnime : public platform::Component {
 public:
  float fadeTime = 1.0f;
  void AdAnime();

 protected:
  void Start() override { AdAnime(); }
};

}  // namespace game
