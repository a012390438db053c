// The UI lays out and hit-tests only in frames where something changed. These
// tests hold that against a full recompute: a tree changed at random every
// frame must keep the rectangles, the placements and the element under the
// pointer that working everything out from scratch gives.
#include <random>

#include "UIFixture.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UISystem.h"

using namespace platform;
using ui_test::UITest;

namespace {

// The rectangle worked out up the parent chain, nothing remembered.
RectTransform::Rect FreshRect(const RectTransform* rt) {
  Vector2 parentSize{};
  Transform* p = const_cast<RectTransform*>(rt)->transform()->parent();
  if (p)
    if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) parentSize = FreshRect(prt).size();
  Vector2 a = rt->anchorMin(), b = rt->anchorMax(), d = rt->sizeDelta(), pv = rt->pivot();
  Vector2 size{parentSize.x * (b.x - a.x) + d.x, parentSize.y * (b.y - a.y) + d.y};
  return {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
}

// Looks up the element under the pointer afresh in the frame's update, after
// the event system's turn and before the frame's destructions.
class FreshLookUp : public Component {
 public:
  Vector2 pointer;
  GameObject* fresh = nullptr;
  GameObject* kept = nullptr;
  void Update() override {
    EventSystem* events = EventSystem::current();
    fresh = events->RaycastTop(pointer);
    kept = events->pointerData().pointerCurrentRaycast.get();
  }
};

class IncrementalLayoutTest : public UITest {
 protected:
  std::vector<Handle<GameObject>> nodes;
  std::vector<Handle<GameObject>> canvases;
  std::mt19937 rng{12345};

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  GameObject* Any() {
    std::erase_if(nodes, [](const Handle<GameObject>& h) { return !h || h->destroyPending(); });
    return nodes.empty() ? nullptr : nodes[static_cast<size_t>(Pick(static_cast<int>(nodes.size())))].get();
  }

  GameObject* Add(Transform* parent) {
    GameObject* go = GameObject::Create("Node", parent);
    RectTransform* rt = RectTransform::Of(go);
    float lo = Between(0, 0.5f), hi = Between(0.5f, 1);
    rt->Set({lo, lo}, {hi, Between(0.5f, 1)}, {Between(0, 1), Between(0, 1)}, {Between(-40, 200), Between(-40, 120)},
            {Between(-200, 200), Between(-150, 150)});
    if (Pick(3) != 0) go->AddComponent<Image>()->raycastTarget = Pick(4) != 0;
    if (Pick(6) == 0) go->AddComponent<CanvasGroup>();
    if (Pick(8) == 0) go->AddComponent<RectMask>();
    nodes.emplace_back(go);
    return go;
  }

  void Mutate() {
    GameObject* go = Any();
    if (!go) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    Transform* t = go->transform();
    switch (Pick(15)) {
      case 0: rt->SetSizeDelta({Between(-40, 300), Between(-40, 200)}); break;
      case 1: rt->SetAnchors({Between(0, 0.5f), Between(0, 0.5f)}, {Between(0.5f, 1), Between(0.5f, 1)}); break;
      case 2: rt->SetPivot({Between(0, 1), Between(0, 1)}); break;
      case 3: t->SetLocalPosition({Between(-300, 300), Between(-200, 200), 0}); break;  // a tween's step
      case 4: t->SetLocalScale({Between(0.5f, 1.5f), Between(0.5f, 1.5f), 1}); break;
      case 5: t->SetLocalEulerZ(Between(-30, 30)); break;
      case 6: {
        GameObject* to = Any();
        Transform* parent = to && !to->transform()->IsChildOf(t) ? to->transform()
                                                                 : canvases[static_cast<size_t>(Pick(2))]->transform();
        t->SetParent(parent, Pick(2) == 0);
        break;
      }
      case 7: t->SetSiblingIndex(Pick(4)); break;
      case 8: go->SetActive(!go->activeSelf()); break;
      case 9:
        if (auto* img = go->GetComponent<Image>()) img->SetEnabled(!img->enabled());
        break;
      case 10:
        if (auto* img = go->GetComponent<Image>()) img->raycastTarget = !img->raycastTarget;
        break;
      case 11:
        if (auto* g = go->GetComponent<CanvasGroup>()) g->blocksRaycasts = !g->blocksRaycasts;
        break;
      case 12: Destroy(go); break;
      case 13: Add(Pick(2) ? t : canvases[static_cast<size_t>(Pick(2))]->transform()); break;
      case 14: rt->SetAnchoredPosition({Between(-200, 200), Between(-150, 150)}); break;
    }
  }
};

TEST_F(IncrementalLayoutTest, AChangingTreeKeepsTheLayoutAndHitsOfAFullRecompute) {
  canvases.emplace_back(MakeCanvas(0, "Low"));
  canvases.emplace_back(MakeCanvas(1, "High"));
  const Vector2 pointers[] = {{640, 360}, {300, 200}, {900, 500}};
  auto* lookUp = GameObject::Create("LookUp")->AddComponent<FreshLookUp>();
  int hits = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    // Most frames change nothing, or one thing; now and then the pointer moves or the screen turns.
    // Destroying a parent takes its children: grow the tree back now and then.
    if (frame % 100 == 0)
      while (Any(), nodes.size() < 40) {
        GameObject* parent = Any();
        Add(parent && Pick(3) ? parent->transform() : canvases[static_cast<size_t>(Pick(2))]->transform());
      }
    int changes = Pick(4) == 0 ? 0 : Pick(4) == 0 ? 2 + Pick(2) : 1;
    for (int i = 0; i < changes; ++i) Mutate();
    if (frame % 50 == 25) Screen::SetSize(frame % 100 == 25 ? 1440 : 1280, 720);
    if (frame % 40 == 0) canvases[0]->GetComponent<Canvas>()->sortingOrder = Pick(3);
    Vector2 pointer = pointers[(frame / 30) % 3];
    Input::SimulatePointerMove(pointer);
    lookUp->pointer = pointer;
    Frame();

    // Hits: the one the event system keeps against a fresh look-up.
    hits += lookUp->fresh != nullptr;
    ASSERT_EQ(lookUp->kept, lookUp->fresh);

    // Rectangles and placements: a full pass over every canvas moves nothing.
    std::vector<std::pair<RectTransform*, Vector3>> placed;
    for (auto& h : nodes)
      if (h && !h->destroyPending()) {
        RectTransform* rt = h->GetComponent<RectTransform>();
        ASSERT_EQ(rt->rect(), FreshRect(rt));
        placed.emplace_back(rt, h->transform()->localPosition());
      }
    for (auto& c : canvases) c->GetComponent<RectTransform>()->ApplyTree();
    for (auto& [rt, at] : placed) ASSERT_EQ(rt->transform()->localPosition(), at);
  }
  EXPECT_GT(hits, 300);  // the pointer was over something often enough to matter
}

// A frame in which nothing changed, or in which elements only moved, lays out no
// canvas as a whole: the moved element alone takes its place again. A layout
// value set lays out every canvas once.
TEST_F(IncrementalLayoutTest, OnlyALayoutChangeLaysOutTheCanvases) {
  canvases.emplace_back(MakeCanvas(0, "Low"));
  canvases.emplace_back(MakeCanvas(1, "High"));
  GameObject* panel = Add(canvases[0]->transform());
  GameObject* label = Add(panel->transform());
  Frame();
  const std::uint64_t before = UISystem::layoutPasses();
  Frame();
  EXPECT_EQ(UISystem::layoutPasses(), before);
  label->transform()->SetLocalPosition({12, 34, 0});  // a tween's step
  Frame();
  EXPECT_EQ(UISystem::layoutPasses(), before);
  EXPECT_NEAR(label->transform()->localPosition().x, 12, 1e-3);
  panel->GetComponent<RectTransform>()->SetSizeDelta({120, 80});
  Frame();
  EXPECT_EQ(UISystem::layoutPasses(), before + 2);
}

TEST_F(IncrementalLayoutTest, WhatMovesUnderAStillPointerIsEnteredAndLeft) {
  GameObject* canvas = MakeCanvas();
  GameObject* button = MakeElement(canvas->transform(), "Button", {200, 200}, {100, 100});
  button->AddComponent<Image>();
  auto* rec = button->AddComponent<ui_test::Recorder>();
  rec->log = &log;
  rec->name = "b";
  Input::SimulatePointerMove({600, 400});
  Frame();
  Frame();
  EXPECT_TRUE(log.empty());
  // Slid under the pointer, the way a tween moves it.
  button->transform()->SetPosition({600, 400, 0});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"b:enter"}));
  // No longer a target: the pointer is over nothing.
  button->GetComponent<Image>()->raycastTarget = false;
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:exit"}));
  EXPECT_FALSE(ui->eventSystem().IsPointerOverGameObject());
  // Switched off and on again, disabled and enabled, with nothing else changing.
  button->GetComponent<Image>()->raycastTarget = true;
  Frame();
  EXPECT_TRUE(ui->eventSystem().IsPointerOverGameObject());
  button->SetActive(false);
  Frame();
  EXPECT_FALSE(ui->eventSystem().IsPointerOverGameObject());
  button->SetActive(true);
  Frame();
  EXPECT_TRUE(ui->eventSystem().IsPointerOverGameObject());
  button->GetComponent<Image>()->SetEnabled(false);
  Frame();
  EXPECT_FALSE(ui->eventSystem().IsPointerOverGameObject());
  button->GetComponent<Image>()->SetEnabled(true);
  Frame();
  EXPECT_TRUE(ui->eventSystem().IsPointerOverGameObject());
  // A parent's size change re-places a child anchored to its corner.
  button->GetComponent<Image>()->raycastTarget = true;
  GameObject* child = GameObject::Create("Corner", button->transform());
  RectTransform::Of(child)->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {});
  Frame();
  button->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
  Frame();
  EXPECT_FLOAT_EQ(child->transform()->position().x, 750);
  EXPECT_FLOAT_EQ(child->transform()->position().y, 450);
}

}  // namespace
