#pragma once
// Shows short labels over the battlefield: damage numbers, critical hits, coin
// gains and warnings. Labels come from the object pool and sit under the
// battle HUD, placed where the main camera shows their world point. A label
// shown near one that is still rising takes the next place of a small stack
// above it (alternating a little left and right), so quick hits on one enemy
// or one stretch of wall read one by one instead of piling into a blob.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {

class FloatingTextManager : public platform::Component {
 public:
  static FloatingTextManager* Instance() { return instance_.get(); }

  // The label template (pooled); its root carries a FloatingText.
  const platform::Template* FloatingText = nullptr;
  // The battle HUD the labels are shown on, set when the scene is built.
  platform::Handle<platform::Transform> hudRoot;

  // One label with `message` at ownerPosition + localOffset; fontSize -1 is
  // the label's default size.
  void ShowText(std::string_view message, platform::Vector2 localOffset, platform::Color textColor,
                platform::Vector2 ownerPosition, int fontSize);

  // ShowText on the battle's manager; nothing when the scene has none.
  static void Show(std::string_view message, platform::Vector2 localOffset, platform::Color textColor,
                   platform::Vector2 ownerPosition, int fontSize = -1);

  // Labels within this distance (world units) of each other, shown less than
  // kStackSeconds apart, stack.
  static constexpr float kStackRadius = 0.8f;
  static constexpr float kStackSeconds = 0.9f;
  // How far up each place of a stack lies, and how far it leans to the side.
  static constexpr float kStackStep = 0.32f;
  static constexpr float kStackLean = 0.3f;
  static constexpr int kStackPlaces = 6;
  // The shift of place `k` of a stack (place 0 is the point itself).
  static platform::Vector2 StackShift(int k);

 protected:
  void Awake() override;

 private:
  // Labels shown lately: where they were asked for, which place they took, when.
  struct Recent {
    platform::Handle<platform::GameObject> label;
    platform::Vector2 point;
    int place = 0;
    float shownAt = 0;
  };
  int FreePlace(platform::Vector2 point) const;

  static inline platform::Handle<FloatingTextManager> instance_;
  std::array<Recent, 32> recent_{};
  size_t nextRecent_ = 0;
};

}  // namespace game
