/*
 * Checks how a canvas scales to the screen and where the elements inside it end up, with figures
 * that can be worked out by hand. The screen size sets the canvas scale, the canvas gives its
 * children a parent rectangle, and anchors, pivot, size and anchored position then settle an
 * element's place in pixels, with y growing upward. After a new screen size, or a position written
 * to an element's Transform, the tests run UISystem::Layout before reading the result. Values
 * given through a RectTransform are read back at once.
 */
#include "platform/ui/Canvas.h"

#include "UIFixture.h"
#include "platform/render/Screen.h"

using namespace platform;
using ui_test::UITest;

namespace {

class CanvasTest : public UITest {};

// One canvas serves all the cases, so the test also shows that a later layout leaves nothing of
// the earlier scale behind.
TEST_F(CanvasTest, ScalerFitsTheReferenceResolutionToTheScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
    // In canvas units, which are screen pixels divided by the scale: 1440 x 720 at 1.125 is 1280 x
    // 640.
    Vector2 canvasSize;
  };
  // A match of 0 takes the width ratio and 1 the height ratio against 1280 x 720; between them the
  // blend is geometric. For 2560 x 1280 the ratios are 2 and 1.7778, and at 0.5 the scale is the
  // root of their product, 1.885618, where a plain average would give 1.8889.
  const Case cases[] = {
      {1280, 720, 0, 1, {1280, 720}},
      {1280, 720, 1, 1, {1280, 720}},
      {640, 360, 0, 0.5f, {1280, 720}},
      {1440, 720, 0, 1.125f, {1280, 640}},  // 2:1, keep the width
      {1440, 720, 1, 1, {1440, 720}},       // 2:1, keep the height
      {2560, 1280, 0.5f, 1.885618f, {1357.645f, 678.823f}},
  };
  GameObject* go = MakeCanvas();
  auto* canvas = go->GetComponent<Canvas>();
  auto* scaler = go->GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    UISystem::Layout();
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    Vector2 size = canvas->rectTransform()->rect().size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
    // The root canvas sits at the screen centre in pixels whatever its scale: (720, 360) on a 1440
    // x 720 screen.
    Vector3 centre = go->transform()->position();
    EXPECT_FLOAT_EQ(centre.x, c.w * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, c.h * 0.5f);
  }
  // Expand: never less than the reference either way.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  // Expand takes the smaller ratio. At 960 x 720 these are 0.75 and 1, so the scale is 0.75 and
  // the canvas grows to 1280 x 960. The match column is not used here.
  const Case expand[] = {
      {1280, 720, 0, 1, {1280, 720}},      {960, 720, 0, 0.75f, {1280, 960}},
      {1440, 720, 0, 1, {1440, 720}},      {640, 480, 0, 0.5f, {1280, 960}},
      {800, 600, 0, 0.625f, {1280, 960}},
  };
  for (const Case& c : expand) {
    Screen::SetSize(c.w, c.h);
    UISystem::Layout();
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " expand");
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    Vector2 size = canvas->rectTransform()->rect().size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
  }
}

TEST_F(CanvasTest, CornerAnchoredElementsStayInTheirCornerOnAWideScreen) {
  GameObject* canvas = MakeCanvas();
  GameObject* pause = GameObject::Create("Pause", canvas->transform());
  RectTransform* rt = RectTransform::Of(pause);
  // The arguments are the lower anchor, the upper anchor, the pivot, the size added to the span
  // between the anchors, and the anchored position.
  rt->Set({1, 1}, {1, 1}, {1, 1}, {80, 80}, {-20, -20});  // top-right, 20 units in

  // Index 0 is the lower-left corner and index 2 the upper-right one, as long as the element is
  // not turned.
  Vector2 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_FLOAT_EQ(corners[2].x, 1260);
  EXPECT_FLOAT_EQ(corners[2].y, 700);

  Screen::SetSize(1440, 720);  // 2:1, width kept: scale 1.125
  UISystem::Layout();
  rt->GetWorldCorners(corners);
  EXPECT_FLOAT_EQ(corners[2].x, 1440 - 20 * 1.125f);
  EXPECT_FLOAT_EQ(corners[2].y, 720 - 20 * 1.125f);
  // Both the size and the margin scale: 80 units become 90 pixels and 20 units become 22.5.
  EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 80 * 1.125f);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-20, -20})) << "a resize keeps the anchored position";
}

TEST_F(CanvasTest, AnchorsPivotAndSizeDeltaPlaceTheElement) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  RectTransform* p = RectTransform::Of(panel);
  p->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
  GameObject* child = GameObject::Create("Child", panel->transform());
  RectTransform* c = RectTransform::Of(child);

  // Stretched over the parent with a 10-unit margin.
  c->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
  // The anchors span the whole 400 x 200 parent, and a size delta of -20 takes 10 units off each
  // side.
  EXPECT_EQ(c->rect().size(), (Vector2{380, 180}));
  EXPECT_EQ(c->transform()->position(), (Vector3{640, 360, 0}));

  // Pinned to the upper-right corner by its own upper-right corner.
  c->Set({1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -5});
  // The parent's corner lies at (200, 100) from its centre, and adding (-10, -5) gives (190, 95).
  EXPECT_EQ(c->transform()->localPosition(), (Vector3{190, 95, 0}));
  // The rectangle is measured from the element's own pivot. With the pivot in the upper-right
  // corner it reaches from (-50, -30) to (0, 0).
  EXPECT_EQ(c->rect().min(), (Vector2{-50, -30}));

  // The parent grows: the child keeps its anchored position and follows the corner.
  p->SetSizeDelta({600, 300});
  EXPECT_EQ(c->transform()->localPosition(), (Vector3{290, 145, 0}));
  EXPECT_EQ(c->anchoredPosition(), (Vector2{-10, -5}));

  // A bottom bar stretched along the width only.
  c->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0});
  EXPECT_EQ(c->rect().size(), (Vector2{600, 40}));
  // The pivot is on the bar's lower edge, so it lies on the parent's lower edge, half of 300 below
  // the centre.
  EXPECT_EQ(c->transform()->localPosition(), (Vector3{0, -150, 0}));
  // Axis 0 is the width. The anchors still span 600, so the size delta has to become -500 to leave
  // 100.
  c->SetSizeWithCurrentAnchors(0, 100);
  EXPECT_EQ(c->rect().size(), (Vector2{100, 40}));
}

TEST_F(CanvasTest, TransformWritesAndAnchoredPositionAreTwoViewsOfOnePlacement) {
  GameObject* canvas = MakeCanvas();
  GameObject* form = GameObject::Create("Form", canvas->transform());
  RectTransform* rt = RectTransform::Of(form);
  rt->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {100, 100}, {100, -100});  // near the top-left
  // The anchor is the canvas's top-left, (0, 720) on screen, and (100, -100) from there is (100,
  // 620).
  EXPECT_EQ(form->transform()->position(), (Vector3{100, 620, 0}));

  // A slide tween writes the Transform: the layout takes it as the new placement.
  form->transform()->SetLocalPosition({-540, -400, 0});
  UISystem::Layout();
  // Measured from the canvas centre the anchor is at (-640, 360), so a local position of (-540,
  // -400) is (100, -760) away from it.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{100, -760}));
  EXPECT_EQ(form->transform()->localPosition(), (Vector3{-540, -400, 0}));

  // Screen-point placement (floating labels): world position is screen pixels.
  form->transform()->SetPosition({300, 200, 0});
  UISystem::Layout();
  EXPECT_EQ(form->transform()->position(), (Vector3{300, 200, 0}));
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{300, -520}));

  // Re-parenting that keeps the local layout keeps the anchored position.
  GameObject* loose = GameObject::Create("Loose");
  RectTransform* panel = RectTransform::Of(loose);
  panel->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  loose->transform()->SetLocalPosition({0, 0, 0});
  // With false the Transform's local values are kept rather than its place on screen. Apply must
  // then treat the anchored position as the truth, not the old local position.
  form->transform()->SetParent(loose->transform(), false);
  rt->Apply();
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{300, -520}));
  // The top-left of the 200 x 200 parent is (-100, 100), and adding (300, -520) gives (200, -420).
  EXPECT_EQ(form->transform()->localPosition(), (Vector3{200, -420, 0})) << "measured from the new parent's top-left";
}

TEST_F(CanvasTest, ParentScaleAndRotationReachTheScreenCorners) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  RectTransform::Of(panel)->SetSizeDelta({200, 100});
  panel->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("Child", panel->transform());
  RectTransform* c = RectTransform::Of(child);
  c->Set({1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {20, 10}, {0, 0});  // sticks out of the panel's right edge

  Vector2 corners[4];
  c->GetWorldCorners(corners);
  // The panel's half width of 100 doubles to 200, and the 20 x 10 child covers 40 x 20 pixels,
  // from (840, 350) to (880, 370).
  EXPECT_EQ(corners[0], (Vector2{640 + 200, 360 - 10}));
  EXPECT_EQ(corners[2], (Vector2{640 + 240, 360 + 10}));

  panel->transform()->SetLocalEulerZ(90);
  c->GetWorldCorners(corners);
  // A quarter turn to the left takes an offset (x, y) to (-y, x), so (200, -10) from the centre
  // becomes (10, 200).
  EXPECT_NEAR(corners[0].x, 640 + 10, 1e-3f);
  EXPECT_NEAR(corners[0].y, 360 + 200, 1e-3f);
  EXPECT_TRUE(c->ContainsWorldPoint({640, 360 + 220}));
  // This point was inside the child before the turn, so a hit test that ignored the rotation would
  // fail here.
  EXPECT_FALSE(c->ContainsWorldPoint({640 + 220, 360}));
}

}  // namespace
