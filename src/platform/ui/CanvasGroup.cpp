#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace platform {
namespace {
constexpr int kMaxDepth = 256;  // far deeper than any screen is built
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.0f : Mathf::Clamp01(a); }

CanvasGroup::State CanvasGroup::Below(const State& parent, const GameObject* go) {
  State s = parent;
  for (auto& c : go->components()) {
    auto* g = dynamic_cast<CanvasGroup*>(c.get());
    if (!g || !g->enabled() || !g->alive()) continue;
    if (g->ignoreParentGroups) s = State{};
    s.alpha *= g->alpha_;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject* go) {
  // Top-down, so a group that ignores its parents resets what lies above it.
  const GameObject* chain[kMaxDepth];
  int n = 0;
  for (const Transform* t = go->transform(); t && n < kMaxDepth; t = t->parent()) chain[n++] = t->gameObject();
  State s;
  for (int i = n - 1; i >= 0; --i) s = Below(s, chain[i]);
  return s;
}

}  // namespace platform
