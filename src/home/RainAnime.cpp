/*
 * Drops lucky bags over the panel for a set number of seconds and passes each tap on to FDYPanel.
 * Start launches two routines that share `time`: one makes bags while it is above 0, the other
 * counts it down and closes the panel. `buttons` lists the bags still falling; a bag leaves it
 * when tapped or when its fall ends, and ClearBtn destroys those left.
 */
#include "home/RainAnime.h"

#include <algorithm>
#include <string>

#include "audio/BKMusic.h"
#include "home/FDYPanel.h"
#include "panels/UIManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "progression/Upgrades.h"

namespace game {

using platform::GameObject;
using platform::Handle;

void RainAnime::Start() {
  // Stop may come before Start; without this check the rain would begin after its panel had left.
  if (stopped_) return;
  const Economy::LuckyBagRain& rain = Upgrades::Prices().luckyBagRain;
  minDownSpeed = rain.fastestFallSeconds;
  maxDownSpeed = rain.slowestFallSeconds;
  createSpeed = rain.secondsBetweenBags;
  time = rain.rainSeconds;
  if (timeText) timeText->text = std::to_string(time);
  StartCoroutine(DownType ? BtnRain() : BtnDownRain());
  StartCoroutine(TimeDown());
}

GameObject* RainAnime::InitBtn() {
  const platform::Template* bagTemplate = platform::Templates::Find(kBagPath);
  if (!bagTemplate) {
    platform::Log::Warning(fmt::format("lucky-bag rain: no bag template {}", kBagPath));
    return nullptr;
  }
  GameObject* bag = platform::Instantiate(bagTemplate, {}, 0, UIManager::Instance().canvasTrans());
  const float s = platform::Random::Range(0.8f, 1.2f);
  bag->transform()->SetLocalScale({s, s, 1});
  const auto& points = DownType ? italicPostions : downPostions;
  // The index wraps here, not where it grows: with 4 points, index 4 becomes 0. An empty list also
  // gives 0, so the next line tests the size again and the bag keeps the place it was made at.
  if (index >= static_cast<int>(points.size())) index = 0;
  if (index < static_cast<int>(points.size()) && points[index]) bag->transform()->SetPosition(points[index]->position());
  // The tap handler outlives this call, so it holds handles, which tell when the rain or the bag
  // has gone, and not bare pointers.
  const Handle<RainAnime> self(this);
  const Handle<GameObject> handle(bag);
  if (auto* button = bag->GetComponent<platform::Button>()) {
    button->onClick.AddListener([self, handle] {
      if (!handle) return;
      auto* tapped = handle->GetComponent<LuckyBag>();
      if (tapped && tapped->popping()) return;  // a second tap in the same frame
      if (BKMusic* music = BKMusic::Instance()) music->PlaySound(kTapSound);
      // Taken off the list first, so that ClearBtn does not cut short the burst of a tapped bag.
      if (RainAnime* rain = self.get()) rain->Forget(handle.get());
      if (tapped)
        tapped->Pop();
      else
        platform::Destroy(handle.get());
      FDYPanel* panel = UIManager::Instance().GetPanel<FDYPanel>();
      // A bag can still be tapped while the panel is leaving; such a tap pops the bag but does not
      // reach the panel.
      if (panel && !panel->isHiding()) panel->OnBtnClick();
    });
  }
  const platform::Vector3 at = bag->transform()->position();
  // The end of this bag's fall, read by the caller straight after. A bag at (500, 900) with
  // DidLine 1400 heads for (-900, -500); the vertical fall uses only the y.
  DownLine = {at.x - DidLine, at.y - DidLine, 0};
  buttons.emplace_back(bag);
  return bag;
}

void LuckyBag::Pop() {
  if (popping_) return;
  popping_ = true;
  GameObject* go = gameObject();
  if (auto* button = go->GetComponent<platform::Button>()) button->SetInteractable(false);
  // Killing the fall also matters for its end callback, which would destroy the bag in the middle
  // of the burst.
  platform::Tween::KillAll(go->transform());  // it stops falling
  if (GameObject* burst = pop.get()) burst->SetActive(true);
  auto* fade = go->GetComponent<platform::CanvasGroup>();
  if (!fade) fade = go->AddComponent<platform::CanvasGroup>();
  // The fading bag lets taps through to whatever lies beneath it.
  fade->blocksRaycasts = false;
  const float from = go->transform()->localScale().x;
  const Handle<GameObject> handle(go);
  platform::Tween::Value<float>(0, 1, kPopSeconds, [handle, fade = Handle<platform::CanvasGroup>(fade), from](float f) {
    GameObject* bag = handle.get();
    if (!bag) return;
    // The swell is quick at first and slows, while the fade does the opposite. Halfway, at f =
    // 0.5, the scale is 1 + 0.6 * 0.75 = 1.45 times the start and the alpha is 0.75.
    const float s = from * (1 + (kPopScale - 1) * (1 - (1 - f) * (1 - f)));
    bag->transform()->SetLocalScale({s, s, 1});
    if (platform::CanvasGroup* group = fade.get()) group->SetAlpha(1 - f * f);
  })
      .SetUpdate(true)
      .SetTarget(Handle<platform::Object>(go))
      .OnComplete([handle] {
        if (handle) platform::Destroy(handle.get());
      });
}

void RainAnime::Forget(const GameObject* bag) {
  // Handles whose bag has already gone are swept out in the same pass.
  std::erase_if(buttons, [bag](const Handle<GameObject>& b) { return !b || b.get() == bag; });
}

void RainAnime::DieBtn(GameObject* obj) {
  if (obj) platform::Destroy(obj);
}

void RainAnime::ClearBtn() {
  for (const Handle<GameObject>& b : buttons)
    if (b) platform::Destroy(b.get());
  buttons.clear();
}

void RainAnime::Stop() {
  // Set for good: a Start that comes later sees it and does nothing.
  stopped_ = true;
  time = 0;
  StopAllCoroutines();
  ClearBtn();
}

// One bag falls to `to` and goes; `vertical` keeps its x.
namespace {
void Fall(const Handle<RainAnime>& rain, GameObject* bag, platform::Vector3 to, float seconds, bool vertical) {
  const Handle<GameObject> handle(bag);
  auto tween = vertical ? platform::Tween::MoveY(bag->transform(), to.y, seconds)
                        : platform::Tween::Move(bag->transform(), to, seconds);
  // Bag and rain can each vanish during the fall, so both are looked up again at its end.
  tween.SetEase(platform::Ease::Linear).SetUpdate(true).OnComplete([rain, handle] {
    if (!handle) return;
    if (RainAnime* r = rain.get()) {
      std::erase_if(r->buttons, [&](const Handle<GameObject>& b) { return !b || b.get() == handle.get(); });
    }
    platform::Destroy(handle.get());
  });
}
}  // namespace

platform::Routine RainAnime::BtnRain() {
  while (time > 0) {
    // InitBtn must run before DownLine is read, since it sets that field for the new bag.
    if (GameObject* bag = InitBtn())
      Fall(Handle<RainAnime>(this), bag, DownLine, platform::Random::Range(minDownSpeed, maxDownSpeed), false);
    // Counts on even when no bag was made; InitBtn brings it back into range.
    index += 1;
    co_await platform::WaitForSecondsRealtime(createSpeed);
  }
}

platform::Routine RainAnime::BtnDownRain() {
  while (time > 0) {
    if (GameObject* bag = InitBtn())
      Fall(Handle<RainAnime>(this), bag, DownLine, platform::Random::Range(minDownSpeed, maxDownSpeed), true);
    index += 1;
    co_await platform::WaitForSecondsRealtime(createSpeed);
  }
}

platform::Routine RainAnime::TimeDown() {
  while (time > 0) {
    // The second is taken before the wait, so 0 shows for a full second before the rain closes.
    // From 10 there are ten waits, ten seconds in all.
    time -= 1;
    if (timeText) timeText->text = std::to_string(time);
    co_await platform::WaitForSecondsRealtime(1);
  }
  platform::Log::Info("红包雨结束");
  UIManager::Instance().HidePanel<FDYPanel>();
  ClearBtn();
}

}  // namespace game
