#pragma once
// Position, z rotation (degrees) and scale of a scene object, relative to its
// parent. World values are composed through the parent chain on request.
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

// 2D affine map: world = M * local.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // column-major linear part: x' = a*x + c*y, y' = b*x + d*y
  float tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }

  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  // Writing the value a transform already has (bit for bit) is no change.
  void SetLocalPosition(Vector3 p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    Touched();
  }
  float localEulerZ() const { return localRotation_; }
  void SetLocalEulerZ(float degrees) {
    if (Same(degrees, localRotation_)) return;
    localRotation_ = degrees;
    Touched();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    Touched();
  }

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  float eulerZ() const;  // world z rotation in degrees
  void SetEulerZ(float degrees);
  Vector3 lossyScale() const;
  Vector2 up() const;
  Vector2 right() const;
  void SetUp(Vector2 dir);  // rotates so that up() points along dir

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(float degrees) {
    localRotation_ += degrees;
    Touched();
  }
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
  Vector2 TransformDirection(Vector2 local) const;
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const;  // LocalToWorld().Inverse(), kept like it

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Room for this many children in all, for a parent whose crowd comes and goes.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  Transform* Find(std::string_view childName) const;  // direct child, or a "a/b" path
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;  // true for itself too
  Transform* root();

  // The user interface watches the transforms it lays out and hit-tests, so it
  // can leave its work alone in a frame where none of them changed. Three
  // counts: uiRevision() moves with any move, turn or scale of a transform
  // watched for layout; hitRevision() with any of a transform watched for the
  // pointer (those that lead to something the pointer can hit) and with any
  // change of such an object's activity; both, and uiHierarchyRevision(), with
  // a component added or destroyed on a watched object and with any change of
  // the hierarchy a watched transform takes part in.
  void WatchLayout() { watch_ |= kWatchLayout; }
  void WatchHits(bool on) { watch_ = static_cast<std::uint8_t>(on ? watch_ | kWatchHits : watch_ & ~kWatchHits); }
  bool watchedForLayout() const { return watch_ & kWatchLayout; }
  bool watchedForHits() const { return watch_ & kWatchHits; }
  // Where a transform and its parents stand, as one comparable value: it moves
  // with every move, turn or scale of any of them and with any change of
  // parents anywhere, so a world placement kept beside it is still good while
  // it compares equal.
  struct PlaceKey {
    std::uint64_t moves = 0;
    std::uint64_t parents = ~std::uint64_t{0};
    bool operator==(const PlaceKey&) const = default;
  };
  PlaceKey placeKey() const {
    PlaceKey k{version_, parentChanges_};
    for (const Transform* p = parent_; p; p = p->parent_) k.moves += p->version_;
    return k;
  }
  // Counts every change of which transform is whose parent.
  static std::uint64_t parentChanges() { return parentChanges_; }

  // A move, turn or scale.
  void Touched() {
    ++version_;
    if (watch_) {
      if (watch_ & kWatchLayout) {
        ++uiRevision_;
        NoteLayoutMove();
      }
      if (watch_ & kWatchHits) ++hitRevision_;
    }
  }
  // The object switched on or off, a component enabled or disabled.
  void ActivityTouched() {
    if (watch_ & kWatchHits) ++hitRevision_;
  }
  // A component added or destroyed here: the tree's shape may have changed.
  void StructureTouched() {
    if (watch_) {
      ++uiRevision_;
      ++hitRevision_;
      ++uiHierarchyRevision_;
    }
  }
  static std::uint64_t uiRevision() { return uiRevision_; }
  // The transforms watched for layout that moved, turned or scaled since the
  // list was last cleared, each once; a transform destroyed meanwhile leaves it.
  static const std::vector<Transform*>& layoutMoves() { return layoutMoves_; }
  static void ClearLayoutMoves() {
    layoutMoves_.clear();
    ++layoutMovesEpoch_;
  }
  ~Transform() override;
  static std::uint64_t hitRevision() { return hitRevision_; }
  static std::uint64_t uiHierarchyRevision() { return uiHierarchyRevision_; }

 private:
  friend class GameObject;
  friend class Engine;
  explicit Transform(GameObject* owner, std::shared_ptr<detail::Life> life);
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  static constexpr std::uint8_t kWatchLayout = 1, kWatchHits = 2;
  // Bit for bit, so that writing -0 over 0 still counts as a change.
  static bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
  static bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
  std::uint8_t watch_ = 0;
  std::uint64_t version_ = 0;  // moves, turns and scales of this transform
  // LocalToWorld as of worldKey_: the same product, worked out once per change.
  mutable Affine2 world_, worldInverse_;
  mutable PlaceKey worldKey_, inverseKey_;
  // position() as of positionKey_, for a transform with a parent: asked for
  // several times a frame by the game's code, the searches and the sync.
  mutable Vector3 worldPosition_{};
  mutable PlaceKey positionKey_;
  void HierarchyTouched(const Transform* other);
  static inline std::uint64_t parentChanges_ = 0;
  std::uint64_t movedEpoch_ = 0;  // == layoutMovesEpoch_ while in layoutMoves_
  void NoteLayoutMove() {
    if (movedEpoch_ == layoutMovesEpoch_) return;
    movedEpoch_ = layoutMovesEpoch_;
    layoutMoves_.push_back(this);
  }
  static inline std::vector<Transform*> layoutMoves_;
  static inline std::uint64_t layoutMovesEpoch_ = 1;
  static inline std::uint64_t uiRevision_ = 0;
  static inline std::uint64_t hitRevision_ = 0;
  static inline std::uint64_t uiHierarchyRevision_ = 0;
};

}  // namespace platform
