/*
 * Turns pointer events and the interactable checks into one state, and that state into a tint. The
 * events only set two flags; the state is derived anew on every query, so a change in a group
 * above needs no notice. RefreshTarget gives the graphic a link back to this control instead of
 * pushing a colour to it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !alive() || !isActiveAndEnabled()) return false;
  return CanvasGroup::Combined(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
  // Order is precedence: a control disabled while held reads Disabled, though its pressed flag
  // stays set.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::CurrentColor() const {
  if (transition == Transition::None) return Color::White();
  Color c;
  switch (currentState()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::RefreshTarget() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.get()) g->tintedBy_ = this;
}

void Selectable::OnEnable() { RefreshTarget(); }
void Selectable::Start() { RefreshTarget(); }

void Selectable::OnDisable() {
  // Cleared so that the control does not come back looking pressed or highlighted.
  pointerDown_ = false;
  pointerInside_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace platform
