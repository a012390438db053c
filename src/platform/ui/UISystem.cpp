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

namespace {
std::uint64_t gLayoutPasses = 0;

// The element a full pass would place for a moved transform: its RectTransform,
// when every transform above it up to one of the canvases has one too.
RectTransform* PlacedElement(Transform* moved, const std::vector<RectTransform*>& roots) {
  RectTransform* element = moved->gameObject()->GetComponent<RectTransform>();
  for (RectTransform* rt = element; rt; rt = rt->parentRect())
    for (RectTransform* root : roots)
      if (rt == root) return element;
  return nullptr;
}
}  // namespace

std::uint64_t UISystem::layoutPasses() { return gLayoutPasses; }

void UISystem::Layout() {
  // The elements are re-placed only when something they hang on changed since
  // the last pass: the hierarchy, a layout value, the canvases themselves. A
  // pass leaves every element where a second pass would put it, and an
  // element's place hangs on its parent's rectangle, never on where the parent
  // stands, so when transforms only moved, the moved elements alone take their
  // places again: what a whole pass would have changed, and nothing else.
  static std::vector<Canvas*> laidOut;
  static std::uint64_t laidOutLayout = ~0ull, laidOutMoves = ~0ull;
  const std::vector<Canvas*>& canvases = Canvas::Ordered();
  for (Canvas* c : canvases) c->Layout();
  if (RectTransform::layoutRevision() == laidOutLayout && canvases == laidOut) {
    if (Transform::uiRevision() != laidOutMoves && !Transform::layoutMoves().empty()) {
      static std::vector<RectTransform*> roots;
      roots.clear();
      for (Canvas* c : canvases)
        if (RectTransform* rt = c->rectTransform()) roots.push_back(rt);
      for (size_t i = 0; i < Transform::layoutMoves().size(); ++i)
        if (RectTransform* rt = PlacedElement(Transform::layoutMoves()[i], roots)) rt->Apply();
    }
  } else {
    for (Canvas* c : canvases)
      if (RectTransform* rt = c->rectTransform()) {
        ++gLayoutPasses;
        rt->ApplyTree();
      }
    laidOut.assign(canvases.begin(), canvases.end());
  }
  Transform::ClearLayoutMoves();
  laidOutLayout = RectTransform::layoutRevision();
  laidOutMoves = Transform::uiRevision();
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
