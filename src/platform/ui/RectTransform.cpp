#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

RectTransform* RectTransform::Of(GameObject* go) {
  if (RectTransform* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Rect RectTransform::rect() const {
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vector2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() const {
  Vector3 lp = transform()->localPosition();
  Vector2 local{lp.x, lp.y};
  if (!synced_) {
    lastReference_ = AnchorReference();
    anchored_ = local - lastReference_;
    lastLocal_ = local;
    synced_ = true;
    return;
  }
  if (local != lastLocal_) {
    // Someone moved the Transform (a tween, SetParent keeping the world place):
    // that is the new placement, measured from the reference it was made against.
    anchored_ = local - lastReference_;
    lastLocal_ = local;
  }
}

void RectTransform::Apply() {
  Sync();
  Vector2 reference = AnchorReference();
  Vector2 local = reference + anchored_;
  Vector3 lp = transform()->localPosition();
  if (lp.x != local.x || lp.y != local.y) transform()->SetLocalPosition({local.x, local.y, lp.z});
  lastLocal_ = local;
  lastReference_ = reference;
}

void RectTransform::ApplyTree() {
  Apply();
  for (Transform* child : transform()->children())
    if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) rt->ApplyTree();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  anchored_ = v;
  Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Sync();
  anchorMin_ = v;
  ApplyTree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  ApplyTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyTree();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  pivot_ = v;
  ApplyTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  sizeDelta_ = v;
  ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 d = sizeDelta_;
  if (axis == 0)
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                        Vector2 anchoredPosition) {
  Sync();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchored_ = anchoredPosition;
  ApplyTree();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2 m = transform()->LocalToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
  Affine2 m = transform()->LocalToWorld();
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return false;
  local = m.Inverse().Apply(world);
  return true;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Vector2 local;
  return WorldToLocal(world, local) && rect().Contains(local);
}

}  // namespace platform
