#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

void DrawNode(Transform* t, const Affine2& parentM, CanvasGroup::State group) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  Affine2 m = parentM * Affine2::TRS(t->localPosition(), t->localEulerZ(), t->localScale());
  group = CanvasGroup::Below(group, go);
  bool clipped = false;
  if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled())
    if (auto* rt = go->GetComponent<RectTransform>()) {
      Draw2D::PushClip(Graphic::Bounds(m, rt->rect()));
      clipped = true;
    }
  const auto& components = go->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c)) s->RefreshTarget();
    if (auto* g = dynamic_cast<Graphic*>(c)) g->Draw({m, group.alpha});
  }
  for (Transform* child : t->children()) DrawNode(child, m, group);
  if (clipped) Draw2D::PopClip();
}

}  // namespace

UISystem::UISystem() : events_(std::make_unique<EventSystem>()), alive_(std::make_shared<bool>(true)) {
  ScriptRunner::SetElementLocator(ElementCentre);
}

UISystem::~UISystem() {
  // The renderer may already be gone; the overlay only checks this flag.
  *alive_ = false;
}

void UISystem::Attach() {
  if (render_) return;
  render_ = Engine::Get().GetSystem<RenderSystem>();
  if (!render_) return;
  std::weak_ptr<bool> alive = alive_;
  render_->AddOverlay(kOverlayOrder, [this, alive] {
    if (auto a = alive.lock(); a && *a) Draw();
  });
}

void UISystem::BeginFrame() {
  Attach();
  Layout();
  events_->Process();
}

void UISystem::Layout() {
  // The elements are re-placed only when something they hang on changed since
  // the last pass: a watched transform, the hierarchy, a layout value, the
  // canvases themselves. A pass leaves every element where a second pass
  // would put it, so skipping an unchanged frame changes nothing.
  static std::vector<Canvas*> laidOut;
  static std::uint64_t laidOutKey = ~0ull;
  const std::vector<Canvas*>& canvases = Canvas::Ordered();
  for (Canvas* c : canvases) c->Layout();
  std::uint64_t key = Transform::uiRevision() + RectTransform::layoutRevision();
  if (key == laidOutKey && canvases == laidOut) return;
  for (Canvas* c : canvases)
    if (RectTransform* rt = c->rectTransform()) rt->ApplyTree();
  laidOut.assign(canvases.begin(), canvases.end());
  laidOutKey = Transform::uiRevision() + RectTransform::layoutRevision();
}

void UISystem::Draw() {
  Layout();
  for (Canvas* c : Canvas::Ordered()) {
    Transform* t = c->transform();
    Transform* parent = t->parent();
    Affine2 parentM = parent ? parent->LocalToWorld() : Affine2{};
    CanvasGroup::State above = parent ? CanvasGroup::Combined(parent->gameObject()) : CanvasGroup::State{};
    DrawNode(t, parentM, above);
  }
}

}  // namespace platform
