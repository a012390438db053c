/*
 * Places objects in a tree of 2D transforms. Each one stores position, rotation in degrees and
 * scale relative to its parent; world values are composed up the parent chain and cached under a
 * key that tells when they are stale. World setters go the other way, taking the parent's part out
 * before storing. Depth (z) stays outside the matrices and simply adds up along the chain.
 * Reparenting and sibling moves also raise change counters.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DetMath.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"

namespace platform {

// The product applies `o` first, then this one, so a parent's matrix goes on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A zero scale flattens the matrix and leaves nothing to invert; only the translation is undone,
  // which avoids dividing by zero.
  if (std::fabs(det) < 1e-12f) return Affine2{1, 0, 0, 1, -tx, -ty};
  float inv = 1.0f / det;
  Affine2 r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Uses the inverted a to d, so it has to follow them. Scale 2 with tx 6 gives a = 0.5 and tx =
  // -3, which takes world 8 back to local 1.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// Scales first, then turns, then moves.
Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
  // Most of the field is never turned: an unturned level skips the sine and
  // cosine, whose values at +0 are exactly these (-0 keeps the library's -0 sine).
  float cs = 1, sn = 0;
  if (degrees != 0 || std::signbit(degrees)) {
    const float rad = degrees * kDeg2Rad;
    cs = DetMath::Cos(rad);
    sn = DetMath::Sin(rad);
  }
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform::Transform(GameObject* owner, std::shared_ptr<detail::Life> life)
    : Object(std::move(life)), gameObject_(owner) {}

Transform::~Transform() {
  // layoutMoves_ holds bare pointers, so a dying transform must leave it. The epoch test spares
  // the search for one that hasn't moved in the current epoch.
  if (movedEpoch_ == layoutMovesEpoch_) std::erase(layoutMoves_, this);
}

Affine2 Transform::LocalToWorld() const {
  // A crowd's transforms are asked for their place many times a frame (every
  // search, every hit, every move); the product is worked out again only after
  // a change, in the same order, so it is the same to the bit.
  const PlaceKey key = placeKey();
  if (key == worldKey_) return world_;
  Affine2 m = Affine2::TRS(localPosition_, localRotation_, localScale_);
  // Walks from the nearest parent to the root, each multiplied on the left: root * ... * parent *
  // own.
  for (const Transform* p = parent_; p; p = p->parent_)
    m = Affine2::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
  world_ = m;
  worldKey_ = key;
  return m;
}

Affine2 Transform::WorldToLocal() const {
  const PlaceKey key = placeKey();
  if (key == inverseKey_) return worldInverse_;
  worldInverse_ = LocalToWorld().Inverse();
  inverseKey_ = key;
  return worldInverse_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  const PlaceKey key = placeKey();
  if (key == positionKey_) return worldPosition_;
  Vector2 w = parent_->LocalToWorld().Apply(localPosition_);
  float z = localPosition_.z;
  // Parents' scale and rotation don't touch z: 1 under a parent at 2 reads 3, whatever the
  // parent's scale.
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  worldPosition_ = {w.x, w.y, z};
  positionKey_ = key;
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  Touched();
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  // The reverse of position(): x and y go through the parent's inverse, and z loses every
  // ancestor's z. World z 5 under ancestors at 1 and 2 is stored as 2.
  Vector2 l = parent_->WorldToLocal().Apply(p);
  float z = p.z;
  for (const Transform* q = parent_; q; q = q->parent_) z -= q->localPosition_.z;
  localPosition_ = {l.x, l.y, z};
}

// A plain sum, not wrapped: 350 under a parent at 20 reads 370.
float Transform::eulerZ() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::SetEulerZ(float degrees) {
  float parentRot = parent_ ? parent_->eulerZ() : 0;
  // Under parents turned 30 in total, asking for 90 stores 60.
  localRotation_ = degrees - parentRot;
  Touched();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vector2 Transform::up() const {
  float r = eulerZ() * kDeg2Rad;
  // The local y axis after turning: (0, 1) at 0 degrees, (-1, 0) at 90.
  return {-DetMath::Sin(r), DetMath::Cos(r)};
}

Vector2 Transform::right() const {
  float r = eulerZ() * kDeg2Rad;
  return {DetMath::Cos(r), DetMath::Sin(r)};
}

void Transform::SetUp(Vector2 dir) {
  // Too short to have a direction; the rotation stays as it was.
  if (dir.SqrMagnitude() < 1e-12f) return;
  // Solves up() = (-sin, cos) for the angle: dir (1, 0) gives -90 degrees.
  SetEulerZ(DetMath::Atan2(-dir.x, dir.y) * kRad2Deg);
}

// Turns only. Scale is left out, so the length is kept and a local Translate moves in world units.
Vector2 Transform::TransformDirection(Vector2 local) const {
  // Unturned, as most of the field is: the exact values at +0, without asking it.
  const float degrees = eulerZ();
  float cs = 1, sn = 0;
  if (degrees != 0 || std::signbit(degrees)) {
    const float r = degrees * kDeg2Rad;
    cs = DetMath::Cos(r);
    sn = DetMath::Sin(r);
  }
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  if (worldSpace) {
    SetPosition(position() + delta);
  } else {
    Vector2 d = TransformDirection(delta);
    SetPosition(position() + Vector3{d.x, d.y, delta.z});
  }
}

// Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
// itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Goes down one name per slash. An empty path returns this transform. Among children of the same
// name the first is taken, and the others aren't tried if the rest of the path fails under it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* ch : cur->children_)
      if (ch->gameObject_->name == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // Clamped after the erase, so size() is the last place: of three children, any index from 2 up
  // puts this one at the end.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  HierarchyTouched(parent_);
}

// Raises the counters once if either this transform or `other` is watched; `other` may be null.
void Transform::HierarchyTouched(const Transform* other) {
  if (watch_ || (other && other->watch_)) {
    ++uiRevision_;
    ++hitRevision_;
    ++uiHierarchyRevision_;
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values are read while the old parent is still linked; they can't be recovered after
  // parent_ changes.
  Vector3 wp = position();
  float wr = eulerZ();
  Vector3 ws = lossyScale();
  HierarchyTouched(parent_);
  HierarchyTouched(newParent);
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
  }
  parent_ = newParent;
  ++GameObject::hierarchyChanges_;
  ++parentChanges_;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Needs the new parent_ in place, as both setters work out local values from it.
    SetPosition(wp);
    SetEulerZ(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // A parent scale of about zero can't be divided out, so the world scale is stored as it is.
    // Otherwise world 2 under parent 4 becomes 0.5.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    // The scale was written straight to its field, after the setters above, so this change is
    // counted by hand.
    ++version_;
  }
  gameObject_->OnParentChanged();
}

}  // namespace platform
