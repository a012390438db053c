/*
 * Builds float tweens whose getter and setter go through a handle instead of the raw pointer, so a
 * step that runs after the target is destroyed reads 0 and writes nothing.
 */
#include "platform/ui/UITween.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

Tween Fade(CanvasGroup* group, float toAlpha, float seconds) {
  Handle<CanvasGroup> h(group);
  return Tween::To<float>([h] { return h ? h->alpha() : 0.0f; },
                          [h](float a) {
                            if (h) h->SetAlpha(a);
                          },
                          toAlpha, seconds, Handle<Object>(group));
}

Tween Fade(Graphic* graphic, float toAlpha, float seconds) {
  Handle<Graphic> h(graphic);
  return Tween::To<float>([h] { return h ? h->color.a : 0.0f; },
                          [h](float a) {
                            // Writes alpha alone, so red, green and blue changed during the fade
                            // are kept.
                            if (h) h->color.a = a;
                          },
                          toAlpha, seconds, Handle<Object>(graphic));
}

}  // namespace platform
