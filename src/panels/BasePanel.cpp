/*
 * Runs a panel's life on screen: Awake finds the opacity groups, Start wires the content and
 * bounces the buttons in, and the entrance and exit are sets of real-time tweens kept so they can
 * be killed. The flag hiding_ ties the exit together: PanelFadeOut sets it, ExitEnded acts only
 * while it is set, and PanelFadeIn or Revive clears it. Input is switched on the root group, apart
 * from the fading, so a panel goes dead before it disappears.
 */
#include "panels/BasePanel.h"

#include <utility>

#include "panels/ButtonAnime.h"
#include "platform/anim/Ease.h"
#include "platform/core/Log.h"
#include "platform/ui/UITween.h"

namespace game {

using platform::CanvasGroup;
using platform::Ease;
using platform::GameObject;
using platform::Sequence;
using platform::Tween;
using platform::Vector3;

namespace {
CanvasGroup* GroupOf(GameObject* go) {
  CanvasGroup* g = go->GetComponent<CanvasGroup>();
  return g ? g : go->AddComponent<CanvasGroup>();
}
}  // namespace

void BasePanel::Awake() {
  // Set before the child check, so a panel without content still has a root group to fade and to
  // block input with.
  panelCanvasGroup = GroupOf(gameObject());
  const auto& children = transform()->children();
  if (children.empty()) {
    platform::Log::Errorf("panel {}: its template has no content child; it cannot fade", gameObject()->name);
    return;
  }
  canvasGroup = GroupOf(children.front()->gameObject());
}

void BasePanel::Start() {
  Init();
  ButtonsAnime();
}

void BasePanel::ShowPanel() { PanelFadeIn(); }

void BasePanel::HidePanel(std::function<void()> cellBack) {
  PanelFadeOut();
  hideCellBack = std::move(cellBack);
}

void BasePanel::KillTweens() {
  for (auto& t : entrance_) t.Kill();
  for (auto& t : exit_) t.Kill();
}

void BasePanel::AcceptInput(bool accept) {
  if (!panelCanvasGroup) return;
  panelCanvasGroup->interactable = accept;
  panelCanvasGroup->blocksRaycasts = accept;
}

void BasePanel::PanelFadeIn() {
  // Both sets are stopped, since a leftover exit tween would pull alpha, position and scale
  // against the entrance.
  KillTweens();
  hiding_ = false;
  AcceptInput(true);
  gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (panelCanvasGroup) panelCanvasGroup->SetAlpha(0);
  if (canvasGroup) entrance_[0] = platform::Fade(canvasGroup.get(), 1, kFadeInSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
  if (panelCanvasGroup)
    entrance_[1] = platform::Fade(panelCanvasGroup.get(), 1, kFadeInSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
  if (platform::Transform* form = formTransForm.get()) {
    form->SetLocalPosition({0, 0, 0});
    // The pop lasts 0.1 + 0.12 + 0.1 = 0.32 s: up to 1.5, down to 0.8, then to rest at 1.
    entrance_[2] = Sequence::Create()
                       .Append(Tween::Scale(form, Vector3{1.5f, 1.5f, 1.5f}, 0.1f).SetEase(Ease::OutQuad))
                       .Append(Tween::Scale(form, Vector3{0.8f, 0.8f, 0.8f}, 0.12f).SetEase(Ease::OutQuad))
                       .Append(Tween::Scale(form, Vector3{1, 1, 1}, 0.1f).SetEase(Ease::OutQuad))
                       .SetUpdate(true);
  }
}

void BasePanel::PanelFadeOut() {
  // The buttons are dead from the first moment of the exit.
  AcceptInput(false);
  if (hiding_) return;  // the exit under way ends it
  hiding_ = true;
  for (auto& t : entrance_) t.Kill();
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (platform::Transform* form = formTransForm.get()) {
    form->SetLocalPosition({0, 0, 0});
    exit_[0] = Tween::MoveLocalY(form, kSlideOutTo, kSlideOutSeconds).SetEase(Ease::OutQuint).SetUpdate(true);
    form->SetLocalScale({1, 1, 1});
    // The shrink ends at 0.3 s while the slide runs to 0.5 s, so the form reaches zero size before
    // it arrives at -1100.
    exit_[1] = Tween::Scale(form, Vector3{0, 0, 0}, kShrinkSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
  }
  // A handle rather than a bare pointer: the panel may be destroyed before the tween completes,
  // and the callback then does nothing.
  platform::Handle<BasePanel> self(this);
  auto ended = [self] {
    if (BasePanel* p = self.get()) p->ExitEnded();
  };
  if (canvasGroup) exit_[2] = platform::Fade(canvasGroup.get(), 0, kFadeOutSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
  // Only exit_[3] ends the panel. Without a root group a real-time delay of the same 0.5 s
  // replaces the fade, so ExitEnded still runs.
  if (panelCanvasGroup)
    exit_[3] = platform::Fade(panelCanvasGroup.get(), 0, kFadeOutSeconds)
                   .SetEase(Ease::OutQuad)
                   .SetUpdate(true)
                   .OnComplete(ended);
  else
    exit_[3] = Tween::DelayedCall(kFadeOutSeconds, ended, true).SetTarget(platform::Handle<platform::Object>(this));
}

void BasePanel::ExitEnded() {
  if (!hiding_) return;
  gameObject()->SetActive(false);
  // Moved out before the call, so the callback runs once and may store a new one or destroy the
  // panel without touching the function being run.
  std::function<void()> callback = std::move(hideCellBack);
  hideCellBack = nullptr;
  if (callback) callback();
}

void BasePanel::Revive() {
  if (!hiding_) return;
  for (auto& t : exit_) t.Kill();
  // The caller of the cancelled hide is not called back.
  hideCellBack = nullptr;
  hiding_ = false;
  AcceptInput(true);
  // Back to rest first: a panel without an entrance of its own shows at once.
  gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (panelCanvasGroup) panelCanvasGroup->SetAlpha(1);
  if (platform::Transform* form = formTransForm.get()) {
    form->SetLocalPosition({0, 0, 0});
    form->SetLocalScale({1, 1, 1});
  }
  ShowPanel();
}

void BasePanel::ButtonsAnime() {
  if (buttons.empty() || !OpenButtnAnime) return;
  for (auto& b : buttons)
    if (GameObject* go = b.get()) go->transform()->SetLocalScale({0, 0, 0});
  for (auto& b : buttons) {
    GameObject* go = b.get();
    if (!go) continue;
    platform::Handle<GameObject> button(go);
    // Real time: a panel opened over a paused game must not leave its buttons at nothing.
    Tween::Scale(go->transform(), Vector3{1, 1, 1}, fadeTime)
        .SetEase(Ease::OutBounce)
        .SetUpdate(true)
        .OnComplete([button] {
          // Added only after the bounce, because ButtonAnime takes its resting scale when it
          // starts and would otherwise record a size near zero.
          if (GameObject* g = button.get(); g && !g->GetComponent<ButtonAnime>()) g->AddComponent<ButtonAnime>();
        });
  }
}

}  // namespace game
