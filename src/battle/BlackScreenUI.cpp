#include "battle/BlackScreenUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace game {

void BlackScreenUI::Start() {
  instance_ = this;
  canvas = GetComponent<platform::CanvasGroup>();
  image = GetComponent<platform::Image>();
}

void BlackScreenUI::Show(float timer) { Show(timer, platform::Color::Black()); }

void BlackScreenUI::Show(float timer, platform::Color _color) {
  if (image) image->color = _color;
  if (canvas) canvas->SetAlpha(0);
  StartCoroutine(FadeCo(1, timer));
}

void BlackScreenUI::Hide(float timer) {
  if (canvas) canvas->SetAlpha(1);
  StartCoroutine(FadeCo(0, timer));
}

platform::Routine BlackScreenUI::FadeCo(float target, float timer) {
  const float start = canvas ? canvas->alpha() : 0;
  float t = 0;
  for (;;) {
    // A fade of no length (or a broken one) lands on its target at once
    // instead of dividing by zero.
    if (!(timer > 0)) t = 1;
    if (t >= 1) {
      if (canvas) canvas->SetAlpha(target);
      co_return;
    }
    if (canvas) canvas->SetAlpha(platform::Mathf::SmoothStep(start, target, t));
    t += platform::Time::deltaTime() / timer;
    co_await platform::NextFrame();
  }
}

}  // namespace game
