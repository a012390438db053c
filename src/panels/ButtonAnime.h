#pragma once
// A button that grows a little while it is touched and settles back when the
// pointer leaves or lets go, with a bounce, on real time.
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandlers.h"

namespace game {

class ButtonAnime : public platform::Component,
                    public platform::IPointerEnterHandler,
                    public platform::IPointerExitHandler,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler {
 public:
  float Rate = 1.15f;    // scale factor while touched
  float btnTime = 0.25f;  // seconds of each change
  platform::Vector3 BaseScale{1, 1, 1};  // the resting scale, taken when the component starts

  void OnPointerEnter(platform::PointerEventData& eventData) override;
  void OnPointerExit(platform::PointerEventData& eventData) override;
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  void ScaleTo(platform::Vector3 to);
  platform::Tween tween_;
};

}  // namespace game
