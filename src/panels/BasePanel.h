#pragma once
// Base of every panel: every page and dialog of the game is a template
// object ("UI/" + the panel's type name) with one component derived from
// BasePanel, opened and closed through UIManager.
//
// Writing a panel:
//
//   class SignPanel : public BasePanel {
//    public:
//     static constexpr std::string_view kPanelName = "SignPanel";  // its key and template "UI/SignPanel"
//     void Init() override;                  // wire the buttons, fill the content
//     void ShowPanel() override { BasePanel::ShowPanel(); AdShow::AdCom(); }
//   };
//
// A panel's template is laid out as
//
//   root      stretched over the user-interface root; this component, its own
//             opacity group (panelCanvasGroup), usually a dim picture that
//             keeps taps off what lies behind
//     first child   the content; its opacity group is canvasGroup
//       form        formTransForm: the dialog that pops in and slides out,
//                   placed at local (0, 0) (the middle of its parent)
//
// Life of a panel: created by UIManager::ShowPanel<T>(), whose ShowPanel()
// runs at once, in the same frame (so a caller fills the content right after,
// and Init must not undo it); Start runs Init() and then the buttons'
// bouncing entrance before the first frame; HidePanel plays the exit, and the
// panel is destroyed when it ends.
//
// Everything here runs on real time, so panels open and close alike while the
// game is paused at a time scale of 0. From the moment its exit starts a panel
// takes no input: its opacity group is no longer interactable and lets the
// pointer through, so a second tap during the exit cannot act twice.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

class BasePanel : public platform::Component {
 public:
  // Timings of the shared animations, in real seconds.
  static constexpr float kFadeInSeconds = 0.3f;
  static constexpr float kFadeOutSeconds = 0.5f;
  static constexpr float kSlideOutSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.3f;
  static constexpr float kSlideOutTo = -1100;  // local height the form slides down to

  // Template values.
  bool OpenButtnAnime = false;  // play the buttons' bouncing entrance at start
  float fadeTime = 1.0f;        // seconds of each button's bounce
  platform::Handle<platform::Transform> formTransForm;  // the form that pops and slides
  std::vector<platform::Handle<platform::GameObject>> buttons;

  // Set when the panel is created: the panel object's own opacity group and
  // its first child's (each added when missing).
  platform::Handle<platform::CanvasGroup> canvasGroup;
  platform::Handle<platform::CanvasGroup> panelCanvasGroup;
  // Called once, when the exit has finished.
  std::function<void()> hideCellBack;

  // The entrance (panels override it, most call this and add an ad notice).
  virtual void ShowPanel();
  // The exit, then `cellBack` is kept for its end; a second call while the exit
  // runs only replaces the callback (the exit already under way ends it).
  virtual void HidePanel(std::function<void()> cellBack);
  // Each panel wires its buttons and fills its content here.
  virtual void Init() = 0;

  // What the back key (Escape on the desktop) does while this panel is the
  // newest one open (BackKey.h): Close hides it, as a plain close button does;
  // Taken means the panel did its own thing (pressed its close button, or
  // ignores the key, like a loading bar); PassOn lets the key go to the panel
  // under it and then to the scene, as a page (the home page) does. A dialog
  // whose close does more than hiding overrides this.
  enum class BackAction { Close, Taken, PassOn };
  virtual BackAction OnBack() { return BackAction::Close; }

  void PanelFadeIn();
  void PanelFadeOut();
  void ButtonsAnime();

  // From the start of the exit until the panel is gone or brought back.
  bool isHiding() const { return hiding_; }
  // Stops an exit under way: the panel keeps its content, takes input again and
  // plays its entrance (ShowPanel). UIManager calls it when a hiding panel is
  // asked for again.
  void Revive();
  // The exit has begun: no more input from here on. HidePanel's default does
  // it; UIManager also calls it first, so a panel whose own HidePanel forgets
  // still goes dead at once.
  void RefuseInput() { AcceptInput(false); }

 protected:
  // The creation step: finds or adds the two opacity groups.
  void Awake() override;
  // Init, then the buttons' entrance. Panels that start differently override it.
  void Start() override;

 private:
  void KillTweens();
  void AcceptInput(bool accept);
  void ExitEnded();

  bool hiding_ = false;
  std::array<platform::TweenRef, 3> entrance_{};
  std::array<platform::TweenRef, 4> exit_{};
};

}  // namespace game
