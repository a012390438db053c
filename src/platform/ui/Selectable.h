#pragma once
// Base of the controls the player works: buttons and sliders. A control is
// interactable when its own flag and every opacity group above it allow; it
// tints its target graphic by state (normal, highlighted under the pointer,
// pressed, disabled), so a control the player cannot use looks it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic the tint goes to; the first graphic on this object when unset.
  Handle<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own flag, every opacity group above, and the control active and enabled.
  bool IsInteractable() const;

  State currentState() const;
  // The tint for the current state (white with Transition::None).
  Color CurrentColor() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  // Links the target graphic to this control's tint; the UI system calls it
  // each frame before drawing.
  void RefreshTarget();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace platform
