#pragma once
// Shows short labels over the battlefield: damage numbers, critical hits, coin
// gains and warnings. Labels come from the object pool and sit under the
// battle HUD, placed where the main camera shows their world point.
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

 protected:
  void Awake() override;

 private:
  static inline platform::Handle<FloatingTextManager> instance_;
};

}  // namespace game
